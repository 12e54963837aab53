#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Brenvik::Toolvane {

// Analytics records write a string that was never set as null, not as "".
inline nlohmann::ordered_json OptionalJson(const std::optional<std::string>& value) {
  return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json();
}

}  // namespace Brenvik::Toolvane
