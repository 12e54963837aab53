#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "frame/QXSingleton.h"
#include "platform/core/Ref.h"
#include "zoo/Zoo.h"

namespace engine {
class Transform;
}

namespace Brenvik {

class Animal;
class Enclosure;

// The zoo's population: every dinosaur the player has created, in the order they joined, kept in the
// keyed store under "ANIMALS_KEY" as a Zoo record and rebuilt in the enclosures at every start.
//
// Saving stays off until the stored zoo has been rebuilt. A stored zoo that cannot be rebuilt (its
// text is unreadable, or an entry names a dinosaur without catalogue record or enclosure) leaves it
// off for the whole run, so the stored text is never replaced by a partial zoo and comes back once a
// later run can read it.
class AnimalZoo final : public QXSingleton<AnimalZoo> {
  ENGINE_COMPONENT(AnimalZoo)

  static constexpr std::string_view ANIMALS_KEY = "ANIMALS_KEY";
  // The zoo of a first launch, or of a stored empty list: the starter dinosaur at level 3.
  static constexpr std::int32_t STARTER_ID = 0;
  static constexpr std::int32_t STARTER_LEVEL = 3;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;
  // Save points: going to the background, coming back, and quitting.
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // Sets the animal's ID, adds it to the zoo and stores the zoo.
  void AddAnimal(std::int32_t id, Animal& instance);
  // Stores the zoo; does nothing until the stored zoo has been rebuilt.
  void SaveData();
  void LoadData();
  // Creates one zoo animal from a stored entry at its enclosure; false (with a log line) when the
  // catalogue or the enclosures have nothing for its id.
  bool SpawnAnimal(const Entity& entity);
  // The spawn point of the first enclosure for `dinoID`, or nullptr when there is none.
  engine::Transform* GetEnclosurePos(std::int32_t dinoID) const;
  // Refreshes every enclosure's sign.
  void UpdateEnclosures();

  const std::vector<engine::Ref<Animal>>& Animals() const { return animals; }
  bool DataLoaded() const { return dataLoaded; }
  // The zoo as it would be stored now.
  Zoo Snapshot() const;

  std::vector<engine::Ref<Enclosure>> zooEnclosures;

 private:
  Enclosure* FindEnclosure(std::int32_t dinoID) const;

  std::vector<engine::Ref<Animal>> animals;
  // Each animal's entry as last seen, kept beside the list so that an animal object destroyed by
  // something else still keeps its place and level in the store.
  std::vector<Entity> _entries;
  bool dataLoaded = false;
};

}  // namespace Brenvik
