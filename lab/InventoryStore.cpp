/*
 * Reads and writes inventory counts through the world's preferences system, which is looked up
 * again on each call and may be absent. Reading can also write, because an entry of the wrong kind
 * is replaced by 0.
 */
#include "lab/InventoryStore.h"

#include <algorithm>
#include <limits>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferencesSystem.h"

namespace Brenvik {

namespace {

engine::PreferencesStore* StoreOf(engine::World& world) {
  auto* preferences = world.GetSystem<engine::PreferencesSystem>();
  return preferences ? &preferences->Store() : nullptr;
}

}  // namespace

std::int32_t ReadInventoryCount(engine::World& world, std::string_view key) {
  engine::PreferencesStore* store = StoreOf(world);
  if (!store) return 0;
  const auto kind = store->KindOf(key);
  // A key that was never stored has kind None and falls through to GetInt's default of 0, with no
  // warning and no write.
  if (kind != engine::PreferencesStore::ValueKind::None && kind != engine::PreferencesStore::ValueKind::Int) {
    // Left alone, a damaged entry would read as 0 on every launch and never be mended.
    engine::LogWarning("Inventory: " + std::string(key) + " does not hold an integer; it is reset to 0");
    store->SetInt(key, 0);
  }
  return store->GetInt(key, 0);
}

std::int32_t AddCounts(std::int32_t count, std::int64_t added) {
  // Summed in 64 bits before clamping: 2147483647 + 1 gives 2147483648 and comes back as
  // 2147483647.
  const std::int64_t sum = static_cast<std::int64_t>(count) + added;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

void WriteInventoryCount(engine::World& world, std::string_view key, std::int32_t count) {
  engine::PreferencesStore* store = StoreOf(world);
  if (!store) {
    engine::LogWarning("Inventory: no preferences store: " + std::string(key) + " = " +
                       std::to_string(count) + " is kept for this run only");
    return;
  }
  store->SetInt(key, count);
}

}  // namespace Brenvik
