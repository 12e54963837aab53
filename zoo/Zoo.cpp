/*
 * Converts the zoo record to JSON text and back. FromText checks from the outside in, first the
 * document, then the list, then each entity, with ReadEntityInt judging the numbers. The first
 * misfit ends the read with a problem text and no zoo, so entities already collected are dropped.
 */
#include "zoo/Zoo.h"

#include <limits>

#include "services/JsonRecord.h"

namespace Brenvik {
namespace {

// A whole number in the int32 range; floats, even whole ones, are refused like any other wrong type.
bool ReadEntityInt(const engine::Json& entity, const char* name, std::int32_t& value, std::string& problem) {
  const auto it = entity.find(name);
  // An absent member is a success that leaves value untouched, so an entity holding only an id of
  // 4 reads as level 1.
  if (it == entity.end()) return true;
  const bool whole = it->is_number_integer();
  // Compared as unsigned before narrowing: 2147483647 passes, while 2147483648 falls through to
  // the error instead of wrapping to a negative number.
  if (whole && it->is_number_unsigned() &&
      it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
    value = static_cast<std::int32_t>(it->get<std::uint64_t>());
    return true;
  }
  // Negative numbers come this way, so -5 is accepted and -2147483649 is refused.
  if (whole && !it->is_number_unsigned()) {
    const std::int64_t read = it->get<std::int64_t>();
    if (read >= std::numeric_limits<std::int32_t>::min() &&
        read <= std::numeric_limits<std::int32_t>::max()) {
      value = static_cast<std::int32_t>(read);
      return true;
    }
  }
  problem = std::string("'") + name + "' is not a whole 32-bit number: " + it->dump();
  return false;
}

}  // namespace

std::string Zoo::ToText() const {
  return Toolvane::JsonRecord::ToJson(*this).dump();
}

std::optional<Zoo> Zoo::FromText(std::string_view text, std::string& problem) {
  const engine::Json json = Toolvane::JsonRecord::Parse(text);
  if (json.is_discarded()) return (problem = "not JSON", std::nullopt);
  if (!json.is_object()) return (problem = "not a JSON object", std::nullopt);
  Zoo zoo;
  const auto list = json.find("entities");
  // An explicit null counts as a missing list and gives an empty zoo, not an error.
  if (list == json.end() || list->is_null()) return zoo;
  if (!list->is_array()) return (problem = "'entities' is not a list", std::nullopt);
  for (std::size_t i = 0; i < list->size(); ++i) {
    const engine::Json& item = (*list)[i];
    if (!item.is_object())
      return (problem = "entity " + std::to_string(i) + " is not an object", std::nullopt);
    Entity entity;
    if (!ReadEntityInt(item, "id", entity.id, problem) ||
        !ReadEntityInt(item, "level", entity.level, problem)) {
      // Adds the zero-based index, so a bad level in the third entity is reported as entity 2.
      problem = "entity " + std::to_string(i) + ": " + problem;
      return std::nullopt;
    }
    zoo.entities.push_back(entity);
  }
  return zoo;
}

}  // namespace Brenvik
