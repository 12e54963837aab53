// An animal in the lab and on display: asleep on a bed, pricked and vanishing, and the inert copies
// shown in popups.

#include <gtest/gtest.h>

#include "tests/animals/AnimalTestWorld.h"

namespace {

using animaltest::AnimalWorld;
using State = Brenvik::Animal::State;

TEST(AnimalLab, AnAnimalLaidOnABedAfterItsDeathSleepsInertAndIgnoresShots) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  ASSERT_TRUE(goat._fxSleep);
  world.RunSeconds(1.0f);
  goat.Kill();
  // Waits until the death has hidden the animal at 4 s, because Sleep has to bring it back from
  // that inactive state.
  world.RunSeconds(4.1f);
  ASSERT_FALSE(goat.GetGameObject().ActiveSelf());

  goat.Sleep();
  EXPECT_TRUE(goat.GetGameObject().ActiveSelf());
  EXPECT_EQ(goat.GetTransform().LocalScale(), glm::vec3(1.5f));
  // Disabling the component keeps the brain from ticking, so nothing sends the sleeper walking.
  EXPECT_FALSE(goat.IsEnabled());
  EXPECT_TRUE(goat.IsSleeping());
  world.Run(1);
  EXPECT_EQ(AnimalWorld::Playing(goat), "Sleep");
  EXPECT_TRUE(goat._fxSleep->IsPlaying());
  EXPECT_TRUE(goat.GetComponent<engine::Rigidbody>()->isKinematic);
  EXPECT_FALSE(goat.GetComponent<engine::Collider>()->IsEnabled());

  const glm::vec3 bed = goat.GetTransform().Position();
  // A sleeping animal must ignore the call altogether: state and speed are checked before a frame
  // runs, then place and animation after 3 s, longer than a run lasts.
  goat.RunAway(bed + glm::vec3(2.0f, 0.0f, 0.0f));
  EXPECT_NE(goat.CurrentState(), State::RunAway);
  EXPECT_FLOAT_EQ(goat.Speed(), 0.0f);
  world.RunSeconds(3.0f);
  EXPECT_EQ(AnimalWorld::Playing(goat), "Sleep");
  EXPECT_LT(glm::distance(goat.GetTransform().Position(), bed), 0.001f);
}

TEST(AnimalLab, APrickedAnimalVanishesAfterHalfItsDisappearDurationAndReportsIt) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  // The wait before vanishing is half of this, 1 s; the shrinking then takes 0.2 s, so the object
  // is gone about 1.2 s after the prick.
  goat.disappearDuration = 2.0f;
  world.RunSeconds(0.5f);
  goat.Sleep();
  world.Run(1);

  std::vector<std::string> heard;
  goat.OnPricked.Subscribe([&](Brenvik::Animal& animal) {
    // Also checks that IsPricked is already set when the event is raised, not afterwards.
    heard.push_back(&animal == &goat && animal.IsPricked ? "pricked" : "pricked?");
  });
  goat.OnPricked.Subscribe([&](Brenvik::Animal&) { heard.push_back("second listener"); });
  engine::Ref<Brenvik::Animal> ref(goat);
  // Both start at values that fail the checks at the end, so a listener that was never called
  // cannot pass.
  bool queuedWhenHeard = false;
  float scaleWhenHeard = -1.0f;
  goat.OnDisappear.Subscribe([&](Brenvik::Animal& animal) {
    heard.push_back("disappeared");
    // Read inside the listener, because the animal no longer exists when the test gets to look.
    queuedWhenHeard = animal.GetGameObject().IsDestroyQueued();
    scaleWhenHeard = animal.GetTransform().LocalScale().x;
  });
  goat.Prick();
  EXPECT_TRUE(goat.IsPricked);
  // Listeners run within Prick itself and in the order they subscribed; no frame has passed yet.
  EXPECT_EQ(heard, (std::vector<std::string>{"pricked", "second listener"}));

  world.RunSeconds(0.95f);
  EXPECT_EQ(world.CountNamed(animaltest::kPoofMarker), 0);
  world.RunSeconds(0.1f);
  ASSERT_EQ(world.CountNamed(animaltest::kPoofMarker), 1) << "1 s after the prick";
  EXPECT_TRUE(ref) << "still shrinking";
  // Read while the animal is still shrinking, since `goat` must not be used once it is destroyed.
  const glm::vec3 place = goat.GetTransform().Position();
  EXPECT_LT(glm::distance(world.FindNamed(animaltest::kPoofMarker)->GetTransform().Position(), place),
            0.001f);

  world.RunSeconds(0.2f);
  EXPECT_FALSE(ref) << "destroyed 0.2 s after it began to vanish";
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(heard.back(), "disappeared");
  EXPECT_TRUE(queuedWhenHeard) << "raised once the object is on its way out";
  EXPECT_NEAR(scaleWhenHeard, 0.0f, 1e-4f);
}

TEST(AnimalLab, GivingUpMakesTheAnimalVanishAtOnceWithNoListenersToTell) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(0.5f);
  engine::Ref<Brenvik::Animal> ref(goat);
  goat.Disappear();
  // Just over the 0.2 s of shrinking: unlike Prick, Disappear has no waiting time first.
  world.RunSeconds(0.25f);
  EXPECT_FALSE(ref);
  EXPECT_EQ(world.CountNamed(animaltest::kPoofMarker), 1);
}

TEST(AnimalLab, ADisplayCopyOfALiveAnimalNeverThinksOrMoves) {
  AnimalWorld world;
  // Left with its shipped controller and effects; only the copy is given the probe.
  Brenvik::Animal& goat = world.Place(glm::vec3(0.0f), false);
  world.RunSeconds(0.5f);
  engine::GameObject* object = world.World().Instantiate(
      goat.GetGameObject(), goat.GetTransform().Position() + glm::vec3(4.0f, 1.0f, 0.0f),
      glm::quat(1, 0, 0, 0));
  ASSERT_NE(object, nullptr);
  auto* copy = object->GetComponent<Brenvik::Animal>();
  ASSERT_NE(copy, nullptr);
  world.Adopt(*copy);
  // Called before the copy's first frame, so its brain never starts, although the original it was
  // made from is already running.
  copy->DisableBehaviour();
  EXPECT_FALSE(copy->IsEnabled());
  const glm::vec3 shown = copy->GetTransform().Position();

  // Past the 5 s after which a running brain would have begun to walk.
  world.RunSeconds(7.0f);
  EXPECT_EQ(copy->CurrentState(), State::Walk) << "never started: still the initial state";
  EXPECT_FLOAT_EQ(copy->Speed(), 0.0f);
  EXPECT_EQ(AnimalWorld::Playing(*copy), "Idle");
  EXPECT_LT(glm::distance(copy->GetTransform().Position(), shown), 0.001f) << "held in the air, not falling";
  EXPECT_FALSE(copy->GetComponent<engine::Collider>()->IsEnabled());
  // The copy's effects and head are its own children, not the original's.
  ASSERT_TRUE(copy->_fxStun);
  // The effect and the head bone must be remapped on copying, or the popup's animal would drive
  // parts of the living one.
  EXPECT_TRUE(copy->_fxStun->GetTransform().IsChildOf(copy->GetTransform()));
  ASSERT_NE(copy->HeadBone(), nullptr);
  EXPECT_TRUE(copy->HeadBone()->IsChildOf(copy->GetTransform()));
}

TEST(AnimalLab, AnAnimalWithoutEffectsHeadOrAnimatorStillRunsEverySequence) {
  AnimalWorld world;
  engine::GameObject& object = world.World().CreateGameObject("Bare");
  // Built by hand instead of from the template, with only a body, a collider and the Animal, so
  // every optional reference is empty.
  object.GetTransform().SetPosition(world.home + glm::vec3(-6.0f, 0.6f, 0.0f));
  object.AddComponent<engine::Rigidbody>().SetFreezeRotation(true);
  object.AddComponent<engine::SphereCollider>();
  auto& bare = object.AddComponent<Brenvik::Animal>();
  engine::Ref<Brenvik::Animal> ref(bare);
  world.RunSeconds(1.0f);
  EXPECT_EQ(bare.CurrentState(), State::Eat);

  bare.CuteBehaviour();
  bare.CuteScale();
  world.PutHero(glm::vec3(0.0f, 0.0f, 0.0f));
  // Placed on the animal itself, so the trigger ball overlaps its collider and the feeding starts
  // without any throw.
  world.PutChicken(bare.GetTransform().Position(), true);
  world.RunSeconds(1.2f);
  EXPECT_EQ(bare.Level, 2);
  // With no heart template set there is nothing to create, and the animal still has to reach level
  // 2.
  EXPECT_EQ(bare.HeartParticle(), nullptr);

  bare.Kill();
  world.RunSeconds(4.2f);
  EXPECT_FALSE(object.ActiveSelf());
  bare.Sleep();
  // A wait of 0.1 s and 0.2 s of shrinking make 0.3 s, well within the 0.5 s run below.
  bare.disappearDuration = 0.2f;
  bare.Prick();
  world.RunSeconds(0.5f);
  EXPECT_FALSE(ref);
}

}  // namespace
