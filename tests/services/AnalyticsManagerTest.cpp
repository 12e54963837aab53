#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/AnalyticsManager.h"
#include "services/QXConfig.h"
#include "tests/services/GameServicesWorld.h"

namespace {

using Brenvik::Toolvane::AnalyticsManager;
using Brenvik::Toolvane::SessionData;
using nlohmann::ordered_json;
using servicestest::GameServicesWorld;

// A power of two, so frame and game times add up exactly and milliseconds show their truncation.
constexpr float kFrame = 1.0f / 64.0f;

// The documents the request layer posted while `capture` lived, read back from its request log lines.
std::vector<ordered_json> Posted(const engine::LogCapture& capture) {
  const std::string marker = "[Toolvane - Request][POST] ";
  std::vector<ordered_json> documents;
  for (const engine::LogLine& line : capture.Lines()) {
    if (line.message.rfind(marker, 0) != 0) continue;
    const auto body = line.message.find(" = ");
    if (body != std::string::npos) documents.push_back(ordered_json::parse(line.message.substr(body + 3)));
  }
  return documents;
}

// The services with request lines on, so each posted document shows in the log. One world at a time:
// the services root is a single instance.
class AnalyticsManagerTest : public testing::Test {
 protected:
  AnalyticsManagerTest() {
    app.Root().qxConfig.activeLogs = Brenvik::Toolvane::QXConfig::LOG_REQUESTS;
    analytics.SetClock([this] { return now; });
  }

  GameServicesWorld app;
  AnalyticsManager& analytics = app.Analytics();
  std::chrono::system_clock::time_point now{std::chrono::seconds(1'700'000'000)};
};

// Started: the first session is open.
class AnalyticsStartedTest : public AnalyticsManagerTest {
 protected:
  AnalyticsStartedTest() { app.Step(kFrame); }
};

}  // namespace

TEST_F(AnalyticsStartedTest, ALostAndAWonGameGiveTwoRecordsAndTheirCounters) {
  app.Root().OnGameStarted(3);
  app.Run(3, kFrame);  // 46.875 ms, truncated
  app.Root().OnGameFinished(false, 12.5f);
  app.Root().OnGameStarted(4);
  app.Run(32, kFrame);
  app.Root().OnGameFinished(true, 0.0f);

  const SessionData& session = analytics.GetSession();
  ASSERT_EQ(session.games.size(), 2u);
  EXPECT_EQ(session.games[0].ToJson(),
            ordered_json::parse(R"({"level":3,"score":12.5,"status":"LOSE","playtime":46})"));
  EXPECT_EQ(session.games[1].ToJson(),
            ordered_json::parse(R"({"level":4,"score":0.0,"status":"WIN","playtime":500})"));
  EXPECT_EQ(session.nb_start, 0);
  EXPECT_EQ(session.nb_win, 1);
  EXPECT_EQ(session.nb_lose, 1);

  app.Root().OnGameFinished(true, 0.0f);
  analytics.OnGameFinished(true, 0.0f);  // past the root's guard: still nothing open
  EXPECT_EQ(analytics.GetSession().nb_win, 1);
}

TEST_F(AnalyticsStartedTest, ASecondStartClosesThePlaytimeOfTheFirstAndLeavesItStarted) {
  analytics.OnGameStarted(5);
  app.Run(16, kFrame);
  analytics.OnGameStarted(6);
  const SessionData& session = analytics.GetSession();
  ASSERT_EQ(session.games.size(), 2u);
  EXPECT_EQ(session.games[0].status, "START");
  EXPECT_EQ(session.games[0].playtime, 250);
  EXPECT_EQ(session.nb_start, 2);
}

TEST_F(AnalyticsStartedTest, AGameRunningWhenTheAppGoesToTheBackgroundIsPostedAsStarted) {
  engine::LogCapture capture;
  app.Root().OnGameStarted(2);
  app.Run(64, kFrame);
  app.World().SetPaused(true);

  const auto posted = Posted(capture);
  ASSERT_EQ(posted.size(), 1u);
  const ordered_json& session = posted[0]["session"];
  ASSERT_EQ(session["games"].size(), 1u);
  EXPECT_EQ(session["games"][0]["status"], "START");
  EXPECT_EQ(session["games"][0]["playtime"], 1000);
  EXPECT_EQ(session["nb_start"], 1);
  EXPECT_EQ(session["playtime"], 1000);
  EXPECT_TRUE(
      capture.Contains("[Toolvane - Request][POST] " + app.Requests().GetUrlEmpty("analytics/session")));
  EXPECT_FALSE(analytics.HasSession());

  app.World().SetPaused(false);
  EXPECT_TRUE(analytics.GetSession().games.empty());
  EXPECT_NE(analytics.GetSession().key, session["key"].get<std::string>()) << "a new session";
  app.Root().OnGameFinished(true, 0.0f);
  EXPECT_TRUE(analytics.GetSession().games.empty());
  EXPECT_EQ(analytics.GetSession().nb_win, 0);
}

// Two ways a driver delivers the first frame after coming back: carrying the whole time away (a real
// clock), or as one ordinary step (a fixed-step driver). Neither may change the figures.
class AnalyticsResumeTest : public AnalyticsManagerTest, public testing::WithParamInterface<float> {};

TEST_P(AnalyticsResumeTest, ABackgroundPauseDoesNotLowerTheNextSessionsFrameRate) {
  engine::LogCapture capture;
  app.Run(1 + 10 + 64, kFrame);  // start-up, loading frames, then one second at 64 fps
  app.World().SetPaused(true);
  now += std::chrono::seconds(30);
  app.World().SetPaused(false);
  app.Step(GetParam());
  app.Run(64, kFrame);
  app.World().SetPaused(true);

  const auto posted = Posted(capture);
  ASSERT_EQ(posted.size(), 2u);
  for (const ordered_json& document : posted) {
    EXPECT_EQ(document["session"]["fps"], 64);
    EXPECT_EQ(document["session"]["fps_no_ads"], 64);
  }
  EXPECT_EQ(posted[1]["session"]["time_no_ads"], 2) << "figures run from app start";
}

// The first frame after coming back either carries the whole time away (a driver on a real clock) or is
// one ordinary step (a fixed-step driver).
INSTANTIATE_TEST_SUITE_P(FirstFrameAfterResuming, AnalyticsResumeTest,
                         testing::Values(30.0f + kFrame, kFrame));

TEST_F(AnalyticsManagerTest, FrameFiguresLeaveOutTheLoadingFramesAndRoundHalvesToEven) {
  engine::LogCapture capture;
  app.Run(10, 0.25f);  // loading: 2.5 s
  app.Run(14, 0.25f);  // no ad: 3.5 s
  analytics.SetFullScreenAdVisible(true);
  app.Run(6, 0.25f);  // ad on screen: 1.5 s
  app.World().SetPaused(true);

  const auto posted = Posted(capture);
  ASSERT_EQ(posted.size(), 1u);
  const ordered_json& session = posted[0]["session"];
  EXPECT_EQ(session["time_load"], 2);
  EXPECT_EQ(session["time_no_ads"], 4);
  EXPECT_EQ(session["time_ads"], 2);
  EXPECT_EQ(session["fps_no_ads"], 4);
  EXPECT_EQ(session["fps_ads"], 4);
  EXPECT_EQ(session["fps"], 4);
}

TEST_F(AnalyticsStartedTest, EventCountersAdHooksAndCustomEventBounds) {
  engine::LogCapture capture;
  analytics.InterstitialShow();
  analytics.InterstitialShow();
  analytics.RewardedClick();
  analytics.BannerShow();
  analytics.AddEvent("level_up", 3);
  analytics.AddCustomEvent(0, 1);
  analytics.AddCustomEvent(63, 2);
  for (const int outside : {-1, 64}) analytics.AddCustomEvent(outside, 1);

  EXPECT_EQ(analytics.GetSession().events,
            ordered_json::parse(R"({"interstitial_show":2,"rewarded_click":1,"banner_show":1,"level_up":3,
                                    "custom_event_0":1,"custom_event_63":2})"));
  EXPECT_EQ(capture.Count("[Analytics Manager] The custom event ID  you are trying to send is out of bounds. "
                          "Please have it between 0 and 63 included"),
            2);
}

TEST_F(AnalyticsStartedTest, RequestLinesAppearOnlyUnderTheRequestsLogFlag) {
  app.Root().qxConfig.activeLogs = Brenvik::Toolvane::QXConfig::LOG_RESOURCES;
  engine::LogCapture capture;
  app.World().SetPaused(true);
  EXPECT_FALSE(capture.Contains("[Toolvane - Request]"));
  EXPECT_EQ(app.Http().PendingCount(), 1) << "the session went out all the same";
}

// A long pause in the background: 10 s in front, 100 s away (the driver keeps stepping, as the desktop
// loop does while the window is hidden), 10 s more. The second session covers only the 10 s after the
// resume, and no banner refreshed or paid while the app was away.
TEST_F(AnalyticsManagerTest, TheBackgroundCountsNoPlaytimeAndRunsNoAdActivity) {
  engine::LogCapture capture;
  app.Run(10 * 64, kFrame);
  const auto firstBanners = app.Analytics().GetSession().ads_banner.size();
  app.World().SetPaused(true);
  now += std::chrono::seconds(100);
  app.Run(100 * 64, kFrame);
  app.World().SetPaused(false);
  app.Run(10 * 64, kFrame);
  app.World().SetPaused(true);

  const auto posted = Posted(capture);
  ASSERT_EQ(posted.size(), 2u);
  EXPECT_GE(firstBanners, 1u) << "the banner showed and paid in front";
  const ordered_json& second = posted[1]["session"];
  EXPECT_NEAR(second["playtime"].get<double>(), 10'000.0, 20.0);
  EXPECT_EQ(second["ads_banner"].size(), 0u) << "the banner's 30 s refresh is not due 10 s after the resume";
  EXPECT_FALSE(second["events"].contains("banner_show"));
  EXPECT_EQ(second["fps_no_ads"], 64) << "the time away is not a slow frame";
}
