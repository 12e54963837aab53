/*
 * Checks how ABTestingManager draws, stores and matches a player's sample, and how ADataManager
 * stores arrays. The fixture starts an app through ServicesTestWorld; Configure then sets groups,
 * version and a fixed draw and removes the sample drawn at start-up, so the next request draws
 * again. A sample reads as version, dash, group, with control placed ahead of the configured
 * groups. Stored entries outlive app.Restart(), which stands for a second launch.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/ABTestingManager.h"
#include "services/ADataManager.h"
#include "services/AnalyticsManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace {

using Brenvik::Toolvane::ABTestingManager;
using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::QXManager;
using servicestest::ServicesTestWorld;

// The shipped root before its first frame, with the groups and version a case needs; the draw is
// replaced so that each case picks its own number.
class ABTestingTest : public testing::Test {
 protected:
  void Configure(std::vector<std::string> samples, unsigned version, float draw) {
    root.qxConfig.ABSamples = std::move(samples);
    root.qxConfig.ABVersion = version;
    root.qxConfig.ABForcedSample.clear();
    // Captures the number by value, because the manager calls the source after Configure has
    // returned.
    ab.SetRandomSource([draw] { return draw; });
    // The settings panel's version label drew a sample with the shipped settings at start-up.
    ADataManager::DeleteKey("QX_PLAYER_SAMPLE");
    // Deleting the stored key is not the whole reset: the manager's own cache has to go too before
    // the new settings are used.
    ab.ClearCache();
  }

  ServicesTestWorld app;
  // Declared after app, since members are initialised in order and both references are taken from
  // its root.
  QXManager& root = *app.Root();
  ABTestingManager& ab = *root.abTestingManager;
};

TEST_F(ABTestingTest, GroupsShareEquallyAndTheDrawPicksByShare) {
  struct Case {
    float draw;
    std::string expected;
  };
  // Three groups get a third each: 0.33 is still below 1/3, 0.5 falls in the second share and 0.9
  // in the third. A draw of exactly 1.0 must land in the last group and not run past it.
  for (const Case& c : {Case{0.0f, "2-control"}, Case{0.33f, "2-control"}, Case{0.5f, "2-a"},
                        Case{0.9f, "2-b"}, Case{1.0f, "2-b"}}) {
    ADataManager::DeleteKey("QX_PLAYER_SAMPLE");
    // The blanks around b are trimmed, as the expected 2-b shows.
    Configure({"a", " b "}, 2, c.draw);
    EXPECT_EQ(ab.GetABSamples(), (std::vector<std::string>{"2-control", "2-a", "2-b"}));
    EXPECT_FLOAT_EQ(ab.GetABPercent(), 1.0f / 3.0f);
    ab.GenerateSample();
    EXPECT_EQ(ab.GetSample(), c.expected) << "draw " << c.draw;
  }
}

TEST_F(ABTestingTest, WithoutGroupsTheStoredSampleIsEmptyAndNoGroupMatches) {
  Configure({}, 1, 0.5f);
  EXPECT_EQ(ab.GetPlayerSample(), "");
  EXPECT_TRUE(ADataManager::HasKey("QX_PLAYER_SAMPLE")) << "the empty sample is stored";
  // Control exists only beside configured groups, so even that name does not match here.
  EXPECT_FALSE(ab.IsPlayerSample("control"));
  EXPECT_FLOAT_EQ(ab.GetABPercent(), 0.0f);
}

TEST_F(ABTestingTest, ASampleIsKeptAcrossLaunchesAndANewVersionStopsContainsMatching) {
  Configure({"a", "b"}, 1, 0.4f);
  EXPECT_EQ(ab.GetPlayerSample(), "1-a");
  EXPECT_TRUE(ab.IsPlayerSample("a"));
  EXPECT_TRUE(ab.IsPlayerSampleContains("a"));

  app.Restart();
  // The restart makes a new root, so the fixture's root and ab must not be used from here on.
  QXManager& next = *app.Root();
  next.qxConfig.ABSamples = {"a", "b"};
  next.qxConfig.ABVersion = 2;
  // A new draw of 0 would give 2-control, so 1-a can only come from the stored entry.
  next.abTestingManager->SetRandomSource([] { return 0.0f; });
  next.abTestingManager->ClearCache();
  EXPECT_EQ(next.abTestingManager->GetPlayerSample(), "1-a") << "kept, not drawn again";
  EXPECT_FALSE(next.abTestingManager->IsPlayerSampleContains("a")) << "the version prefix no longer matches";
  EXPECT_FALSE(next.abTestingManager->IsPlayerSample("a"));
}

TEST_F(ABTestingTest, AForcedGroupAppliesInTestBuildsOnlyAndIsNeverStored) {
  Configure({"a", "b"}, 1, 0.0f);
  // Comes after Configure, which clears the forced group. The draw picks control, so the forced b
  // is easy to tell from the stored sample.
  root.qxConfig.ABForcedSample = "b";
  const std::string sample = ab.GetPlayerSample();
  EXPECT_EQ(ab.GetSample(), "1-control") << "the stored sample is the drawn one";
  EXPECT_EQ(sample, QXManager::IsTestBuild() ? "1-b" : "1-control");
}

TEST_F(ABTestingTest, TheDebugLogNamesTheSampleAtTheFirstFrame) {
  // Control and a get half each, so 0.9 picks a.
  Configure({"a"}, 3, 0.9f);
  root.qxConfig.ABDebugLog = true;
  engine::LogCapture capture;
  app.Run(1);
  EXPECT_EQ(capture.Contains("[AB Testing] : 3-a"), true);
}

TEST(ABTesting, AFreshInstallStoresItsSampleAndReportsItInTheAnalyticsDocument) {
  ServicesTestWorld app;
  app.Run(1);
  EXPECT_TRUE(ADataManager::HasKey("QX_PLAYER_SAMPLE"));
  // No draw is fixed here, so the report is compared with the manager's answer and not with a set
  // name.
  EXPECT_EQ(app.Root()->analyticsManager->GetAppData().game_ab_testing,
            app.Root()->abTestingManager->GetPlayerSample());
}

TEST(KeyedStoreArrays, ArraysReadBackInOrderAndFallBackToTheDefault) {
  ServicesTestWorld app;
  ADataManager::SetArray<int>("SCORES", {3, 1, 2});
  ADataManager::SetArray<std::string>("NAMES", {"a", "b c", ""});
  EXPECT_EQ(ADataManager::GetArray<int>("SCORES", {}), (std::vector<int>{3, 1, 2}));
  EXPECT_EQ(ADataManager::GetArray<std::string>("NAMES", {}), (std::vector<std::string>{"a", "b c", ""}));
  EXPECT_EQ(ADataManager::GetString("SCORES", ""), "[3,1,2]") << "one JSON array in a string entry";
  EXPECT_EQ(ADataManager::GetArray<int>("MISSING", {7}), (std::vector<int>{7}));
  // A cut-off array must give the caller's default and a log line, not a partial result holding 1.
  ADataManager::SetString("BROKEN", "[1,");
  engine::LogCapture capture;
  EXPECT_EQ(ADataManager::GetArray<int>("BROKEN", {9}), (std::vector<int>{9}));
  EXPECT_TRUE(capture.Contains("not JSON"));
  app.Restart();
  EXPECT_EQ(ADataManager::GetArray<int>("SCORES", {}), (std::vector<int>{3, 1, 2}));
}

}  // namespace
