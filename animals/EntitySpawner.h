#pragma once

#include <vector>

#include "frame/QXSingleton.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace Brenvik {

class Animal;

// Keeps the hunting ground populated: one animal on each spawn point (the object's direct children),
// every available kind at least once where the points allow. The kinds are the ground's own animal and
// every dinosaur already unlocked, in catalogue order, so new dinosaurs join the hunt.
class EntitySpawner final : public QXSingleton<EntitySpawner> {
  ENGINE_COMPONENT(EntitySpawner)

  static constexpr float SPAWN_SCALE = 2.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;

  // One new animal on each spawn point, appended to CurrentAnimals.
  void SpawnEntities();
  // Replaces the living population; shot animals still in the lab's hands stay.
  void RespawnEntities();

  // Every animal placed and not yet dropped; an entry reads absent once its object is destroyed.
  const std::vector<engine::Ref<Animal>>& CurrentAnimals() const { return _currentAnimals; }

  engine::AssetRef<engine::Prefab> defaultEntity;

 private:
  std::vector<const engine::Prefab*> Kinds() const;
  void SpawnAt(const engine::Prefab& kind, const engine::Transform& point);

  std::vector<engine::Ref<engine::Transform>> _spawns;
  std::vector<engine::Ref<Animal>> _currentAnimals;
};

}  // namespace Brenvik
