// The shipped DNA room's egg incubators. Nothing in the game hands them an egg, so they are fed here
// through the strand's hand-over (DNAController::TPEgg), the one way in; the radiator is tapped through
// the camera like any button in the room.

#include <gtest/gtest.h>

#include "animals/Animal.h"
#include "dna/Radiator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiImage.h"
#include "tests/dna/MachineWorld.h"

namespace {

using dnatest::MachineWorld;

constexpr int kRaptor = 0;  // 30 s in the egg

// Callers dereference the result at once, so the asset has to exist. The temporary pointer keeps
// it loaded until the calling statement ends.
std::shared_ptr<engine::Prefab> Egg(MachineWorld& game) {
  return game.World().GetResources()->Load<engine::Prefab>("Dna/Egg");
}

// at() throws on an index out of range, so a scene with too few incubators fails the test instead
// of reading past the end.
Brenvik::EggController& Incubator(MachineWorld& game, std::size_t index) {
  return *game.Strand()._eggControllers.at(index);
}

// Finds the radiator by its link to the incubator, so the result does not depend on the order in
// which the scene lists them. If none is linked, the failure is recorded and some radiator is
// returned, because a reference has to refer to something.
Brenvik::Radiator& RadiatorOf(MachineWorld& game, const Brenvik::EggController& incubator) {
  for (Brenvik::Radiator* radiator : game.World().FindObjectsOfType<Brenvik::Radiator>())
    if (radiator->egg.Get() == &incubator) return *radiator;
  ADD_FAILURE() << "no radiator";
  return *game.World().FindObjectOfType<Brenvik::Radiator>();
}

// Takes the distance over all four channels, alpha included. The tolerance leaves room for the
// slider standing slightly off the exact half.
bool ColourNear(const glm::vec4& a, const glm::vec4& b) {
  return glm::length(a - b) < 1e-2f;
}

TEST(Incubator, IdleIncubatorsShowNothing) {
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  ASSERT_EQ(game.Strand()._eggControllers.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    Brenvik::EggController& incubator = Incubator(game, i);
    EXPECT_FALSE(incubator.IsUsed());
    EXPECT_FALSE(incubator._slider->GetGameObject().ActiveInHierarchy());
    EXPECT_FALSE(RadiatorOf(game, incubator).bRadiator->GetGameObject().ActiveInHierarchy());
  }
}

TEST(Incubator, AnEggIncubatesForItsDinosaursEggTimeThenHatchesAndTheDinosaurRunsOff) {
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  const Brenvik::Dino& raptor = dnatest::CatalogueDino(kRaptor);
  game.Strand().TPEgg(*Egg(game), raptor);
  Brenvik::EggController& incubator = Incubator(game, 0);
  ASSERT_TRUE(incubator.IsUsed());
  ASSERT_NE(incubator.CurrentEgg(), nullptr);
  // The reference turns false once the object is destroyed, which is how hatching is detected
  // below. A plain pointer could not tell.
  engine::Ref<engine::GameObject> egg(incubator.CurrentEgg());
  EXPECT_EQ(egg->GetTransform().Parent(), incubator._eggContainer.Get());
  EXPECT_TRUE(incubator._slider->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(incubator._fxBurn->IsPlaying());
  EXPECT_FALSE(Incubator(game, 1).IsUsed());

  // Half of the 30 s: the slider should stand at 15 / 30 = 0.5 and take its colour from the
  // gradient at that same point.
  game.RunSeconds(15.0f);
  EXPECT_NEAR(incubator._slider->Value(), 0.5f, 0.01f) << "halfway through the Raptor's 30 s";
  EXPECT_TRUE(ColourNear(incubator._iSlider->color, incubator._gradient.Evaluate(0.5f)));

  // Brings the total to 30.1 s, just past the egg time, so the dinosaur is out but has not yet
  // left its place.
  game.RunSeconds(15.1f);
  EXPECT_FALSE(egg) << "hatched";
  EXPECT_EQ(game.Level(), 4) << "the unlock's progress step";
  EXPECT_FALSE(incubator._slider->GetGameObject().ActiveInHierarchy());
  // Asks about emission and not playing, since particles already released may outlive the stop.
  EXPECT_FALSE(incubator._fxBurn->IsEmitting());
  EXPECT_TRUE(incubator.IsUsed()) << "while its dinosaur is still there";
  Brenvik::Animal* hatched = nullptr;
  // The hatched dinosaur is recognised only by its position, so this search has to come before it
  // walks off.
  for (Brenvik::Animal* animal : game.World().FindObjectsOfType<Brenvik::Animal>())
    if (glm::distance(animal->GetTransform().Position(), incubator._eggContainer->Position()) < 0.01f)
      hatched = animal;
  ASSERT_NE(hatched, nullptr) << "the Raptor stands where the egg was";
  // Tracks the dinosaur through its later removal. The plain pointer is kept too, but after that
  // point it is only compared and not dereferenced.
  engine::Ref<Brenvik::Animal> raptorOut(hatched);
  EXPECT_EQ(raptorOut->syringeType, Brenvik::SyringeType::Yellow);
  const glm::vec3 hatchedAt = raptorOut->GetTransform().Position();

  // The incubator becomes free while the dinosaur still exists, so the next egg need not wait
  // until it has gone.
  game.RunSeconds(3.0f + 2.1f);
  EXPECT_FALSE(incubator.IsUsed()) << "free for the next egg";
  ASSERT_TRUE(raptorOut);
  EXPECT_GT(raptorOut->GetTransform().Position().x, hatchedAt.x + 14.0f) << "walked off to the right";
  game.RunSeconds(11.2f);
  EXPECT_FALSE(raptorOut) << "ran off and is gone";
  for (const auto& animal : game.Zoo().Animals()) EXPECT_NE(animal.Get(), hatched) << "not a zoo dinosaur";
  // The level went from 3 to 4 at the hatching; a second unlock on the way out would make it 5.
  EXPECT_EQ(game.Level(), 4) << "unlocked once";
}

TEST(Incubator, EggsGoToTheFirstFreeIncubatorAndAreDroppedWhenAllAreBusy) {
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  const Brenvik::Dino& raptor = dnatest::CatalogueDino(kRaptor);
  game.Strand().TPEgg(*Egg(game), raptor);
  game.Strand().TPEgg(*Egg(game), raptor);
  // Taken before the third egg arrives, so the later comparison shows that neither egg was
  // replaced.
  engine::Ref<engine::GameObject> first(Incubator(game, 0).CurrentEgg());
  engine::Ref<engine::GameObject> second(Incubator(game, 1).CurrentEgg());
  ASSERT_TRUE(first && second);
  game.Strand().TPEgg(*Egg(game), raptor);
  game.Run(2);
  EXPECT_EQ(Incubator(game, 0).CurrentEgg(), first.Get());
  EXPECT_EQ(Incubator(game, 1).CurrentEgg(), second.Get());
  int eggs = 0;
  // Counts the objects in the containers as well, because a third egg could be attached there
  // without becoming the current one.
  for (std::size_t i = 0; i < 2; ++i)
    eggs += static_cast<int>(Incubator(game, i)._eggContainer->Children().size());
  EXPECT_EQ(eggs, 2) << "the third egg was dropped";
}

TEST(Incubator, TheRadiatorHatchesAtOnceForARewardedAdFromLevelTwoOn) {
  {
    // The inner scope ends this world before the next is built, so the two do not exist side by
    // side.
    MachineWorld first(1);
    ASSERT_TRUE(first.Ready());
    first.Strand().TPEgg(*Egg(first), dnatest::CatalogueDino(kRaptor));
    // The same two frames bring the button up in the second world, so its absence here comes from
    // the level and not from too little time.
    first.Run(2);
    EXPECT_FALSE(RadiatorOf(first, Incubator(first, 0)).bRadiator->GetGameObject().ActiveInHierarchy())
        << "not in the very first stage";
  }
  MachineWorld game(3, {}, {1});
  ASSERT_TRUE(game.Ready());
  Brenvik::EggController& incubator = Incubator(game, 0);
  Brenvik::Radiator& radiator = RadiatorOf(game, incubator);
  // At the machine, turned round to the incubators by the front wall.
  game.TravelToMachine();
  game.Game().TurnTo(180.0f);
  game.Strand().TPEgg(*Egg(game), dnatest::CatalogueDino(kRaptor));
  game.Run(2);
  ASSERT_TRUE(radiator.bRadiator->GetGameObject().ActiveInHierarchy());
  engine::Ref<engine::GameObject> egg(incubator.CurrentEgg());

  // The ad has to be ready before the tap, and the effects are checked only after it has been
  // watched.
  game.WaitForRewardedAd();
  game.TapInWorld(*radiator.bRadiator);
  game.WatchRewardedAd(true);
  EXPECT_TRUE(radiator.fx->IsPlaying());
  EXPECT_FALSE(radiator.bRadiator->GetGameObject().ActiveInHierarchy());
  EXPECT_FALSE(incubator._slider->GetGameObject().ActiveInHierarchy());
  EXPECT_TRUE(egg) << "the egg shakes first";
  // The level goes from 3 to 4 about two seconds after the ad, long before the 30 s egg time could
  // have run out.
  game.RunSeconds(2.1f);
  EXPECT_FALSE(egg) << "and hatches";
  EXPECT_EQ(game.Level(), 4);
  // Runs past the moment when the egg would have hatched by itself. Had that hatching still been
  // pending, a second unlock would have raised the level to 5.
  game.RunSeconds(30.0f);
  EXPECT_EQ(game.Level(), 4) << "the scheduled hatching was cancelled: unlocked once";
  EXPECT_FALSE(radiator.fx->IsEmitting()) << "the heat stops a second after the hatching";
}

}  // namespace
