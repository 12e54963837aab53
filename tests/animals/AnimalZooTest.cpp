// A dinosaur in cute (zoo) mode: how it behaves at a distance from the player's character, chasing and
// eating thrown chickens, and its size for each level.

#include <gtest/gtest.h>

#include "tests/animals/AnimalTestWorld.h"

namespace {

using animaltest::AnimalWorld;
using animaltest::Facing;
using State = Brenvik::Animal::State;

// Every test that needs a cute animal builds it here. The walking speed is fixed at 2 before cute
// mode starts, which gives round numbers to check against: 4 when it follows the player at twice
// that speed, 6 when it chases food at three times. The tests still multiply by _walkSpeed instead
// of writing those results out.
Brenvik::Animal& PlaceCute(AnimalWorld& world, const glm::vec3& offset = glm::vec3(0.0f)) {
  Brenvik::Animal& dino = world.Place(offset);
  dino._walkSpeed = 2.0f;
  dino.CuteBehaviour();
  return dino;
}

TEST(AnimalZoo, CuteBehaviourPutsAStoppedHeartAboveTheHead) {
  AnimalWorld world;
  Brenvik::Animal& dino = PlaceCute(world);
  EXPECT_EQ(dino.CurrentState(), State::Cute);
  ASSERT_NE(dino.HeartParticle(), nullptr);
  ASSERT_NE(dino.HeadBone(), nullptr);
  engine::Transform& heart = dino.HeartParticle()->GetTransform();
  EXPECT_TRUE(heart.IsChildOf(*dino.HeadBone()));
  EXPECT_NEAR(heart.Position().y - dino.HeadBone()->Position().y, 1.0f, 1e-4f);
  // The heart's forward axis, not its up axis, has to point along the animal's up direction.
  EXPECT_GT(glm::dot(heart.Forward(), dino.GetTransform().Up()), 0.9999f);
  EXPECT_FALSE(dino.HeartParticle()->IsEmitting());
  // A second of frames lets the brain start, so the state is checked again after it has had its
  // chance to change it.
  world.RunSeconds(1.0f);
  EXPECT_EQ(dino.CurrentState(), State::Cute) << "starting the brain keeps cute mode";
}

// One animal goes through all rows, so each row also tests the change from the behaviour before
// it: eating, following, idling, then eating again. The 25 and 30.5 rows bracket the distance at
// which it gives up following and eats.
TEST(AnimalZoo, DistanceToThePlayersCharacterPicksEatingFollowingOrIdling) {
  struct Case {
    float distance;
    const char* playing;
    float speedFactor;
    bool follows;
  };
  const Case cases[] = {
      {35.0f, "Eat", 0.0f, false},
      {25.0f, "Walk", 2.0f, true},
      {10.0f, "Idle", 0.0f, true},
      {30.5f, "Eat", 0.0f, false},
  };
  AnimalWorld world;
  Brenvik::Animal& dino = PlaceCute(world);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // The animal may have walked in the row before, so its present position is read again. PutHero
    // is given an offset from home, hence the subtraction.
    world.PutHero(dino.GetTransform().Position() - world.home + glm::vec3(c.distance, 0.0f, 0.0f));
    // Slightly longer than one brain period, so that at least one decision is made with the new
    // distance.
    world.RunSeconds(Brenvik::Animal::BRAIN_PERIOD + 0.05f);
    EXPECT_EQ(AnimalWorld::Playing(dino), c.playing);
    EXPECT_FLOAT_EQ(dino.Speed(), c.speedFactor * dino._walkSpeed);
    EXPECT_EQ(dino.FollowsPlayer(), c.follows);
    EXPECT_EQ(dino.HeartParticle()->IsEmitting(), c.follows);
    EXPECT_EQ(dino.CurrentState(), State::Cute);
    // Turning takes time, so a following animal gets another 0.4 s before its direction is
    // checked.
    if (c.follows) {
      world.RunSeconds(0.4f);
      EXPECT_GT(Facing(dino.GetTransform(), world.Hero().GetTransform().Position()), 0.98f)
          << "turned to the player";
    }
  }
}

TEST(AnimalZoo, AThrownChickenIsChasedAtThreeTimesWalkingSpeedAndEatenAnUnthrownOneIsNot) {
  AnimalWorld world;
  Brenvik::Animal& dino = PlaceCute(world);
  // At 10 units the animal idles, as in the distance test, so any movement that follows is caused
  // by a chicken.
  world.PutHero(glm::vec3(10.0f, 0.0f, 0.0f));
  const glm::vec3 ground = world.home + glm::vec3(0.0f, 0.35f, 0.0f);
  engine::Ref<Brenvik::Chicken> lying = &world.PutChicken(ground + glm::vec3(0.0f, 0.0f, 6.0f), false);
  world.RunSeconds(Brenvik::Animal::BRAIN_PERIOD + 0.05f);
  EXPECT_EQ(AnimalWorld::Playing(dino), "Idle") << "an unthrown chicken is no food";
  EXPECT_FLOAT_EQ(dino.Speed(), 0.0f);

  Brenvik::Chicken& thrown = world.PutChicken(ground + glm::vec3(-6.0f, 0.0f, 0.0f), true);
  // The reference turns false once the chicken's object is destroyed, which is how the test
  // notices the meal. `thrown` itself must not be used after that.
  engine::Ref<engine::GameObject> food(thrown.GetGameObject());
  const float chase = 3.0f * dino._walkSpeed;
  // Stops at the first frame with chase speed, so the 0.3 s below counts from the start of the
  // chase. At 6 units a second the chicken, 6 units away, is still uneaten then.
  for (int frame = 0; frame < 33 && dino.Speed() != chase; ++frame) world.Run(1);
  EXPECT_FLOAT_EQ(dino.Speed(), chase) << "within one tick";
  EXPECT_FALSE(dino.FollowsPlayer());
  world.RunSeconds(0.3f);
  EXPECT_EQ(AnimalWorld::Playing(dino), "Walk");
  EXPECT_GT(Facing(dino.GetTransform(), thrown.GetTransform().Position()), 0.95f);

  for (int frame = 0; frame < 240 && food; ++frame) world.Run(1);
  EXPECT_FALSE(food) << "eaten";
  EXPECT_EQ(dino.Level, 2);
  EXPECT_EQ(world.CountNamed(animaltest::kUpgradeMarker), 1);
  // Growing is gradual; the level is already 2 above, but the scale reaches 1.5 only after about a
  // second.
  world.RunSeconds(1.1f);
  EXPECT_NEAR(dino.GetTransform().LocalScale().x, 1.5f, 1e-4f) << "grown to level 2";
  EXPECT_EQ(AnimalWorld::Playing(dino), "Idle") << "with the chicken gone it idles by the player";
  EXPECT_TRUE(lying) << "the unthrown chicken is still there";
}

TEST(AnimalZoo, OnlyACuteAnimalTouchedByAThrownChickenEatsIt) {
  struct Case {
    bool cute;
    bool thrown;
    bool eaten;
  };
  const Case cases[] = {{true, true, true}, {true, false, false}, {false, true, false}};
  AnimalWorld world;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cute " << c.cute << ", thrown " << c.thrown);
    Brenvik::Animal& animal = c.cute ? PlaceCute(world) : world.Place();
    world.PutHero(glm::vec3(10.0f, 0.0f, 0.0f));
    // Markers left by an earlier row may still exist, so the count is compared with the one before
    // this meal instead of with zero.
    const int markers = world.CountNamed(animaltest::kUpgradeMarker);
    // The chicken is put right on the animal, so touch alone decides and no chase is needed; three
    // frames are enough.
    Brenvik::Chicken& chicken =
        world.PutChicken(animal.GetTransform().Position() + glm::vec3(0, 0.3f, 0), c.thrown);
    engine::Ref<engine::GameObject> food(chicken.GetGameObject());
    world.Run(3);
    EXPECT_EQ(!food, c.eaten);
    EXPECT_EQ(animal.Level, c.eaten ? 2 : 1);
    EXPECT_EQ(world.CountNamed(animaltest::kUpgradeMarker), markers + (c.eaten ? 1 : 0));
    if (c.eaten) {
      engine::Transform& fx = world.FindNamed(animaltest::kUpgradeMarker)->GetTransform();
      EXPECT_EQ(fx.LocalScale(), glm::vec3(2.0f)) << "twice the animal's scale when it ate";
      EXPECT_LT(glm::distance(fx.Position(), animal.GetTransform().Position()), 0.2f);
    }
    // Only an uneaten chicken is still there to destroy. Both objects go before the next row,
    // which places its animal at the same spot.
    if (food) world.World().Destroy(*food);
    world.World().Destroy(animal.GetGameObject());
    world.Run(1);
  }
}

TEST(AnimalZoo, SizeForLevelGrowsTheBodyToThreeAndShrinksTheHeadToOne) {
  struct Case {
    int level;
    float body;
    float head;
  };
  // Levels outside 1 to 5 take the nearest end: 9 gives the size of 5, and 0 that of 1. The last
  // row therefore also shrinks the body from 3.0 back to 0.5.
  const Case cases[] = {{1, 0.5f, 10.0f}, {2, 1.5f, 2.0f}, {3, 2.0f, 1.0f}, {4, 2.5f, 1.0f},
                        {5, 3.0f, 1.0f},  {9, 3.0f, 1.0f}, {0, 0.5f, 10.0f}};
  AnimalWorld world;
  Brenvik::Animal& dino = world.Place();
  // Without its behaviour the animal does not turn by itself, which would spoil the half turn
  // measured below.
  dino.DisableBehaviour();
  ASSERT_NE(dino.HeadBone(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    dino.Level = c.level;
    const float yaw = animaltest::Yaw(dino.GetTransform());
    dino.SetLevelScale();
    world.RunSeconds(1.05f);
    EXPECT_NEAR(dino.GetTransform().LocalScale().x, c.body, 1e-4f);
    EXPECT_NEAR(dino.HeadBone()->LocalScale().x, c.head, 1e-4f);
    // A half turn may come out as +180 or -180, so only its size is compared.
    EXPECT_NEAR(std::abs(engine::DeltaAngle(yaw, animaltest::Yaw(dino.GetTransform()))), 180.0f, 0.5f)
        << "half a turn";
  }
}

// The expected values are the level 3 row of the table above: body 2.0, head 1.0. Only the end of
// the animation is checked, not its course.
TEST(AnimalZoo, CuteScaleEndsAtTheSizeOfTheLevel) {
  AnimalWorld world;
  Brenvik::Animal& dino = world.Place();
  dino.Level = 3;
  dino.CuteScale();
  world.RunSeconds(1.1f);
  EXPECT_NEAR(dino.GetTransform().LocalScale().x, 2.0f, 1e-4f);
  EXPECT_NEAR(dino.HeadBone()->LocalScale().x, 1.0f, 1e-4f);
}

}  // namespace
