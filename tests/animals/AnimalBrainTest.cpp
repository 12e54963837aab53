// A hunting-ground animal's brain, run by the real frame loop: eating and walking near home, the way
// back home, fleeing from a shot, and the death that follows a hit.

#include <gtest/gtest.h>

#include "tests/animals/AnimalTestWorld.h"

namespace {

using animaltest::AnimalWorld;
using animaltest::Facing;
using animaltest::HorizontalDistance;
using State = Brenvik::Animal::State;

struct Change {
  // Game time in seconds, read at the end of the frame in which the change was seen.
  double at = 0.0;
  State state = State::Walk;
  glm::vec3 position{0.0f};
  std::string playing;  // the animator's state one frame later, once it has read the trigger
};

// Runs frame by frame until `count` changes of state were seen or `seconds` have passed.
std::vector<Change> WatchStates(AnimalWorld& world, Brenvik::Animal& animal, std::size_t count,
                                float seconds) {
  std::vector<Change> changes;
  // The state at the time of the call is the baseline and is not itself reported as a change.
  State last = animal.CurrentState();
  const int frames = static_cast<int>(seconds / animaltest::kFrame);
  bool owePlaying = false;
  for (int frame = 0; frame < frames; ++frame) {
    world.Run(1);
    // Read before this frame's own change is looked for, so the name goes to the change of the
    // previous frame even when states change in two frames running. If the time runs out right
    // after a change, its name stays empty.
    if (owePlaying) changes.back().playing = AnimalWorld::Playing(animal);
    owePlaying = false;
    if (animal.CurrentState() != last) {
      last = animal.CurrentState();
      changes.push_back({world.Now(), last, animal.GetTransform().Position(), ""});
      owePlaying = true;
    } else if (changes.size() >= count) {
      // Leaves only on a frame without a change, by which time the last change has received its
      // animator state. Changes in consecutive frames can therefore make the result longer than
      // `count`.
      break;
    }
  }
  return changes;
}

TEST(AnimalBrain, NearHomeItEatsThenWalksFiveSecondsAfterThePreviousWalkBeganAndEatsAgain) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  // At 0.5 units per second a walk of about 1 s covers roughly half a unit, so the two walks
  // together stay near 1 unit.
  goat._walkSpeed = 0.5f;  // two short walks stay well inside the 3-unit home area
  world.Run(1);
  const double started = world.Now();
  EXPECT_EQ(goat.CurrentState(), State::Eat);
  EXPECT_EQ(AnimalWorld::Playing(goat), "Idle") << "starting the brain sets no trigger";

  // Two rounds of a little over 5 s each, plus the second walk, fit well within 16 s.
  const auto changes = WatchStates(world, goat, 4, 16.0f);
  ASSERT_EQ(changes.size(), 4u);
  const State expected[] = {State::Walk, State::Eat, State::Walk, State::Eat};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(changes[i].state, expected[i]) << "change " << i;
    // Even entries are walks and odd ones meals; the animator's name shows that the matching
    // trigger was set along with the state.
    EXPECT_EQ(changes[i].playing, i % 2 == 0 ? "Walk" : "Eat") << "change " << i;
  }
  const double firstWalk = changes[0].at - started;
  EXPECT_GT(firstWalk, 5.0);
  // The brain changes state only on its ticks, so a timer that has run out can wait up to one
  // BRAIN_PERIOD; the 0.02 covers a frame of 1/60 s.
  EXPECT_LE(firstWalk, 5.0 + Brenvik::Animal::BRAIN_PERIOD + 0.02);
  const double walk = changes[1].at - changes[0].at;
  EXPECT_GT(walk, 1.0);
  EXPECT_LE(walk, 1.0 + Brenvik::Animal::BRAIN_PERIOD + 0.02);
  // The meal is shorter than 5 s, yet the next walk comes: its clock started with the previous walk.
  EXPECT_LT(changes[2].at - changes[1].at, 5.0);
  // Measured from walk to walk the interval exceeds 5 s, while the meal alone stays below it. A
  // timer restarted by the meal would fail the check above.
  EXPECT_GT(changes[2].at - changes[0].at, 5.0);

  const float walked = HorizontalDistance(changes[0].position, changes[1].position);
  EXPECT_NEAR(walked, goat._walkSpeed * walk, 0.15f) << "a walk goes straight ahead at walking speed";
  EXPECT_LT(HorizontalDistance(changes[1].position, changes[2].position), 0.05f) << "eating in place";
  EXPECT_LE(glm::distance(changes[2].position, goat.StartPoint()), 3.0f);
}

TEST(AnimalBrain, StrayedBeyondThreeUnitsItTurnsHomeAndEatsOnlyOneTickOnTheWay) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  goat._walkSpeed = 2.0f;
  world.RunSeconds(1.0f);
  ASSERT_EQ(goat.CurrentState(), State::Eat);
  const glm::vec3 home = goat.StartPoint();
  // Carried off eastwards, still facing +Z: home lies to its left.
  goat.GetTransform().SetPosition(home + glm::vec3(12.0f, 0.0f, 0.0f));
  // Taken right after the move, so the reaction is timed from the moment the goat finds itself 12
  // units from home.
  const double carried = world.Now();

  const auto changes = WatchStates(world, goat, 3, 4.0f);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[0].state, State::Walk);
  EXPECT_LE(changes[0].at - carried, Brenvik::Animal::BRAIN_PERIOD + 0.02) << "on its next tick";
  EXPECT_EQ(changes[1].state, State::Eat);
  EXPECT_EQ(changes[2].state, State::Walk);
  // Near home a meal lasts until the walk timer runs out; out here the next tick already ends it.
  EXPECT_NEAR(changes[2].at - changes[1].at, Brenvik::Animal::BRAIN_PERIOD, 0.02) << "one tick of eating";
  EXPECT_GT(Facing(goat.GetTransform(), home), 0.98f);
  // At least 2 of the 12 units must be covered before the meal, which at 2 units per second takes
  // about a second of walking.
  EXPECT_LT(glm::distance(changes[1].position, home), 12.0f - 2.0f) << "it walked towards home";
  EXPECT_LT(glm::distance(goat.GetTransform().Position(), home), glm::distance(changes[1].position, home));
}

TEST(AnimalBrain, RunAwayFleesThePointForTwoSecondsThenWalksHome) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  goat._runSpeed = 6.0f;
  world.RunSeconds(1.0f);
  const glm::vec3 start = goat.GetTransform().Position();
  const glm::vec3 shot = start + glm::vec3(3.0f, 0.0f, 0.0f);
  goat.RunAway(shot);
  // State and speed are set inside the call, before any frame has run; the turn and the animation
  // follow in later frames.
  EXPECT_EQ(goat.CurrentState(), State::RunAway);
  EXPECT_FLOAT_EQ(goat.Speed(), 6.0f);

  world.RunSeconds(1.0f);
  EXPECT_EQ(AnimalWorld::Playing(goat), "Run");
  EXPECT_GT(glm::dot(goat.GetTransform().Forward(), glm::normalize(start - shot)), 0.999f) << "facing away";
  // At 6 units per second a full second would give 6 units; asking for 3 leaves room for the turn
  // and for getting up to speed.
  EXPECT_GT(glm::distance(goat.GetTransform().Position(), shot), glm::distance(start, shot) + 3.0f);
  world.RunSeconds(0.9f);
  EXPECT_EQ(goat.CurrentState(), State::RunAway) << "still running 1.9 s after the shot";

  // Ends 3.1 s after the shot, time enough for the run to end and for the turn towards home to
  // finish.
  world.RunSeconds(0.6f + 0.6f);  // the first tick past 2 s, then the half-second turn
  EXPECT_EQ(goat.CurrentState(), State::Walk);
  EXPECT_GT(Facing(goat.GetTransform(), goat.StartPoint()), 0.98f) << "heading home";
}

TEST(AnimalBrain, RunAwayFromItsOwnPositionKeepsItsFacing) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(1.0f);
  const float yaw = animaltest::Yaw(goat.GetTransform());
  // The way from the point to the animal has zero length here, and normalising it would give NaN
  // instead of a heading.
  goat.RunAway(goat.GetTransform().Position());
  // Longer than the half-second turn, so a wrong turn would have finished and would show in the
  // yaw.
  world.RunSeconds(0.6f);
  EXPECT_EQ(goat.CurrentState(), State::RunAway);
  EXPECT_NEAR(animaltest::Yaw(goat.GetTransform()), yaw, 0.5f);
}

TEST(AnimalBrain, AKillAfterTheRunStopsItStunsItAndHidesItWithTheDieEffectFourSecondsLater) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  // The stun effect is dereferenced below, so without it the test has to end here.
  ASSERT_TRUE(goat._fxStun);
  world.RunSeconds(1.0f);
  goat.RunAway(goat.GetTransform().Position() + glm::vec3(0.0f, 0.0f, -3.0f));
  world.RunSeconds(0.2f);
  // Killed 0.2 s into a 2 s run, so both the movement and the brain's pending return home have to
  // be cut short.
  goat.Kill();
  EXPECT_TRUE(goat.IsDead());
  world.Run(1);
  EXPECT_EQ(AnimalWorld::Playing(goat), "Die");
  auto* body = goat.GetComponent<engine::Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic);
  EXPECT_FALSE(goat.GetComponent<engine::Collider>()->IsEnabled());
  // Taken one frame after the hit; the later checks compare against it to show that the body
  // neither slides on nor drops, and that the effect appears where it fell.
  const glm::vec3 fallen = goat.GetTransform().Position();

  world.RunSeconds(1.7f);
  EXPECT_FALSE(goat._fxStun->IsPlaying()) << "1.7 s after the hit";
  world.RunSeconds(0.4f);
  EXPECT_TRUE(goat._fxStun->IsPlaying()) << "2.1 s after the hit";
  EXPECT_EQ(goat.CurrentState(), State::RunAway) << "a dead animal's brain is off: it never walks home";
  EXPECT_LT(glm::distance(goat.GetTransform().Position(), fallen), 0.01f);

  world.RunSeconds(1.7f);
  EXPECT_TRUE(goat.GetGameObject().ActiveSelf()) << "3.8 s after the hit";
  // No marker may exist before the animal is hidden; the effect and the hiding come together at 4
  // s.
  EXPECT_EQ(world.CountNamed(animaltest::kDieMarker), 0);
  world.RunSeconds(0.3f);
  EXPECT_FALSE(goat.GetGameObject().ActiveSelf()) << "4.1 s after the hit";
  ASSERT_EQ(world.CountNamed(animaltest::kDieMarker), 1);
  engine::Transform& fx = world.FindNamed(animaltest::kDieMarker)->GetTransform();
  EXPECT_LT(glm::distance(fx.Position(), fallen), 0.01f);
  EXPECT_EQ(fx.LocalScale(), glm::vec3(goat._fxScale));
}

TEST(AnimalBrain, DieCancelsARunTriggeredInTheSameFrame) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(1.0f);
  goat.RunAway(goat.GetTransform().Position() + glm::vec3(0.0f, 0.0f, -3.0f));
  // Called with no frame in between, so the animator has not yet consumed the run's trigger when
  // the death sets its own.
  goat.Kill();
  // A run left pending would play before or after the fall, whichever the controller tries first.
  for (int frame = 0; frame < 10; ++frame) {
    world.Run(1);
    EXPECT_NE(AnimalWorld::Playing(goat), "Run") << "frame " << frame;
  }
  EXPECT_EQ(AnimalWorld::Playing(goat), "Die");
}

TEST(AnimalBrain, ASecondKillDoesNotRepeatTheDeath) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(1.0f);
  goat.Kill();
  world.RunSeconds(1.0f);
  goat.Kill();
  // 4.2 s after the first kill, just past the hiding at 4 s, but before the 5 s at which a
  // sequence begun by the second kill would end.
  world.RunSeconds(3.2f);
  EXPECT_FALSE(goat.GetGameObject().ActiveSelf());
  EXPECT_EQ(world.CountNamed(animaltest::kDieMarker), 1);
  // The lab lays the hidden animal on a bed; a second death sequence would hide it again at 5 s.
  goat.Sleep();
  // Carries on to 6.2 s after the first kill, so a second hiding at 5 s would be caught by the
  // checks below.
  world.RunSeconds(2.0f);
  EXPECT_TRUE(goat.GetGameObject().ActiveSelf());
  EXPECT_EQ(world.CountNamed(animaltest::kDieMarker), 1);
}

TEST(AnimalBrain, ADeadAnimalDestroyedBeforeItsDeathEffectLeavesNothingBehind) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(1.0f);
  goat.Kill();
  world.RunSeconds(1.0f);
  world.World().Destroy(goat.GetGameObject());
  // Runs to 4.5 s after the kill, past the 4 s at which the death effect would have been made.
  world.RunSeconds(3.5f);
  EXPECT_EQ(world.CountNamed(animaltest::kDieMarker), 0);
}

TEST(AnimalBrain, AnAnimalDisabledBeforeItsFirstFrameThinksOnlyOnceEnabled) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  goat.SetEnabled(false);
  // Longer than the 5 s walk interval, so a brain that was running would have changed state by
  // now.
  world.RunSeconds(7.0f);
  EXPECT_EQ(goat.CurrentState(), State::Walk) << "never started: still the initial state";
  EXPECT_FLOAT_EQ(goat.Speed(), 0.0f);
  goat.SetEnabled(true);
  world.Run(1);
  EXPECT_EQ(goat.CurrentState(), State::Eat);
  // The state's clock starts when the brain does, so the 7 s spent disabled do not count towards
  // the first walk.
  EXPECT_LT(goat.CurrentStateDuration(), 0.05f);
  const auto changes = WatchStates(world, goat, 1, 6.0f);
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_EQ(changes[0].state, State::Walk);
}

TEST(AnimalBrain, ActivateAndSpawnPopTheAnimalInAndRestartItsBrain) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(1.0f);
  goat.Activate(false);
  world.RunSeconds(0.3f);
  // Switched off only after shrinking to zero scale, whereas activating below switches the object
  // on at once and then lets it grow.
  EXPECT_FALSE(goat.GetGameObject().ActiveSelf());
  EXPECT_NEAR(goat.GetTransform().LocalScale().x, 0.0f, 1e-4f);

  goat.Activate(true);
  EXPECT_TRUE(goat.GetGameObject().ActiveSelf());
  world.RunSeconds(0.3f);
  EXPECT_NEAR(goat.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(goat.CurrentState(), State::Eat);
  EXPECT_EQ(WatchStates(world, goat, 1, 6.0f).size(), 1u) << "the brain runs again";

  // Moved away and switched off first, so that Spawn has to bring back the place, the active state
  // and the brain by itself.
  goat.GetTransform().SetPosition(goat.StartPoint() + glm::vec3(5.0f, 0.0f, 5.0f));
  goat.GetGameObject().SetActive(false);
  goat.Spawn();
  EXPECT_LT(HorizontalDistance(goat.GetTransform().Position(), goat.StartPoint()), 0.01f);
  EXPECT_EQ(goat.CurrentState(), State::Eat);
  world.RunSeconds(0.3f);
  EXPECT_NEAR(goat.GetTransform().LocalScale().x, 1.0f, 1e-4f);
  EXPECT_EQ(WatchStates(world, goat, 1, 6.0f).size(), 1u) << "the brain runs again";
}

TEST(AnimalBrain, LookAtTurnsAboutTheVerticalAxisInHalfASecond) {
  AnimalWorld world;
  Brenvik::Animal& goat = world.Place();
  world.RunSeconds(1.0f);
  // A quarter turn from the goat's facing of +Z, with the point 3 units up to show that height is
  // left out of the turn.
  const glm::vec3 east = goat.GetTransform().Position() + glm::vec3(4.0f, 3.0f, 0.0f);
  goat.LookAt(east);
  world.RunSeconds(0.25f);
  // Halfway through the turn the goat must not face the point yet, which rules out a snap.
  EXPECT_LT(Facing(goat.GetTransform(), east), 0.99f);
  world.RunSeconds(0.3f);
  EXPECT_GT(Facing(goat.GetTransform(), east), 0.999f);
  EXPECT_NEAR(goat.GetTransform().Forward().y, 0.0f, 1e-4f) << "no pitch towards the raised point";
}

}  // namespace
