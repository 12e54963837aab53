#include "frame/QxFloatExtensions.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Brenvik {

std::string QxFloatExtensions::ToStringTime(float seconds) {
  // Out-of-range and NaN inputs are clamped rather than converted with undefined behaviour.
  const double truncated = std::isnan(seconds) ? 0.0 : std::trunc(static_cast<double>(seconds));
  constexpr double kLimit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
  const long long s = static_cast<long long>(std::fmax(-kLimit, std::fmin(kLimit, truncated)));
  char text[64];
  std::snprintf(text, sizeof text, "%02lld:%02lld", s / 60, s % 60);
  return text;
}

}  // namespace Brenvik
