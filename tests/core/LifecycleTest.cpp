/*
 * Pins down when the world calls each component step, and in what order, by stepping it with fixed
 * frame times and comparing the shared journal or the counters. The tests cover creation,
 * activation, destruction, time scale, pausing and quitting. Add is the usual way in: it hands the
 * world a Recorder that already writes to the fixture's journal, so even the calls made during
 * AddComponent are seen.
 */
#include <gtest/gtest.h>

#include "tests/core/CoreTestComponents.h"

using coretest::Journal;
using coretest::Recorder;
using engine::GameObject;
using engine::World;

namespace {

class Killer : public engine::Component {
  ENGINE_COMPONENT(Killer)
  engine::Ref<GameObject> victim;
  // The reference turns false once the victim is gone, so later frames do nothing.
  void Update() override {
    if (victim) GetWorld().Destroy(*victim);
  }
};

struct AppHooks : engine::Component {
  // Held by shared pointer so that a test can keep the list after the component has been
  // destroyed.
  ENGINE_COMPONENT(AppHooks)
  std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
  void OnApplicationPause(bool paused) override { log->push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { log->push_back("quit"); }
  void OnDestroy() override { log->push_back("destroy"); }
};

struct LifecycleTest : ::testing::Test {
  World world{{.types = coretest::Types()}};
  // Recorders share ownership of the list. The fixture's own pointer is released before the world,
  // since members are destroyed in reverse order, and the recorders must still have somewhere to
  // write.
  std::shared_ptr<Journal> journal = std::make_shared<Journal>();

  // Label and journal are set before the object takes the recorder, because on an active object
  // Awake and OnEnable run inside AddComponent and would otherwise go unrecorded.
  Recorder& Add(GameObject& object, const std::string& label) {
    auto recorder = std::make_unique<Recorder>();
    recorder->label = label;
    recorder->journal = journal;
    return static_cast<Recorder&>(object.AddComponent(std::move(recorder)));
  }
};

}  // namespace

TEST_F(LifecycleTest, ActiveObjectAwakesAtOnceAndStartsBeforeItsFirstUpdate) {
  GameObject& object = world.CreateGameObject("a");
  Add(object, "a");
  EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable"}));
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreationUntilFirstActivation) {
  GameObject& parent = world.CreateGameObject("parent");
  parent.SetActive(false);
  GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
  // The child is active itself; it is the inactive parent that holds back even Awake.
  Recorder& recorder = Add(child, "c");
  world.Step(0.016f);
  EXPECT_TRUE(journal->empty());
  EXPECT_EQ(recorder.updates, 0);

  parent.SetActive(true);
  EXPECT_EQ(*journal, (Journal{"c.Awake", "c.OnEnable"}));
  parent.SetActive(false);
  parent.SetActive(true);
  // Creation runs once; enable and disable pair up on every change.
  EXPECT_EQ(*journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentNeitherStartsNorUpdatesUntilEnabled) {
  GameObject& object = world.CreateGameObject("a");
  Recorder& recorder = Add(object, "a");
  recorder.SetEnabled(false);
  // Disabled before the first step, so Start has not run either; the journal ends at OnDisable.
  world.Run(3, 0.016f);
  EXPECT_EQ(recorder.updates, 0);
  EXPECT_EQ(*journal, (Journal{"a.Awake", "a.OnEnable", "a.OnDisable"}));
  recorder.SetEnabled(true);
  world.Step(0.016f);
  EXPECT_EQ(recorder.updates, 1);
}

TEST_F(LifecycleTest, DestroyedObjectReadsAbsentFromTheEndOfThePhase) {
  GameObject& parent = world.CreateGameObject("parent");
  GameObject& child = world.CreateGameObject("child", &parent.GetTransform());
  Recorder& recorder = Add(child, "c");
  engine::Ref<GameObject> parentRef = &parent;
  engine::Ref<Recorder> recorderRef = &recorder;
  world.Step(0.016f);

  world.Destroy(parent);
  EXPECT_TRUE(parentRef) << "still present until the phase ends";
  // Ends the phase by hand, since no step is running to do it.
  world.FlushDestroyed();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(recorderRef) << "children and their components go with their parent";
  EXPECT_EQ(journal->back(), "c.OnDestroy");
  EXPECT_TRUE(world.Roots().empty());
}

TEST_F(LifecycleTest, DestroyDuringUpdateLetsTheFrameFinishThenRemoves) {
  GameObject& a = world.CreateGameObject("a");
  GameObject& b = world.CreateGameObject("b");
  a.AddComponent<Killer>().victim = &b;
  Recorder& victim = Add(b, "b");
  engine::Ref<Recorder> victimRef = &victim;
  world.Step(0.016f);
  // b's Update still ran in the frame that destroyed it; its LateUpdate did not.
  EXPECT_EQ(*journal,
            (Journal{"b.Awake", "b.OnEnable", "b.Start", "b.Update", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_FALSE(victimRef);
}

TEST_F(LifecycleTest, TimeScaleZeroStopsGameTimeAndFixedStepsButNotRealTime) {
  GameObject& object = world.CreateGameObject("a");
  Recorder& recorder = Add(object, "a");
  // 50 frames of 0.02 s make one second of game time and give 50 fixed steps, so a fixed step is
  // 0.02 s long.
  world.Run(50, 0.02f);
  EXPECT_EQ(recorder.fixedUpdates, 50);
  world.GetTime().SetTimeScale(0.0f);
  const double gameBefore = world.GetTime().GameTime();
  const double realBefore = world.GetTime().UnscaledTime();
  // Another second of real time at scale 0: the fixed count stays at 50 while the updates go from
  // 50 to 100.
  world.Run(50, 0.02f);
  EXPECT_EQ(world.GetTime().GameTime(), gameBefore);
  EXPECT_NEAR(world.GetTime().UnscaledTime() - realBefore, 1.0, 1e-4);
  EXPECT_EQ(recorder.fixedUpdates, 50);
  EXPECT_EQ(recorder.updates, 100) << "per-frame steps go on at scale 0";
}

TEST_F(LifecycleTest, FixedStepsFollowGameTimeAtAnyFrameRate) {
  GameObject& object = world.CreateGameObject("a");
  Recorder& recorder = Add(object, "a");
  // The same second cut into 60 frames still gives 50 fixed steps, so some frames run none.
  world.Run(60, 1.0f / 60.0f);
  EXPECT_EQ(recorder.fixedUpdates, 50);
}

TEST_F(LifecycleTest, PauseAndQuitReachActiveComponents) {
  auto& hooks = world.CreateGameObject("a").AddComponent<AppHooks>();
  // Copies the pointer, not the list: Quit destroys the component, and its "destroy" entry is read
  // afterwards.
  auto log = hooks.log;
  world.SetPaused(true);
  // Repeating the current state sends no second "pause".
  world.SetPaused(true);
  world.SetPaused(false);
  world.Quit();
  EXPECT_EQ(*log, (std::vector<std::string>{"pause", "resume", "quit", "destroy"}));
  EXPECT_TRUE(world.IsQuitting());
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
  GameObject& off = world.CreateGameObject("off");
  off.SetActive(false);
  GameObject& object = world.CreateGameObject("a");
  Add(object, "a");
  object.GetTransform().SetParent(&off.GetTransform());
  EXPECT_FALSE(object.ActiveInHierarchy());
  EXPECT_EQ(journal->back(), "a.OnDisable");
  // Only "off" is left as a root, because the moved object now hangs below it.
  EXPECT_EQ(world.Roots().size(), 1u);
}

TEST_F(LifecycleTest, ABackgroundedWorldRunsNoGameCodeAndPassesNoGameTime) {
  GameObject& object = world.CreateGameObject("a");
  Recorder& recorder = Add(object, "a");
  bool called = false;
  // Needs 25 frames of 0.02 s. The 10 frames before the pause leave it pending, and the 100 paused
  // ones would finish it if game time were passing.
  recorder.StartRoutine(engine::DelayedCall(
      0.5f, [&] { called = true; }, false));
  world.Run(10, 0.02f);
  const int updates = recorder.updates;
  const double gameTime = world.GetTime().GameTime();
  const double unscaled = world.GetTime().UnscaledTime();

  world.SetPaused(true);
  world.Run(100, 0.02f);  // two seconds away
  EXPECT_EQ(recorder.updates, updates) << "no per-frame step in the background";
  EXPECT_FALSE(called) << "no timed callback either";
  EXPECT_DOUBLE_EQ(world.GetTime().GameTime(), gameTime);

  world.SetPaused(false);
  world.Step(0.02f);
  EXPECT_EQ(recorder.updates, updates + 1);
  // 100 paused frames of 0.02 s plus this one make 2.02 s. Game time below gains just the 0.02 s
  // of the current frame.
  EXPECT_NEAR(world.GetTime().UnscaledDeltaTime(), 2.02f, 1e-4)
      << "the first frame back carries the time away";
  EXPECT_NEAR(world.GetTime().UnscaledTime(), unscaled + 2.02, 1e-4);
  EXPECT_NEAR(world.GetTime().GameTime(), gameTime + 0.02, 1e-4) << "but no game time";
}
