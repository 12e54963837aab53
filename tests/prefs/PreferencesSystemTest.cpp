/*
 * Counts frames in a preference store from inside a running world, then reads the count through a
 * second connection to show that a frame's changes are in the file before the world stops.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/prefs/PreferencesSystem.h"
#include "tests/prefs/TempFolder.h"

namespace {

struct Writer : engine::Component {
  ENGINE_COMPONENT(Writer)
  engine::PreferencesStore* store = nullptr;
  // Builds on its own last write, so three frames on a fresh file count 1, 2, 3.
  void Update() override { store->SetInt("frames", store->GetInt("frames") + 1); }
};

}  // namespace

TEST(PreferencesSystem, WritesEachFramesChangesAtTheEndOfThatFrame) {
  TempFolder folder;
  const auto file = folder.Path() / "prefs.sqlite";
  {
    engine::World world;
    auto& system =
        world.AddSystem(std::make_unique<engine::PreferencesSystem>(engine::PreferencesStore::Open(file)));
    world.CreateGameObject("w").AddComponent<Writer>().store = &system.Store();
    world.Run(3, 1.0f / 60.0f);
    EXPECT_FALSE(system.Store().IsDirty());
    // Read the file with a second connection while the game still runs: the third frame is there.
    auto reader = engine::PreferencesStore::Open(file);
    EXPECT_EQ(reader->GetInt("frames"), 3);
  }
}
