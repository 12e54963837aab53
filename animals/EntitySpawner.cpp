/*
 * Fills the spawn points gathered in Awake with animals on Start, and swaps the population on
 * demand. SpawnEntities asks Kinds for the available templates, deals them out over the points and
 * has SpawnAt place each one and record it in _currentAnimals. RespawnEntities prunes that list
 * before running the same pass.
 */
#include "animals/EntitySpawner.h"

#include <glm/gtc/quaternion.hpp>

#include "animals/Animal.h"
#include "dna/DinoManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace Brenvik {

void EntitySpawner::VisitFields(engine::FieldVisitor& fields) {
  fields("defaultEntity", defaultEntity);
}

void EntitySpawner::Awake() {
  QXSingleton::Awake();
  // A second spawner stops here with no points, so its own Start places nothing.
  if (Instance() != this) return;
  _spawns.clear();
  for (engine::Transform* child : GetTransform().Children()) _spawns.emplace_back(child);
}

void EntitySpawner::Start() {
  SpawnEntities();
}

std::vector<const engine::Prefab*> EntitySpawner::Kinds() const {
  std::vector<const engine::Prefab*> kinds;
  if (defaultEntity)
    kinds.push_back(defaultEntity.Get());
  else
    engine::LogError("EntitySpawner: no default animal set; the hunting ground gets only dinosaurs");
  const DinoManager* catalogue = DinoManager::Instance();
  if (!catalogue) return kinds;
  for (const Dino& dino : catalogue->dinos)
    if (dino.dino && catalogue->IsDinoUnlock(dino)) kinds.push_back(dino.dino.Get());
  return kinds;
}

void EntitySpawner::SpawnEntities() {
  const std::vector<const engine::Prefab*> kinds = Kinds();
  if (kinds.empty()) return;
  const int count = static_cast<int>(kinds.size());
  // With 3 kinds and 5 points the first three points get kinds 0, 1 and 2 and the last two draw at
  // random; with 5 kinds and 3 points, kinds 3 and 4 are left out. A point whose transform is gone
  // uses up no kind.
  int next = 0;
  for (const engine::Ref<engine::Transform>& point : _spawns) {
    if (!point) continue;
    // Every kind once before any repeats; the points left over get random kinds.
    const int kind = next < count ? next++ : GetWorld().GetRandom().Range(0, count);
    SpawnAt(*kinds[static_cast<std::size_t>(kind)], *point);
  }
}

void EntitySpawner::SpawnAt(const engine::Prefab& kind, const engine::Transform& point) {
  const float yaw = static_cast<float>(GetWorld().GetRandom().Range(-180, 180));
  // Multiplying on the right turns the animal about the point's own up axis, so a tilted point
  // keeps its tilt.
  const glm::quat rotation = point.Rotation() * glm::angleAxis(glm::radians(yaw), engine::kUp);
  engine::GameObject* object = GetWorld().Instantiate(kind, point.Position(), rotation);
  if (!object) return;
  engine::Transform& body = object->GetTransform();
  body.SetLocalScale(body.LocalScale() * SPAWN_SCALE);
  Animal* animal = object->GetComponent<Animal>();
  if (!animal) {
    engine::LogError("EntitySpawner: template '" + kind.path + "' has no Animal");
    return;
  }
  _currentAnimals.emplace_back(animal);
}

// Dead animals are carried over but reserve no point: with 4 points and 1 dead animal the list can
// end up with 5 entries.
void EntitySpawner::RespawnEntities() {
  std::vector<engine::Ref<Animal>> kept;
  for (const engine::Ref<Animal>& animal : _currentAnimals) {
    if (!animal) continue;
    if (animal->IsDead()) {
      kept.push_back(animal);
      continue;
    }
    GetWorld().Destroy(animal->GetGameObject());
  }
  _currentAnimals = std::move(kept);
  SpawnEntities();
}

}  // namespace Brenvik
