#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Fields.h"

namespace Brenvik {

// One zoo animal as it is stored: its catalogue id and its level.
struct Entity {
  std::int32_t id = 0;
  std::int32_t level = 1;

  void VisitFields(engine::FieldVisitor& fields) { fields("id", id)("level", level); }
  friend bool operator==(const Entity&, const Entity&) = default;
};

// The stored zoo: its animals in the order they joined. Written as plain JSON without whitespace,
// members in declaration order: {"entities":[{"id":0,"level":3}]}.
struct Zoo {
  std::vector<Entity> entities;

  void VisitFields(engine::FieldVisitor& fields) { fields("entities", entities); }

  std::string ToText() const;
  // Reads a stored zoo. Unknown members are ignored and a missing list (or missing member) keeps its
  // default, but anything else that does not fit (text that is not JSON, a list that is not a list of
  // objects, an id or level that is not a whole 32-bit number) is refused with `problem` set: the
  // caller must not take a half-read zoo for the stored one.
  static std::optional<Zoo> FromText(std::string_view text, std::string& problem);
};

}  // namespace Brenvik
