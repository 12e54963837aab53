/*
 * Starts the services root as an app launch would and checks its life cycle: how it is filled from
 * its template, that there is one root at a time, how launches and games are counted, and what
 * happens when content or the data folder is unusable. Each test builds its own world on a new
 * temporary folder and runs frames by hand, because some work happens at start-up and some waits
 * for the first frame. Results are read from the root's services, the log and the event record
 * files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "services/ADataManager.h"
#include "services/AResourcesManager.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/GdprManager.h"
#include "services/I18nManager.h"
#include "services/LocalMmpAdaptor.h"
#include "services/MmpManager.h"
#include "services/NoInternetManager.h"
#include "services/PushNotificationManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/SettingManager.h"
#include "services/SocialManager.h"
#include "tests/services/ServicesTestWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::AnalyticsEventSink;
using Brenvik::Toolvane::LocalMmpAdaptor;
using Brenvik::Toolvane::QXManager;
using servicestest::CountOf;
using servicestest::ReadEvents;
using servicestest::ServicesTestWorld;

TEST(ServicesRoot, TheShippedTemplateFillsEveryServiceItCarries) {
  // Capturing begins before the world is built, because the root logs its initialisation inside
  // that constructor.
  engine::LogCapture capture;
  ServicesTestWorld app;
  QXManager* root = app.Root();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root, QXManager::instance());
  EXPECT_TRUE(root->dataManager);
  EXPECT_TRUE(root->mmpManager);
  EXPECT_TRUE(root->analyticsSdk);
  ASSERT_EQ(root->mmpManager->Adaptors().size(), 1u);
  EXPECT_TRUE(root->soundManager);
  EXPECT_TRUE(root->analyticsManager);
  EXPECT_TRUE(root->requestManager);
  EXPECT_TRUE(root->vibrationManager);
  EXPECT_TRUE(root->abTestingManager);
  // Each slot is cast to bool so that handles of different types fit into one list.
  for (const bool filled : {static_cast<bool>(root->i18nManager), static_cast<bool>(root->settingManager),
                            static_cast<bool>(root->gdprManager), static_cast<bool>(root->noInternetManager),
                            static_cast<bool>(root->pushNotificationManager),
                            static_cast<bool>(root->socialManager), static_cast<bool>(root->adsManager)})
    EXPECT_TRUE(filled) << "every slot of the root is filled by the shipped template";
  EXPECT_EQ(capture.Count("[Toolvane] QXManager : Initialize !"), 1);
  EXPECT_FALSE(capture.Contains("[Toolvane][CONFIG]")) << "the configuration asset is found";
  EXPECT_EQ(root->qxConfig.gameQxId, "CLADEWORKS");
  EXPECT_EQ(root->qxConfig.InterstitialInterval, 20.0f);
  EXPECT_EQ(Brenvik::Toolvane::QXConfig::VERSION, "2.6.0");
  EXPECT_FALSE(root->qxConfig.deviceKey().empty());
  // Survives scene changes.
  EXPECT_TRUE(
      app.World().LoadScene(engine::SceneAsset{"", "Empty", {{"objects", nlohmann::ordered_json::array()}}}));
  // The scene loaded above holds no objects, so a root found now can only be the one from before.
  EXPECT_EQ(QXManager::instance(), root);
}

TEST(ServicesRoot, ASecondRootDestroysItselfBeforeItsServicesRegister) {
  ServicesTestWorld app;
  QXManager* first = app.Root();
  // Kept as a plain pointer to show afterwards that the second root did not put its own data
  // service in this slot.
  auto* firstData = first->dataManager.Get();
  const auto prefab = Brenvik::Toolvane::AResourcesManager::Load<engine::Prefab>("QXManager");
  ASSERT_TRUE(prefab);
  engine::GameObject* second = app.World().Instantiate(*prefab);
  ASSERT_NE(second, nullptr);
  // The duplicate is already inactive when Instantiate returns; the flush below then removes what
  // was marked for destruction.
  EXPECT_FALSE(second->ActiveSelf());
  app.World().FlushDestroyed();
  EXPECT_EQ(QXManager::instance(), first);
  EXPECT_EQ(first->dataManager.Get(), firstData);
}

TEST(ServicesRoot, LaunchesAreCountedAtTheFirstFrame) {
  ServicesTestWorld app;
  // Building the root does not count a launch; the first frame does.
  EXPECT_EQ(app.Root()->GetPlayerLaunchCount(), 0);
  app.Run(1);
  EXPECT_TRUE(app.Root()->IsFirstTimeAppLaunched());
  app.Restart();
  app.Run(2);
  // One launch before the restart and one after it. The second launch ran two frames and still
  // counted once.
  EXPECT_EQ(app.Root()->GetPlayerLaunchCount(), 2);
}

TEST(ServicesRoot, TheTwentiethLaunchIsReportedOnceAttributionIsReady) {
  // The neighbours 19 and 21 show that the report depends on the exact count, not on reaching at
  // least 20.
  for (const int launch : {19, 20, 21}) {
    ServicesTestWorld app;
    // Planted one lower, because the first frame adds the current launch: 19 is stored for launch
    // 20.
    ADataManager::SetInt("QX_PLAYER_LAUNCH_COUNT", launch - 1);
    app.Run(1);
    ASSERT_EQ(app.Root()->GetPlayerLaunchCount(), launch);
    const auto file = app.DataDir() / LocalMmpAdaptor::kFileName;
    EXPECT_EQ(CountOf(ReadEvents(file), "20_game_launch"), 0)
        << "nothing before the attribution SDKs are ready";
    // Makes attribution ready after the launch was counted; the pending report goes out in the
    // frame that follows.
    app.Root()->mmpManager->Init();
    app.Run(1);
    EXPECT_EQ(CountOf(ReadEvents(file), "20_game_launch"), launch == 20 ? 1 : 0) << "launch " << launch;
  }
}

TEST(ServicesRoot, GameStartAndEndAreGuarded) {
  ServicesTestWorld app;
  QXManager& root = *app.Root();
  root.OnGameFinished(true, 0.0f);  // no game running: nothing
  EXPECT_EQ(root.dataManager->GetPlayerGameCount(), 0);

  root.OnGameStarted(5);
  // A second start while a game is running changes nothing, just as the second finish below finds
  // no game to end. The pair of doubled calls therefore counts as one game.
  root.OnGameStarted(5);
  EXPECT_TRUE(root.HasGameStarted());
  EXPECT_EQ(root.currentLevel(), 5);
  root.OnGameFinished(true, 0.0f);
  root.OnGameFinished(true, 0.0f);
  EXPECT_FALSE(root.HasGameStarted());
  EXPECT_EQ(root.dataManager->GetPlayerGameCount(), 1);

  const auto analytics = ReadEvents(app.DataDir() / AnalyticsEventSink::kFileName);
  EXPECT_EQ(CountOf(analytics, "qx_level_finished"), 1);
  // The level given at the start is the one reported at the end, here a win on level 5.
  EXPECT_EQ(CountOf(analytics, "qx_5_level_reached"), 1);
}

// The shipped asset already has the flags at 0, so the check runs on a configuration that sets them: a
// release build must clear them, a test build keeps what the asset says.
TEST(ServicesRoot, ReleaseBuildsSilenceTheDebugLogs) {
  // Declared before the world, so the folder is still there while the services run and is removed
  // after them.
  testsupport::TempFolder content;
  std::filesystem::copy_file(std::filesystem::path(CLADEWORKS_CONTENT_DIR) / "QXManager.prefab",
                             content.Path() / "QXManager.prefab");
  auto config = nlohmann::ordered_json::parse(
      std::ifstream(std::filesystem::path(CLADEWORKS_CONTENT_DIR) / "QXConfigData.json"));
  // Both values differ from what a release build must end with, so a check that passes shows they
  // were really cleared.
  config["activeLogs"] = 7;
  config["ABDebugLog"] = true;
  // The unnamed stream closes at the end of this statement, so the file is complete before the
  // root reads it.
  std::ofstream(content.Path() / "QXConfigData.json") << config.dump();
  servicestest::WorldSetup setup;
  setup.contentRoot = content.Path();
  ServicesTestWorld app(setup);
  ASSERT_NE(app.Root(), nullptr);

  EXPECT_EQ(app.Root()->qxConfig.activeLogs, QXManager::IsTestBuild() ? 7 : 0);
  EXPECT_EQ(app.Root()->qxConfig.ABDebugLog, QXManager::IsTestBuild());
}

TEST(ServicesRoot, AnUnwritableDataFolderOnlyCostsTheRecords) {
  ServicesTestWorld app;
  // An ordinary file stands where a folder is expected, so no record file can be created beneath
  // it.
  const auto blocker = app.DataDir() / "not-a-folder";
  std::ofstream(blocker) << "x";
  engine::LogCapture capture;
  app.Root()->SetDataDirectory(blocker);
  app.Root()->dataManager->IncrementLevelPlayed(3, true);
  app.Root()->dataManager->IncrementLevelPlayed(5, true);
  EXPECT_EQ(capture.Count("cannot write the event record file"), 2) << "one line per file, not per event";
  // The sent flag lives in the preferences, not in the record file, so it is set even though the
  // record was lost.
  EXPECT_TRUE(app.Root()->dataManager->IsMmpEventSent("5_level_reached"));
  // Events are counted whether or not their record could be written.
  EXPECT_EQ(app.Root()->analyticsSdk->EventCount(), 4);
}

TEST(ServicesRoot, AMissingTemplateIsReportedNotFatal) {
  servicestest::WorldSetup setup;
  // The test assets hold no root template, so start-up has nothing to instantiate.
  setup.contentRoot = std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "services";
  engine::LogCapture capture;
  ServicesTestWorld app(setup);
  EXPECT_EQ(app.Root(), nullptr);
  EXPECT_TRUE(capture.Contains("the services root template 'QXManager' is missing"));
  // The world must still run its frames without a root; getting through them is the check.
  app.Run(2);
}

}  // namespace
