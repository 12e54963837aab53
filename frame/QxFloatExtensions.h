#pragma once

#include <string>

namespace Brenvik {

class QxFloatExtensions {
 public:
  // Whole minutes and seconds as "mm:ss", each with at least two digits: 125.7 gives "02:05",
  // 6000 gives "100:00". The seconds are truncated towards zero first; a negative field keeps its two
  // digits after the sign (-65 gives "-01:-05").
  static std::string ToStringTime(float seconds);
};

}  // namespace Brenvik
