#pragma once

#include <string_view>

namespace Brenvik::Toolvane {

// The three ad formats the game runs.
enum class AdFormat { Interstitial, Rewarded, Banner };

// The format as the mediation SDK names it in impression records; the revenue pooling keys start with it.
constexpr std::string_view FormatLabel(AdFormat format) {
  switch (format) {
    case AdFormat::Interstitial:
      return "INTER";
    case AdFormat::Rewarded:
      return "REWARDED";
    case AdFormat::Banner:
      return "BANNER";
  }
  return "";
}

}  // namespace Brenvik::Toolvane
