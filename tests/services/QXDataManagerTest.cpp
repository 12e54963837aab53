/*
 * Drives the data service of a freshly started services root and checks what it stores and what it
 * reports. Every test gets a world with its own data folder, so counters and sent flags start from
 * a new installation. Calls go in through the service, stored values are read or planted by key
 * underneath it, and reported events are read back from two record files, one for attribution and
 * one for analytics.
 */
#include <gtest/gtest.h>

#include "services/ADataManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/LocalMmpAdaptor.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::AnalyticsEventSink;
using Brenvik::Toolvane::LocalMmpAdaptor;
using Brenvik::Toolvane::QXDataManager;
using servicestest::CountOf;
using servicestest::ReadEvents;
using servicestest::ServicesTestWorld;

class DataService : public ::testing::Test {
 protected:
  // Looked up through the root at each call, because Restart() builds a new world and a new root;
  // a reference kept from before would dangle.
  QXDataManager& Data() { return *app.Root()->dataManager; }
  std::vector<std::string> Attribution() const {
    // The file is read anew at each call, so a test sees the events written so far. A file that
    // does not exist yet gives an empty list.
    return ReadEvents(app.DataDir() / LocalMmpAdaptor::kFileName);
  }
  std::vector<std::string> Analytics() const {
    return ReadEvents(app.DataDir() / AnalyticsEventSink::kFileName);
  }

  ServicesTestWorld app;
};

TEST_F(DataService, FreshInstallDefaults) {
  EXPECT_TRUE(Data().GetSoundEffect());
  EXPECT_TRUE(Data().GetSoundMusic());
  EXPECT_TRUE(Data().GetVibration());
  // The language service stores the device's language when it is created; without that value the data
  // service reads the default.
  EXPECT_TRUE(Data().HasLanguage());
  Brenvik::Toolvane::ADataManager::DeleteKey(QXDataManager::LANGUAGE);
  EXPECT_EQ(Data().GetLanguage(), "EN");
  EXPECT_FALSE(Data().HasLanguage());
  EXPECT_TRUE(Data().GetGdprAds());
  EXPECT_TRUE(Data().GetGdprAnalytics());
  // The sample is drawn at start-up (the shipped configuration runs no test, so it is empty).
  EXPECT_TRUE(Data().HasPlayerSample());
  EXPECT_EQ(Data().GetPlayerSample(), "");
  EXPECT_FALSE(Data().GetDebugWindowOpened());
}

TEST_F(DataService, ToggleStoresTheIntegerSwitch) {
  Data().ToggleSoundEffect();
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(app.Store().GetInt("SOUNDEFFECT1", -1), 0);
  EXPECT_FALSE(Data().GetSoundEffect());
  Data().ToggleSoundEffect();
  EXPECT_TRUE(Data().GetSoundEffect());
  // Anything but exactly 1 reads as off, and a toggle from there switches on.
  ADataManager::SetInt("VIBRATION", 7);
  EXPECT_FALSE(Data().GetVibration());
  Data().ToggleVibration();
  EXPECT_TRUE(Data().GetVibration());
}

TEST_F(DataService, InterstitialMilestonesAreSentOncePerInstallation) {
  // Fourteen calls pass the milestone at 10 and stop one short of the next at 15.
  for (int i = 1; i <= 14; ++i) Data().IncrementInterstitialsNb();
  EXPECT_EQ(CountOf(Attribution(), "10_interstitials_watched"), 1);
  EXPECT_EQ(CountOf(Analytics(), "qx_10_interstitials_watched"), 1);
  EXPECT_EQ(Attribution().size(), 1u) << "the 11th to 14th send nothing";

  Data().IncrementInterstitialsNb();
  EXPECT_EQ(CountOf(Attribution(), "15_interstitials_watched"), 1);
  EXPECT_TRUE(Data().IsMmpEventSent("15_interstitials_watched"));
  EXPECT_TRUE(app.Store().HasKey("MMP_EVENT_10_interstitials_watched1"));

  // A count that comes back to a milestone (another path reset it) finds the flag and stays quiet.
  ADataManager::SetInt("INTERSTITIALS_NB", 9);
  // Takes the planted 9 to 10 again.
  Data().IncrementInterstitialsNb();
  EXPECT_EQ(CountOf(Attribution(), "10_interstitials_watched"), 1);
}

TEST_F(DataService, RewardedMilestones) {
  // Counting from 1 to 7 crosses 2, 5 and 7; the comparison also fixes their order in the file.
  for (int i = 1; i <= 7; ++i) Data().IncrementRewardedsNb();
  EXPECT_EQ(Attribution(),
            (std::vector<std::string>{"2_rewardeds_watched", "5_rewardeds_watched", "7_rewardeds_watched"}));
}

TEST_F(DataService, LevelMilestoneOnlyOnAWinAndOnlyOnce) {
  Data().IncrementLevelPlayed(10, false);
  EXPECT_TRUE(Attribution().empty());
  EXPECT_EQ(Analytics(), std::vector<std::string>{"qx_level_finished"});

  Data().IncrementLevelPlayed(10, true);
  // The repeat finds level 10 already sent, and 11 is no milestone. With the lost game that makes
  // four finished levels but one level report.
  Data().IncrementLevelPlayed(10, true);
  Data().IncrementLevelPlayed(11, true);
  EXPECT_EQ(Attribution(), std::vector<std::string>{"10_level_reached"});
  EXPECT_EQ(CountOf(Analytics(), "qx_10_level_reached"), 1);
  EXPECT_EQ(CountOf(Analytics(), "qx_level_finished"), 4);
}

TEST_F(DataService, FirstLaunchTimeIsWrittenOnceAndKept) {
  ADataManager::SetInt("TIMESTAMP", 1000);
  // Start-up runs again on the same preferences file and must leave the planted 1000 alone.
  app.Restart();
  EXPECT_EQ(ADataManager::GetInt("TIMESTAMP", 0), 1000);
  EXPECT_EQ(Data().GetDiffTimestamp(), QXDataManager::GetTimestamp() - 1000);
}

}  // namespace
