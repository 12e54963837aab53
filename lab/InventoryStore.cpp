#include "lab/InventoryStore.h"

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
  const engine::PreferencesStore* store = StoreOf(world);
  return store ? store->GetInt(key, 0) : 0;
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
