/*
 * Opens URLs through SystemActions or, outside System mode, only logs them, and records each
 * accepted one in `_opened`.
 */
#include "platform/net/UrlHandler.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/SystemActions.h"

namespace engine {

bool UrlHandler::Open(std::string_view url) {
  if (_mode == Mode::System) {
    if (!SystemActions::OpenUrl(url)) return false;
  } else if (!SystemActions::IsAllowedUrl(url)) {
    return SystemActions::OpenUrl(url);  // refuses it with its log line
  } else {
    LogInfo("[System] open URL " + std::string(url));
  }
  _opened.emplace_back(url);
  return true;
}

bool UrlHandler::Open(World& world, std::string_view url) {
  if (auto* handler = world.GetSystem<UrlHandler>()) return handler->Open(url);
  // Without a registered handler nothing is opened: an allowed URL is logged, and the record
  // vanishes with this temporary.
  UrlHandler logOnly(Mode::LogOnly);
  return logOnly.Open(url);
}

}  // namespace engine
