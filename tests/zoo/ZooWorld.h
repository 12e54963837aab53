#pragma once

// The shipped main scene seen from its zoo: what the zoo stored, what it rebuilt and where, with the
// game started from a chosen stored zoo and restarted on the same progress folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "animals/Animal.h"
#include "animals/Chicken.h"
#include "dna/DinoManager.h"
#include "lab/ItemStack.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/animals/HuntingWorld.h"
#include "tests/support/TempFolder.h"
#include "zoo/AnimalZoo.h"
#include "zoo/Enclosure.h"
#include "zoo/ZooArea.h"

namespace zootest {

inline constexpr const char* kStoredKey = "ANIMALS_KEY1";
inline constexpr const char* kStarterText = R"({"entities":[{"id":0,"level":3}]})";
// Beside the west fence of the starter's enclosure (enclosure 0, the first one past the passage's gate),
// where a starter that followed the character up the corridor waits, and the way to face to look in.
inline constexpr glm::vec3 kBeforeEnclosure0{16.4f, 0.0f, 24.8f};
inline constexpr float kTowardsEnclosure0 = 100.0f;

// Taps the zoo's indicator, on screen or at the screen's edge, and waits for the travel to end.
inline void TravelToZoo(huntingtest::HuntingWorld& game) {
  auto* waypoints = Brenvik::WaypointController::Instance();
  ASSERT_TRUE(waypoints && waypoints->zooWaypoint);
  engine::GameObject* icon = waypoints->zooWaypoint->OnScreenIcon();
  if (!icon || !icon->ActiveInHierarchy()) icon = waypoints->zooWaypoint->OffScreenIcon();
  ASSERT_TRUE(icon && icon->GetComponent<engine::Button>());
  game.App().Tap(*icon->GetComponent<engine::Button>());
  ASSERT_TRUE(waypoints->IsMoving);
  for (int i = 0; i < 60 * 30 && waypoints->IsMoving; ++i) game.Run(1);
  ASSERT_FALSE(waypoints->IsMoving);
  game.Run(30);  // the final turn
}

// From the travel's end at the corridor's zoo door: a straight drag down the passage, then round the
// gate's corner to enclosure 0's west fence, facing it.
inline void WalkIntoZoo(huntingtest::HuntingWorld& game) {
  TravelToZoo(game);
  game.Walk(1.0f, 4 * 60);
  game.WalkTo(glm::vec3(16.5f, 0.0f, 29.3f));
  game.WalkTo(kBeforeEnclosure0);
  game.TurnTo(kTowardsEnclosure0);
}

// One start of the game on a progress folder that outlives it. Level 3 by default: every station and
// indicator is open.
class ZooWorld {
 public:
  // `storedZoo`, when given, is written as the stored zoo before the scene loads (over what the folder
  // holds), and so is a stock of `chickens` when it is not negative.
  explicit ZooWorld(const std::filesystem::path& data, std::optional<std::string> storedZoo = std::nullopt,
                    int chickens = -1, int level = 3)
      : _game(
            level, {},
            [&](frametest::MainSceneWorld& app) {
              if (storedZoo) app.Store().SetString(kStoredKey, *storedZoo);
              if (chickens >= 0) app.Store().SetInt("ITEMChicken", chickens);
            },
            data) {}

  huntingtest::HuntingWorld& Game() { return _game; }
  engine::World& World() { return _game.World(); }
  void Run(int frames) { _game.Run(frames); }
  void RunSeconds(float seconds) { _game.RunSeconds(seconds); }

  Brenvik::AnimalZoo& Zoo() { return *Brenvik::AnimalZoo::Instance(); }
  std::optional<std::string> Stored() {
    engine::PreferencesStore& store = _game.App().Store();
    if (!store.HasKey(kStoredKey)) return std::nullopt;
    return store.GetString(kStoredKey);
  }
  // The app going to the background and coming back, as the platform reports it.
  void Pause() { World().SetPaused(true); }
  void Resume() { World().SetPaused(false); }

  Brenvik::MenuGame& Hud() { return _game.Hud(); }
  Brenvik::Character& Hero() { return _game.Hero(); }
  int Chickens() { return Brenvik::ItemStack::Instance()->CountOf(Brenvik::ItemStack::ItemType::Chicken); }
  bool FoodShown() { return Hud().bFood->GetGameObject().ActiveInHierarchy(); }

  void TravelToZoo() { zootest::TravelToZoo(_game); }
  void WalkIntoZoo() { zootest::WalkIntoZoo(_game); }
  // The thrown chickens lying in the world.
  int FreeChickens() {
    int count = 0;
    for (engine::GameObject* object : World().AllObjects(true))
      if (auto* chicken = object->GetComponent<Brenvik::Chicken>();
          chicken && chicken->IsFree && !object->IsDestroyQueued())
        ++count;
    return count;
  }

  Brenvik::Enclosure* EnclosureFor(int id) {
    for (const auto& enclosure : Zoo().zooEnclosures)
      if (enclosure && enclosure->id == id) return enclosure.Get();
    return nullptr;
  }
  // (id, level) of every zoo animal in joining order, each checked to stand under its enclosure.
  std::vector<std::pair<int, int>> Population() {
    std::vector<std::pair<int, int>> found;
    for (const auto& animal : Zoo().Animals()) {
      if (!animal) {
        ADD_FAILURE() << "a zoo animal has gone";
        continue;
      }
      engine::Transform* spawn = Zoo().GetEnclosurePos(animal->ID);
      EXPECT_TRUE(spawn && animal->GetTransform().Parent() == spawn)
          << "dinosaur " << animal->ID << " under its enclosure's spawn point";
      found.emplace_back(animal->ID, animal->Level);
    }
    return found;
  }

 private:
  huntingtest::HuntingWorld _game;
};

}  // namespace zootest
