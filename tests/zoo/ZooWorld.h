#pragma once

// The shipped main scene seen from its zoo: what the zoo stored, what it rebuilt and where, with the
// game started from a chosen stored zoo and restarted on the same progress folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "animals/Animal.h"
#include "dna/DinoManager.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "tests/animals/HuntingWorld.h"
#include "tests/support/TempFolder.h"
#include "zoo/AnimalZoo.h"
#include "zoo/Enclosure.h"

namespace zootest {

inline constexpr const char* kStoredKey = "ANIMALS_KEY1";
inline constexpr const char* kStarterText = R"({"entities":[{"id":0,"level":3}]})";

// One start of the game on a progress folder that outlives it. Level 3 by default: every station and
// indicator is open.
class ZooWorld {
 public:
  // `storedZoo`, when given, is written as the stored zoo before the scene loads (over what the folder
  // holds).
  explicit ZooWorld(const std::filesystem::path& data, std::optional<std::string> storedZoo = std::nullopt,
                    int level = 3)
      : _game(
            level, {},
            [&](frametest::MainSceneWorld& app) {
              if (storedZoo) app.Store().SetString(kStoredKey, *storedZoo);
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
