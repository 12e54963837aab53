/*
 * Chooses the map prefab for the current level and loads it on first use. GetMap turns the level
 * into an index and GetMapAt wraps that index and fills its slot, so a map loaded once is reused.
 */
#include "frame/ResourcesManager.h"

#include <algorithm>
#include <string>

#include "frame/DataManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "services/AResourcesManager.h"

namespace Brenvik {

void ResourcesManager::VisitFields(engine::FieldVisitor& fields) {
  fields("ignoreFirstMapRandom", ignoreFirstMapRandom)("numberMaps", numberMaps);
}

void ResourcesManager::Awake() {
  QXBehaviour::Awake();
  _maps.assign(static_cast<std::size_t>(std::max(0, numberMaps)), nullptr);
  RESOURCESMANAGER = this;
}

std::shared_ptr<engine::Prefab> ResourcesManager::GetMap() {
  // Keeps a random pick stable: once a map has loaded, later calls return the same one even if the
  // level changes.
  if (_mapLast) return _mapLast;
  const int count = static_cast<int>(_maps.size());
  int num = (DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL) - 1;
  // With 5 maps, level 3 takes index 2, while level 6 draws from ignoreFirstMapRandom up to 4.
  if (num >= count) num = GetWorld().GetRandom().Range(ignoreFirstMapRandom, count);
  _mapLast = GetMapAt(num);
  return _mapLast;
}

std::shared_ptr<engine::Prefab> ResourcesManager::GetMapAt(int num) {
  const int count = static_cast<int>(_maps.size());
  if (count == 0) {
    engine::LogWarning("ResourcesManager: numberMaps is 0, there is no map to load");
    return nullptr;
  }
  // Wrapped into [0, count) even for a level counter below 1.
  const int index = ((num % count) + count) % count;
  auto& slot = _maps[static_cast<std::size_t>(index)];
  if (!slot)
    slot = Toolvane::AResourcesManager::Load<engine::Prefab>(std::string(PATH_MAP) + "Map" +
                                                             std::to_string(index));
  return slot;
}

}  // namespace Brenvik
