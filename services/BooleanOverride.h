#pragma once

#include <array>
#include <string_view>

#include "platform/core/Fields.h"

namespace Brenvik::Toolvane {

// A run-time override of a boolean setting of the configuration.
enum class BooleanOverride { NoOverride = 0, True = 1, False = 2 };

// `setting` unless the override says otherwise.
constexpr bool Resolve(BooleanOverride value, bool setting) {
  if (value == BooleanOverride::True) return true;
  if (value == BooleanOverride::False) return false;
  return setting;
}

}  // namespace Brenvik::Toolvane

template <>
struct engine::EnumNames<Brenvik::Toolvane::BooleanOverride> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 3> kNames = {"NoOverride", "True", "False"};
};
