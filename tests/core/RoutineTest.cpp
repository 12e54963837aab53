/*
 * Checks when coroutine-based routines run, wait and get dropped, counting frames of 1/60 s. A
 * component starts a routine, which runs at once to its first wait, and the world resumes it
 * during later steps. The waits are tested by stopping just short of the due frame and then
 * passing it. Other tests end routines through their handle, their owner or the state of the
 * owner's object, and check that nothing is left running.
 */
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Routine.h"
#include "tests/core/CoreTestComponents.h"

using engine::GameObject;
using engine::Routine;
using engine::World;

namespace {

struct Owner : engine::Component {
  ENGINE_COMPONENT(Owner)
};

struct Starter : engine::Component {
  ENGINE_COMPONENT(Starter)
  int calls = 0;
  std::int64_t startedFrame = 0, calledFrame = 0;
  void Update() override {
    // Zero stands for "not started yet", so the single start relies on the frame count being above
    // zero during Update.
    if (startedFrame) return;
    startedFrame = GetWorld().GetTime().FrameCount();
    StartRoutine(engine::DelayedCall(
        0.0f,
        [this] {
          ++calls;
          calledFrame = GetWorld().GetTime().FrameCount();
        },
        false));
  }
};

// Member order matters: the object is created from the world and the owner from the object, so
// each must be declared after the one it uses.
struct Scene {
  World world;
  GameObject& object = world.CreateGameObject("owner");
  Owner& owner = object.AddComponent<Owner>();
  static constexpr float kDt = 1.0f / 60.0f;
};

struct RoutineTest : ::testing::Test, Scene {};

// Never finishes by itself. The counter is held by reference across waits and must outlive the
// routine.
Routine CountFrames(int& frames) {
  for (;;) {
    ++frames;
    co_await engine::WaitFrame{};
  }
}

Routine Child(std::vector<std::string>& log) {
  log.push_back("child begins");
  co_await engine::WaitSeconds(0.1f);
  log.push_back("child ends");
}

Routine Parent(std::vector<std::string>& log) {
  log.push_back("parent begins");
  // Starts the child and suspends this body until the child has finished.
  co_await Child(log);
  log.push_back("parent continues");
}

}  // namespace

TEST_F(RoutineTest, BodyRunsAtOnceUpToItsFirstWaitThenOncePerFrame) {
  int frames = 0;
  owner.StartRoutine(CountFrames(frames));
  // The first count happens inside StartRoutine; the three frames that follow bring it to 4.
  EXPECT_EQ(frames, 1);
  world.Run(3, kDt);
  EXPECT_EQ(frames, 4);
}

TEST_F(RoutineTest, DelayedCallNeverRunsInsideTheCallEvenWithDelayZero) {
  int calls = 0;
  owner.StartRoutine(engine::DelayedCall(
      0.0f, [&] { ++calls; }, false));
  EXPECT_EQ(calls, 0);
  world.Step(kDt);
  EXPECT_EQ(calls, 1);
  world.Run(5, kDt);
  EXPECT_EQ(calls, 1);
}

TEST_F(RoutineTest, DelayedCallStartedDuringAFrameWaitsForALaterFrame) {
  auto& starter = world.CreateGameObject("s").AddComponent<Starter>();
  world.Run(3, kDt);
  EXPECT_EQ(starter.calls, 1);
  // Started in the middle of an update, the call must not slip into the same frame, even with a
  // delay of zero.
  EXPECT_EQ(starter.calledFrame, starter.startedFrame + 1);
}

TEST_F(RoutineTest, GameSecondsWaitIsExactInFramesDespiteFloatResidue) {
  int calls = 0;
  owner.StartRoutine(engine::DelayedCall(
      0.25f, [&] { ++calls; }, false));
  // 14 frames come to about 0.233 s, still short of 0.25 s. Adding up 1/60 in floating point may
  // miss 0.25 by a tiny amount, which must not cost a sixteenth frame.
  world.Run(14, kDt);
  EXPECT_EQ(calls, 0);
  world.Step(kDt);
  EXPECT_EQ(calls, 1) << "0.25 s at 60 Hz is 15 frames";
}

TEST_F(RoutineTest, ScaledWaitStopsAtTimeScaleZeroRealWaitDoesNot) {
  int scaled = 0, real = 0;
  owner.StartRoutine(engine::DelayedCall(
      0.5f, [&] { ++scaled; }, false));
  owner.StartRoutine(engine::DelayedCall(
      0.5f, [&] { ++real; }, true));
  world.GetTime().SetTimeScale(0.0f);
  // One second of real time, twice what the unscaled wait needs, while game time stands still.
  world.Run(60, kDt);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(real, 1);
  world.GetTime().SetTimeScale(1.0f);
  // 0.5 s is 30 frames; the extra one leaves room for rounding.
  world.Run(31, kDt);
  EXPECT_EQ(scaled, 1);
}

TEST_F(RoutineTest, DroppedWhenOwnerIsDeactivatedDestroyedOrStopped) {
  struct Case {
    const char* name;
    std::function<void(Scene&)> interrupt;
  };
  const std::vector<Case> cases = {
      {"deactivated", [](Scene& t) { t.object.SetActive(false); }},
      {"parent deactivated",
       [](Scene& t) {
         GameObject& parent = t.world.CreateGameObject("parent");
         t.object.GetTransform().SetParent(&parent.GetTransform());
         parent.SetActive(false);
       }},
      {"destroyed", [](Scene& t) { t.world.Destroy(t.object); }},
      {"stopped", [](Scene& t) { t.owner.StopAllRoutines(); }},
  };
  for (const Case& c : cases) {
    Scene t;
    int calls = 0;
    t.owner.StartRoutine(engine::DelayedCall(
        0.1f, [&] { ++calls; }, false));
    // The delay takes six frames, so after one step the routine is waiting when the interruption
    // comes.
    t.world.Step(kDt);
    // In the destroyed case the plain reference in the scene is left dangling, so the object is
    // reached only through this checked one.
    engine::Ref<GameObject> object = &t.object;
    c.interrupt(t);
    t.world.Run(30, kDt);
    // Switching the object back on must not revive a dropped routine. Under the inactive parent
    // this changes only the object's own flag.
    if (object) object->SetActive(true);
    t.world.Run(30, kDt);
    EXPECT_EQ(calls, 0) << c.name;
    EXPECT_EQ(t.world.Routines().Count(), 0u) << c.name;
  }
}

TEST_F(RoutineTest, StopByHandleLeavesOthersRunning) {
  int a = 0, b = 0;
  auto first = owner.StartRoutine(engine::DelayedCall(
      0.1f, [&] { ++a; }, false));
  owner.StartRoutine(engine::DelayedCall(
      0.1f, [&] { ++b; }, false));
  owner.StopRoutine(first);
  world.Run(10, kDt);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefusedWithAWarning) {
  engine::LogCapture log;
  object.SetActive(false);
  int calls = 0;
  // The returned handle tests false when the routine was not accepted.
  EXPECT_FALSE(owner.StartRoutine(engine::DelayedCall(
      0.0f, [&] { ++calls; }, false)));
  EXPECT_TRUE(log.Contains("inactive"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheParentContinues) {
  std::vector<std::string> log;
  owner.StartRoutine(Parent(log));
  EXPECT_EQ(log, (std::vector<std::string>{"parent begins", "child begins"}));
  // The child waits 0.1 s, or six frames: five are too few, and two more take it past the end.
  world.Run(5, kDt);
  EXPECT_EQ(log.size(), 2u);
  world.Run(2, kDt);
  EXPECT_EQ(log,
            (std::vector<std::string>{"parent begins", "child begins", "child ends", "parent continues"}));
}

TEST_F(RoutineTest, WaitUntilChecksEveryFrame) {
  bool open = false;
  bool passed = false;
  // State comes in as parameters, not captures. Captures live in the lambda object, a temporary
  // that is gone after this statement, while the coroutine keeps its parameters for as long as it
  // exists.
  owner.StartRoutine([](bool& gate, bool& done) -> Routine {
    co_await engine::WaitUntil([&gate] { return gate; });
    done = true;
  }(open, passed));
  world.Run(3, kDt);
  EXPECT_FALSE(passed);
  open = true;
  world.Step(kDt);
  EXPECT_TRUE(passed);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsCleanly) {
  int after = 0;
  owner.StartRoutine([](GameObject& self, int& count) -> Routine {
    co_await engine::WaitFrame{};
    // Drops the very routine that is running. The body goes on to its next wait and is never
    // resumed, so the count stays at zero.
    self.SetActive(false);
    co_await engine::WaitFrame{};
    ++count;
  }(object, after));
  world.Run(5, kDt);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(world.Routines().Count(), 0u);
}
