#pragma once

#include <string>

namespace Brenvik::Toolvane {

// Why a load, a display or the consent flow failed, as the mediation SDK reports it.
struct AdErrorInfo {
  int code = 0;
  std::string message;
};

}  // namespace Brenvik::Toolvane
