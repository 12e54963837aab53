#pragma once

#include <string>
#include <string_view>

namespace engine {

// The device facts a browser's user-agent text gives away, for the web build's device information.
struct UserAgentFacts {
  std::string model;            // e.g. "Pixel 7", "iPhone"; "Browser" when the text names none
  std::string operatingSystem;  // e.g. "Android 14 (Chrome 120)", "iOS 17.2 (Safari 17)"
};

UserAgentFacts ParseUserAgent(std::string_view userAgent);

}  // namespace engine
