// The first dinosaur of a new game made at the shipped DNA machine, from the state the first prick
// leaves: level 2 and six Red syringes. Everything is done the way a player does it.

#include <gtest/gtest.h>

#include <algorithm>

#include "animals/Animal.h"
#include "animals/EntitySpawner.h"
#include "animals/HuntController.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/UiImage.h"
#include "tests/dna/MachineWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using Brenvik::SyringeType;
using dnatest::MachineWorld;

constexpr int kStegosaurus = 1;

std::string StoredOnDisk(const std::filesystem::path& data, const std::string& key) {
  return engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName)
      ->GetString(key, "");
}

// The hunting ground holds an animal of DNA `colour` (each species has its own).
bool Hunted(SyringeType colour) {
  const auto& animals = Brenvik::EntitySpawner::Instance()->CurrentAnimals();
  return std::any_of(animals.begin(), animals.end(), [colour](const auto& animal) {
    return animal && !animal->GetGameObject().IsDestroyQueued() && animal->syringeType == colour;
  });
}

TEST(Creation, FourRedsAtTheMachineMakeTheStegosaurusWhichLandsInTheZooAndOpensTheSniperPost) {
  testsupport::TempFolder data;
  MachineWorld game(2, {{SyringeType::Red, 6}}, {}, data.Path());
  ASSERT_TRUE(game.Ready());
  EXPECT_FALSE(Hunted(SyringeType::Green)) << "no Stegosaurus on the hunting ground yet";
  game.EnterMachine();
  Brenvik::MachineController& station = game.Machine();
  EXPECT_TRUE(game.Hud().machinePanel->ActiveInHierarchy());
  EXPECT_EQ(station.GetButton(SyringeType::Red)->_tValue->text, "6");

  for (int press = 1; press <= 3; ++press) {
    game.TapKey(SyringeType::Red);
    EXPECT_EQ(game.Strand().CurrentId(), press);
    EXPECT_EQ(game.Stocked(SyringeType::Red), 6 - press);
    EXPECT_EQ(station.GetButton(SyringeType::Red)->_tValue->text, std::to_string(6 - press));
    EXPECT_EQ(game.SlotColour(press - 1), game.KeyColour(SyringeType::Red)) << "the slot takes the colour";
  }
  EXPECT_FALSE(game.Strand().IsRunning());
  game.TapKey(SyringeType::Red);
  EXPECT_TRUE(game.Strand().IsFull());
  EXPECT_TRUE(game.Strand().IsRunning()) << "RRRR is the Stegosaurus";
  EXPECT_EQ(game.Stocked(SyringeType::Red), 2);

  // The interstitial a second later, then the strand shrinks and the dinosaur appears above the machine.
  game.RunSeconds(1.1f);
  game.Game().CloseAnyAd();
  game.RunSeconds(0.6f);
  Brenvik::Animal* created = game.Strand().CreatedAnimal();
  ASSERT_NE(created, nullptr) << "the new dinosaur is out";
  engine::Ref<Brenvik::Animal> stegosaurus(created);
  EXPECT_EQ(stegosaurus->ID, kStegosaurus);
  const glm::vec3 at = stegosaurus->GetTransform().Position();
  const glm::vec3 machine = game.Machine().GetTransform().Position();
  EXPECT_LT(glm::distance(at, game.Strand()._dinoContainer->Position()), 0.01f);
  EXPECT_GT(at.y, 3.0f) << "above the machine";
  EXPECT_LT(glm::distance(glm::vec2(at.x, at.z), glm::vec2(machine.x, machine.z)), 1.0f);
  EXPECT_EQ(game.Level(), 3);
  EXPECT_TRUE(Brenvik::DinoManager::Instance()->IsDinoUnlock(kStegosaurus));
  // In the stored zoo from this moment, as a second connection to the store reads it.
  EXPECT_NE(StoredOnDisk(data.Path(), "ANIMALS_KEY1").find(R"({"id":1,"level":1})"), std::string::npos)
      << StoredOnDisk(data.Path(), "ANIMALS_KEY1");
  EXPECT_TRUE(Hunted(SyringeType::Green))
      << "the hunting ground respawned with the Stegosaurus among its kinds";

  // Sucked away and landed in its enclosure; the station is left and the sniper post is open.
  game.RunSeconds(3.5f);
  ASSERT_TRUE(stegosaurus);
  EXPECT_EQ(stegosaurus->GetTransform().Parent(), game.Zoo().GetEnclosurePos(kStegosaurus));
  EXPECT_EQ(stegosaurus->CurrentState(), Brenvik::Animal::State::Cute);
  EXPECT_FALSE(game.Strand().IsRunning());
  EXPECT_FALSE(game.Hud().machinePanel->ActiveInHierarchy());
  EXPECT_TRUE(game.Hud().mainPanel->ActiveInHierarchy());
  auto* waypoints = Brenvik::WaypointController::Instance();
  EXPECT_TRUE(waypoints->sniperWaypoint->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(waypoints->sniperWaypoint->IsEnabled());
  EXPECT_TRUE(game.Game().Hunt().doorCollider->IsEnabled());
  EXPECT_FALSE(Brenvik::QXBehaviour::player()->FreezeMovement);

  // A second later the strand is empty again, and the used syringes stay used.
  game.RunSeconds(1.1f);
  EXPECT_EQ(game.Strand().CurrentId(), 0);
  EXPECT_FALSE(game.Strand().IsFull());
  EXPECT_EQ(game.Stocked(SyringeType::Red), 2);
}

TEST(Creation, WalkingIntoTheDnaRoomByDragsOffersTheMachinesAction) {
  MachineWorld game(2, {{SyringeType::Red, 6}});
  ASSERT_TRUE(game.Ready());
  const glm::vec3 spot = game.Machine()._characterPos->Position();
  for (const glm::vec3 stop : {glm::vec3(0.0f, 0.0f, 15.0f), spot}) game.Game().WalkTo(stop);
  ASSERT_LT(glm::distance(game.Hero().GetTransform().Position(), spot), 0.6f) << "through the DNA door";
  ASSERT_TRUE(game.Hud().bAction->GetGameObject().ActiveInHierarchy());
  EXPECT_EQ(game.Hud().iAction->sprite.path, game.Hud().dnaIcon.path);
  game.TakeMachineAction();
  game.TapKey(SyringeType::Red);
  EXPECT_EQ(game.Strand().CurrentId(), 1);
}

}  // namespace
