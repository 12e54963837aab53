#pragma once

#include <string_view>

namespace engine {

// Hand-offs to the operating system.
class SystemActions {
 public:
  // Opens `url` with the system's handler (browser, store, mail app). URLs can come from content or remote
  // data, so only http, https, market and mailto URLs are passed on; anything else is refused with a log
  // line. Returns false when refused or when the system could not open it.
  static bool OpenUrl(std::string_view url);

  // True for the schemes OpenUrl passes on, with something after the scheme and no spaces or control
  // characters anywhere.
  static bool IsAllowedUrl(std::string_view url);
};

}  // namespace engine
