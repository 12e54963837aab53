/*
 * Checks a URL's scheme and characters, then passes it to SDL_OpenURL. OpenUrl applies the same
 * IsAllowedUrl test that callers can use on its own.
 */
#include "platform/net/SystemActions.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 4> kAllowedSchemes{"http", "https", "market", "mailto"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

bool HasUnsafeCharacter(std::string_view url) {
  return std::any_of(url.begin(), url.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Refuses the space, the control characters below it and DEL. Bytes from 0x80 up pass, so
    // unescaped UTF-8 is accepted.
    return byte <= 0x20 || byte == 0x7F;
  });
}

// A refused URL is logged, but its control characters could forge extra log lines.
std::string ForLog(std::string_view url) {
  // Keeps a long refused URL from flooding the log.
  std::string text(url.substr(0, 200));
  std::replace_if(
      text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x20; }, '?');
  return text;
}

}  // namespace

bool SystemActions::IsAllowedUrl(std::string_view url) {
  const auto colon = url.find(':');
  // "mailto:" is refused because nothing follows the colon. The scheme is then compared whole, so
  // "httpx:a" fails too.
  if (colon == std::string_view::npos || colon + 1 == url.size() || HasUnsafeCharacter(url)) return false;
  const std::string_view scheme = url.substr(0, colon);
  return std::any_of(kAllowedSchemes.begin(), kAllowedSchemes.end(),
                     [scheme](std::string_view allowed) { return EqualsIgnoringCase(scheme, allowed); });
}

bool SystemActions::OpenUrl(std::string_view url) {
  if (!IsAllowedUrl(url)) {
    LogWarning("[System] refused to open URL \"" + ForLog(url) + "\": only http, https, market and mailto");
    return false;
  }
  const std::string text(url);
  if (SDL_OpenURL(text.c_str()) != 0) {
    LogError("[System] SDL_OpenURL failed for " + text + ": " + SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace engine
