#pragma once

#include <string>

namespace Brenvik::Toolvane {

// The impression record every mediation SDK event carries.
struct AdInfo {
  std::string adUnitIdentifier;
  std::string adFormat;  // see FormatLabel
  std::string networkName;
  std::string networkPlacement;
  std::string placement;
  std::string creativeIdentifier;
  // US dollars. Networks report a negative value when they do not know the revenue.
  double revenue = 0.0;
};

}  // namespace Brenvik::Toolvane
