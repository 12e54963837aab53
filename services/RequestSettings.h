#pragma once

#include <string>

#include "platform/core/Fields.h"

namespace Brenvik::Toolvane {

// The request layer's settings, read from the services configuration asset. The base URLs end in "/v":
// the API version and the path follow.
struct RequestSettings {
  std::string URL_PROD;
  std::string URL_DEV;

  void VisitFields(engine::FieldVisitor& fields) { fields("URL_PROD", URL_PROD)("URL_DEV", URL_DEV); }
};

}  // namespace Brenvik::Toolvane
