/*
 * Rebuilds the zoo from the keyed store at start and, once that has succeeded, writes it back on
 * additions, pause changes and quitting. LoadData parses the text and passes the entries to
 * SpawnAnimal, which adds animals through AddAnimal. dataLoaded gates SaveData, so it may turn
 * true only after the last stored entry has been spawned. animals and _entries grow together and
 * are matched by index.
 */
#include "zoo/AnimalZoo.h"

#include <string>

#include "animals/Animal.h"
#include "dna/DinoManager.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "services/ADataManager.h"
#include "zoo/Enclosure.h"

namespace Brenvik {

using Toolvane::ADataManager;

namespace {

// The default for an absent key: it parses as a zoo without entities, which LoadData then gives
// the starter, instead of failing as unreadable text.
constexpr std::string_view kEmptyZooText = "{}";

// The result points into the catalogue's own list; it is null when there is no catalogue or no
// record with this id.
const Dino* FindZooDino(std::int32_t id) {
  const DinoManager* catalogue = DinoManager::Instance();
  if (!catalogue) return nullptr;
  for (const Dino& dino : catalogue->dinos)
    if (dino.id == id) return &dino;
  return nullptr;
}

// Why the zoo is not saved this run, for the one log line.
constexpr const char* kZooNotSaved =
    "; the zoo is not saved this run, and the stored text is kept as it is until a start can read it";

}  // namespace

void AnimalZoo::VisitFields(engine::FieldVisitor& fields) {
  fields("zooEnclosures", zooEnclosures);
}

void AnimalZoo::Start() {
  LoadData();
}

void AnimalZoo::OnApplicationPause(bool /*paused*/) {
  SaveData();
}

void AnimalZoo::OnApplicationQuit() {
  QXSingleton::OnApplicationQuit();
  SaveData();
}

void AnimalZoo::AddAnimal(std::int32_t id, Animal& instance) {
  instance.ID = id;
  animals.emplace_back(&instance);
  // Must stay paired with the line above, since Snapshot reads both lists at the same index.
  _entries.push_back({id, instance.Level});
  // Does nothing while LoadData is still spawning. Otherwise, after the first of three stored
  // animals, the store would be overwritten with a zoo of one.
  SaveData();
}

Zoo AnimalZoo::Snapshot() const {
  Zoo zoo;
  zoo.entities.reserve(_entries.size());
  for (std::size_t i = 0; i < _entries.size(); ++i) {
    const Animal* animal = animals[i].Get();
    // A live animal supplies its current level, a destroyed one its last entry. An animal saved at
    // level 3 that reaches 5 and is destroyed before the next save is kept at 3.
    zoo.entities.push_back(animal ? Entity{animal->ID, animal->Level} : _entries[i]);
  }
  return zoo;
}

void AnimalZoo::SaveData() {
  if (!dataLoaded) return;
  const Zoo zoo = Snapshot();
  // Brings the fallback entries up to date, so an animal destroyed later keeps the level it had at
  // this save.
  _entries = zoo.entities;
  ADataManager::SetObject(ANIMALS_KEY, zoo);
}

void AnimalZoo::LoadData() {
  const std::string text = ADataManager::GetString(ANIMALS_KEY, kEmptyZooText);
  std::string problem;
  std::optional<Zoo> stored = Zoo::FromText(text, problem);
  if (!stored) {
    engine::LogError("AnimalZoo: the stored zoo (" + std::string(ANIMALS_KEY) +
                     ") cannot be read: " + problem + kZooNotSaved);
    return;
  }
  if (stored->entities.empty()) stored->entities.push_back({STARTER_ID, STARTER_LEVEL});
  // Animals spawned before a failing entry stay in the scene: if the second of three fails, the
  // first remains and the third is not tried.
  for (const Entity& entity : stored->entities)
    if (!SpawnAnimal(entity)) return;
  dataLoaded = true;
}

bool AnimalZoo::SpawnAnimal(const Entity& entity) {
  const Dino* dino = FindZooDino(entity.id);
  Enclosure* enclosure = FindEnclosure(entity.id);
  if (!dino || !dino->dino || !enclosure || !enclosure->spawnPos) {
    // Tests in the same order as the condition above, so the log names the first missing piece and
    // does not read through a null pointer.
    const char* missing = !dino         ? "no catalogue dinosaur"
                          : !dino->dino ? "no template"
                          : !enclosure  ? "no enclosure"
                                        : "an enclosure without spawn point";
    engine::LogError("AnimalZoo: the stored zoo names dinosaur " + std::to_string(entity.id) +
                     ", which has " + missing + ": the zoo is rebuilt only up to it" + kZooNotSaved);
    return false;
  }
  engine::GameObject* object = GetWorld().Instantiate(*dino->dino, enclosure->spawnPos.Get());
  Animal* animal = object ? object->GetComponent<Animal>() : nullptr;
  if (!animal) {
    engine::LogError("AnimalZoo: the template '" + dino->dino.Path() + "' of dinosaur " +
                     std::to_string(entity.id) + " makes no Animal: the zoo is rebuilt only up to it" +
                     kZooNotSaved);
    if (object) GetWorld().Destroy(*object);
    return false;
  }
  // The animal was created under the spawn point, so a zero local position puts it exactly there.
  object->GetTransform().SetLocalPosition(glm::vec3(0.0f));
  // The level has to be set before AddAnimal, which copies it into _entries.
  animal->Level = entity.level;
  animal->CuteScale();
  animal->CuteBehaviour();
  AddAnimal(dino->id, *animal);
  return true;
}

// Skips empty references; if two enclosures share an id, the first in the list wins.
Enclosure* AnimalZoo::FindEnclosure(std::int32_t dinoID) const {
  for (const engine::Ref<Enclosure>& enclosure : zooEnclosures)
    if (enclosure && enclosure->id == dinoID) return enclosure.Get();
  return nullptr;
}

engine::Transform* AnimalZoo::GetEnclosurePos(std::int32_t dinoID) const {
  Enclosure* enclosure = FindEnclosure(dinoID);
  return enclosure ? enclosure->spawnPos.Get() : nullptr;
}

void AnimalZoo::UpdateEnclosures() {
  for (const engine::Ref<Enclosure>& enclosure : zooEnclosures)
    if (enclosure) enclosure->UpdateEnclosure();
}

}  // namespace Brenvik
