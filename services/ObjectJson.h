#pragma once

#include <vector>

#include "platform/core/Fields.h"

namespace Brenvik::Toolvane {

// Wraps an array in an object with one field, `data`, because the plain-record JSON facility only
// reads and writes objects at the top level.
template <class T>
struct ObjectJson {
  std::vector<T> data;

  void VisitFields(engine::FieldVisitor& fields) { fields("data", data); }
};

}  // namespace Brenvik::Toolvane
