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

}  // namespace Brenvik
