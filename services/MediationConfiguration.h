#pragma once

#include <string>

namespace Brenvik::Toolvane {

// What the mediation SDK reports when it is ready.
struct MediationConfiguration {
  // Values of consentFlowUserGeography.
  static constexpr int GEOGRAPHY_UNKNOWN = 0;
  static constexpr int GEOGRAPHY_GDPR = 1;
  static constexpr int GEOGRAPHY_OTHER = 2;

  std::string countryCode;
  int consentFlowUserGeography = GEOGRAPHY_UNKNOWN;
};

}  // namespace Brenvik::Toolvane
