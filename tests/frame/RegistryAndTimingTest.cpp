/*
 * Checks the static slots through which behaviours reach shared objects, along with singletons,
 * timed callbacks, clean-up on quitting, saved records and screen scale. Each test gets its own
 * app world, loads a scene or builds objects by hand, runs frames where time matters, and reads
 * the result back through the static accessors, the components or the store. Tests that check for
 * a destroyed object flush the pending destructions first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "platform/core/World.h"
#include "services/ADataManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using Brenvik::DataManager;
using Brenvik::QXBehaviour;
using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::QXManager;
using frametest::Controller;
using frametest::Probe;

// Counts how often the clean-up hook runs. The hook dereferences count without a check, so a test
// has to set it before the component can be destroyed.
struct Cleaner final : Brenvik::QXBehaviour {
  ENGINE_COMPONENT(Cleaner)
  int* count = nullptr;
  void OnDestroyNotQuitting() override { ++*count; }
};

class Registry : public ::testing::Test {
 protected:
  engine::World& World() { return app.World(); }
  // Held by value, so each test starts with a newly built app and its services root, before a
  // scene is loaded.
  servicestest::ServicesTestWorld app{frametest::Setup()};
};

TEST_F(Registry, ServicesRootExistsBeforeTheSceneAndOutlivesIt) {
  ASSERT_NE(QXManager::instance(), nullptr);
  ASSERT_TRUE(frametest::LoadScene(World(), "Scenes/Start"));
  EXPECT_EQ(QXBehaviour::qxManager(), QXManager::instance()) << "the first creation step copied the root";
  EXPECT_NE(QXBehaviour::game(), nullptr);
  EXPECT_NE(QXBehaviour::dataManager(), nullptr);
  EXPECT_NE(QXBehaviour::resourcesManager(), nullptr);
  EXPECT_FALSE(QXBehaviour::IsInit()) << "no player or camera holder in this scene";
  app.Run(1);
  EXPECT_EQ(app.Root()->dataManager->GetPlayerGameCount(), 1);

  // Loading the scene a second time must leave the same root in place, neither replaced nor
  // destroyed with the old scene.
  ASSERT_TRUE(frametest::LoadScene(World(), "Scenes/Start"));
  EXPECT_EQ(QXBehaviour::qxManager(), app.Root());
  EXPECT_EQ(QXManager::instance(), app.Root());
}

TEST_F(Registry, DestroyedObjectsReadAsEmptySlots) {
  ASSERT_TRUE(frametest::LoadScene(World(), "Scenes/Start"));
  World().Destroy(QXBehaviour::game()->GetGameObject());
  World().FlushDestroyed();
  // The slot reads as null and not as a dangling pointer, so a plain null check is enough for
  // callers.
  EXPECT_EQ(QXBehaviour::game(), nullptr);
}

TEST_F(Registry, TheCameraHolderRegistersBeforeThePlayerReadsIt) {
  ASSERT_TRUE(frametest::LoadScene(World(), "Scenes/Camera"));
  auto* reader = World().FindObjectOfType<frametest::CameraReader>();
  ASSERT_NE(reader, nullptr);
  // The reader's own flag is what proves the order. The checks on cam() below would also pass if
  // the holder had registered last.
  EXPECT_TRUE(reader->sawCamera);
  ASSERT_NE(QXBehaviour::cam(), nullptr);
  EXPECT_TRUE(QXBehaviour::cam()->qxCamera);
}

TEST_F(Registry, ASecondSingletonDestroysItsOwnObject) {
  auto& first = World().CreateGameObject("First").AddComponent<Controller>();
  engine::GameObject& secondObject = World().CreateGameObject("Second");
  secondObject.AddComponent<Probe>();
  secondObject.AddComponent<Controller>();
  // A Ref turns false once its object is gone, so it can be tested after the flush, when the plain
  // reference above must no longer be used.
  engine::Ref<engine::GameObject> second = &secondObject;
  World().FlushDestroyed();
  EXPECT_FALSE(second) << "the whole object of the second instance went";
  EXPECT_EQ(Controller::Instance(), &first);

  // Empties the slot without destroying First here, which lets the third instance register instead
  // of being removed as a duplicate.
  Controller::ResetInstance();
  EXPECT_EQ(Controller::Instance(), nullptr);
  auto& third = World().CreateGameObject("Third").AddComponent<Controller>();
  EXPECT_EQ(Controller::Instance(), &third);
  World().Destroy(third.GetGameObject());
  World().FlushDestroyed();
  EXPECT_EQ(Controller::Instance(), nullptr);
}

TEST_F(Registry, TimedCallbackRunsInALaterFrameAndDiesWithItsOwner) {
  auto& owner = World().CreateGameObject("Owner").AddComponent<Probe>();
  int immediate = 0;
  owner.InvokeCallback(0.0f, [&] { ++immediate; });
  EXPECT_EQ(immediate, 0) << "never inside the call";
  app.Run(1);
  EXPECT_EQ(immediate, 1);

  int delayed = 0;
  owner.InvokeCallback(0.5f, [&] { ++delayed; });
  // At 60 frames per second 0.5 s is 30 frames: still waiting after 29, called on the next.
  app.Run(29);
  EXPECT_EQ(delayed, 0);
  app.Run(1);
  EXPECT_EQ(delayed, 1);

  int dropped = 0;
  owner.InvokeCallback(0.1f, [&] { ++dropped; });
  // No frame runs between the two calls, so the wait is dropped by the deactivation itself and not
  // by a later update. The 30 frames that follow are far more than the 6 the delay needed.
  owner.GetGameObject().SetActive(false);
  owner.GetGameObject().SetActive(true);
  app.Run(30);
  EXPECT_EQ(dropped, 0) << "deactivation dropped the wait for good";

  // The owner is active again and can start a new wait; this time destruction has to end it.
  owner.InvokeCallback(0.1f, [&] { ++dropped; });
  World().Destroy(owner.GetGameObject());
  app.Run(30);
  EXPECT_EQ(dropped, 0);
}

TEST_F(Registry, TimedCallbackWaitsInGameTimeUnlessUnscaled) {
  auto& owner = World().CreateGameObject("Owner").AddComponent<Probe>();
  int scaled = 0;
  int unscaled = 0;
  owner.InvokeCallback(0.1f, [&] { ++scaled; });
  owner.InvokeCallback(
      0.1f, [&] { ++unscaled; }, true);
  // Both waits have already started, so the scale is seen to act on running waits too. Twelve
  // frames are 0.2 s of real time, twice the delay, but no game time.
  World().GetTime().SetTimeScale(0.0f);
  app.Run(12);
  EXPECT_EQ(scaled, 0);
  EXPECT_EQ(unscaled, 1);
  World().GetTime().SetTimeScale(1.0f);
  // Six frames would be just 0.1 s; the seventh leaves room for rounding in the summed frame
  // times.
  app.Run(7);
  EXPECT_EQ(scaled, 1);
}

TEST_F(Registry, QuitSkipsTheDestructionCleanUp) {
  int cleanups = 0;
  World().CreateGameObject("A").AddComponent<Cleaner>().count = &cleanups;
  engine::GameObject& inactive = World().CreateGameObject("B");
  inactive.AddComponent<Cleaner>().count = &cleanups;
  inactive.SetActive(false);
  auto& destroyed = World().CreateGameObject("C").AddComponent<Cleaner>();
  destroyed.count = &cleanups;
  World().Destroy(destroyed.GetGameObject());
  World().FlushDestroyed();
  // Only C has been counted. This shows that the hook does run on ordinary destruction, so the
  // unchanged count after Quit means something.
  EXPECT_EQ(cleanups, 1);
  World().Quit();
  EXPECT_EQ(cleanups, 1) << "neither the active nor the inactive component cleans up while quitting";
}

TEST_F(Registry, LevelAndCharacterRecords) {
  auto& data = World().CreateGameObject("Data").AddComponent<DataManager>();
  EXPECT_EQ(data.GetLevel(), 1);
  EXPECT_EQ(data.PrevLevel(), 1);
  EXPECT_EQ(ADataManager::GetInt("LEVEL", 0), 1) << "stored, never below 1";
  EXPECT_EQ(data.NextLevel(), 2);
  EXPECT_EQ(data.NextLevel(), 3);
  EXPECT_EQ(data.PrevLevel(), 2);
  // The raw store key is the record's name with a 1 added. Character keys put the number in
  // between: NUMCHARACTER, 5, 1.
  EXPECT_EQ(app.Store().GetInt("LEVEL1", 0), 2);
  // A damaged store's extremes: the level neither wraps round nor drops below 1.
  ADataManager::SetInt("LEVEL", std::numeric_limits<int>::max());
  EXPECT_EQ(data.NextLevel(), std::numeric_limits<int>::max());
  ADataManager::SetInt("LEVEL", std::numeric_limits<int>::min());
  EXPECT_EQ(data.PrevLevel(), 1);

  EXPECT_EQ(data.GetPseudo(), "Player");
  EXPECT_EQ(data.GetNumCharacter(), -1);
  // Reading the chosen character does not create this key; the unlock query on character 0 below
  // does.
  EXPECT_FALSE(app.Store().HasKey("NUMCHARACTER01"));
  EXPECT_TRUE(data.IsUnlockNumCharacter(0));
  EXPECT_EQ(app.Store().GetInt("NUMCHARACTER01", 0), 1) << "character 0 is written on every query";
  EXPECT_FALSE(data.IsUnlockNumCharacter(5));
  data.UnlockNumCharacter(5);
  EXPECT_TRUE(data.IsUnlockNumCharacter(5));
  EXPECT_EQ(app.Store().GetInt("NUMCHARACTER51", 0), 1);
}

TEST_F(Registry, ScreenScaleIsRelativeToTheReferenceResolution) {
  auto& probe = World().CreateGameObject("Probe").AddComponent<Probe>();
  // Half of 1248 by 2688 in both directions, hence a scale of 0.5 each.
  World().SetScreenSize({624, 1344});
  EXPECT_FLOAT_EQ(probe.ScreenScaleW(), 0.5f);
  EXPECT_FLOAT_EQ(probe.ScreenScaleH(), 0.5f);
}

}  // namespace
