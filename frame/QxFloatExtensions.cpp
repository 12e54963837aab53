#include "frame/QxFloatExtensions.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace Brenvik {

namespace {

// At least two digits after the sign: printf's width would count the minus sign as one of them.
std::string TwoDigits(long long value) {
  char text[32];
  const unsigned long long magnitude =
      value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
  std::snprintf(text, sizeof text, "%s%02llu", value < 0 ? "-" : "", magnitude);
  return text;
}

}  // namespace

std::string QxFloatExtensions::ToStringTime(float seconds) {
  // Out-of-range and NaN inputs are clamped rather than converted with undefined behaviour.
  const double truncated = std::isnan(seconds) ? 0.0 : std::trunc(static_cast<double>(seconds));
  constexpr double kLimit = static_cast<double>(std::numeric_limits<long long>::max() / 2);
  const long long s = static_cast<long long>(std::fmax(-kLimit, std::fmin(kLimit, truncated)));
  return TwoDigits(s / 60) + ":" + TwoDigits(s % 60);
}

}  // namespace Brenvik
