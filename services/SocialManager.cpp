/*
 * Encodes a subject and a body into one mailto URL, which Share hands to the URL handler; Awake
 * registers the service with QXMANAGER.
 */
#include "services/SocialManager.h"

#include <cstdio>

#include "platform/core/World.h"
#include "platform/net/UrlHandler.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {
namespace {

// RFC 3986: only unreserved characters stay as they are, so nothing in the text can change the URL.
std::string PercentEncode(std::string_view text) {
  std::string out;
  for (const char c : text) {
    // Without the cast a byte above 7F could be negative and fail to print as two hex digits.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        c == '-' || c == '_' || c == '.' || c == '~') {
      out.push_back(c);
    } else {
      char escaped[4];
      // Three characters and the terminator fill the buffer exactly: a space becomes %20.
      std::snprintf(escaped, sizeof escaped, "%%%02X", byte);
      out.append(escaped);
    }
  }
  return out;
}

}  // namespace

void SocialManager::Awake() {
  if (QXMANAGER) QXMANAGER->socialManager = this;
}

std::string SocialManager::ShareUrl(std::string_view subject, std::string_view text, std::string_view link) {
  std::string body(text);
  // The separating space is added only when there is text before the link.
  if (!link.empty()) body += (body.empty() ? "" : " ") + std::string(link);
  return "mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body);
}

bool SocialManager::Share(std::string_view subject, std::string_view text, std::string_view link) {
  return engine::UrlHandler::Open(GetWorld(), ShareUrl(subject, text, link));
}

}  // namespace Brenvik::Toolvane
