#pragma once

#include <cstdint>
#include <string_view>

namespace engine {
class World;
}  // namespace engine

namespace Brenvik {

// The inventories keep their counts in the preferences store itself, under their own exact keys (no
// prefix, no version suffix), each change written at once. Without a preferences store in the world the
// counts live for the run only: reads give 0 and writes are dropped with a warning.
std::int32_t ReadInventoryCount(engine::World& world, std::string_view key);
void WriteInventoryCount(engine::World& world, std::string_view key, std::int32_t count);
// count + added, held within the int32 range: a count at the top stays there instead of wrapping round
// to a negative one.
std::int32_t AddCounts(std::int32_t count, std::int64_t added);

}  // namespace Brenvik
