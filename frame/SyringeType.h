#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/core/Fields.h"

namespace Brenvik {

// The colour of a DNA syringe, of an animal's DNA and of a recipe entry. Stored as its number; the
// member names are part of the inventory's stored keys, so neither may change.
enum class SyringeType : std::int32_t {
  Red = 0,
  Yellow = 1,
  Green = 2,
  Blue = 3,
  Orange = 4,
  Purple = 5,
  Cyan = 6,
  Pink = 7,
  Black = 8,
};

inline constexpr int kSyringeTypeCount = 9;

}  // namespace Brenvik

template <>
struct engine::EnumNames<Brenvik::SyringeType> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, Brenvik::kSyringeTypeCount> kNames = {
      "Red", "Yellow", "Green", "Blue", "Orange", "Purple", "Cyan", "Pink", "Black"};
};

namespace Brenvik {

// "Red", "Yellow", ...: the member's name as the stored keys spell it; "" for a value outside the list.
inline constexpr std::string_view SyringeTypeName(SyringeType type) {
  const auto index = static_cast<std::int32_t>(type);
  if (index < 0 || index >= kSyringeTypeCount) return {};
  return engine::EnumNames<SyringeType>::kNames[static_cast<std::size_t>(index)];
}

}  // namespace Brenvik
