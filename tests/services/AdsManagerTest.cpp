/*
 * Drives the ads manager through the house ad network on an app world that is stepped by hand.
 * Each test builds its own world, runs frames until both full-screen formats hold an ad, asks for
 * a show, then moves time or closes the ad and checks callbacks, time scale, counters and stored
 * revenue. The first interstitial call of a launch is refused, so tests spend one call before the
 * show they are about. A refused ask still runs its callback at once, while an accepted one runs
 * it when the ad closes or fails to display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/ui/UiImage.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/SoundManager.h"
#include "tests/services/AdsTestWorld.h"

namespace {

using adstest::AdFormat;
using adstest::AdsManager;
using adstest::AdsTestWorld;
using adstest::HouseAdNetwork;
using adstest::QXManager;
using Brenvik::Toolvane::BooleanOverride;

// Revenues below are multiples of this, so the tests hold whatever its value: 0.4 + 0.7 = 1.1 goes
// over it, 0.3 + 0.3 = 0.6 stays under.
constexpr double kThreshold = AdsManager::TOO_SMALL_REVENUE;

// The test world sets the interval to 0, so the gate alone can refuse the first call here.
TEST(AdsManager, FirstInterstitialOnlyOpensTheGateAndTheSecondFreezesTheGameUntilClosed) {
  AdsTestWorld app;
  ASSERT_TRUE(app.RunUntilLoaded());
  AdsManager& ads = app.Ads();
  int calls = 0;
  auto action = [&calls] { ++calls; };

  EXPECT_FALSE(ads.ShowInterstitial(action)) << "the first call of a run never shows";
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(app.Network().Overlay());

  // A scale other than 1 tells giving back the earlier value apart from a plain reset to 1.
  app.Time().SetTimeScale(0.5f);
  EXPECT_TRUE(ads.ShowInterstitial(action));
  EXPECT_EQ(calls, 1) << "the callback waits for the ad to close";
  ASSERT_TRUE(app.Network().Overlay());
  EXPECT_TRUE(ads.interstitialVisible());
  EXPECT_EQ(app.Time().TimeScale(), 0.0f);
  EXPECT_FALSE(ads.iInterstitial->GetGameObject().ActiveSelf()) << "no cover without a delay";

  // Frozen: game time stands still while real time, and the ad's count-down, run on.
  const double game = app.Time().GameTime();
  const double real = app.Time().UnscaledTime();
  // 30 frames, which leaves the ad halfway through its 1 s close delay for the press below.
  app.RunSeconds(0.5f);
  EXPECT_EQ(app.Time().GameTime(), game);
  EXPECT_NEAR(app.Time().UnscaledTime() - real, 0.5, 1e-3);

  // Before closing is allowed there is no close button: a press there lands on the ad itself.
  engine::Button& close = *app.Network().Overlay()->CloseButton();
  EXPECT_FALSE(close.GetGameObject().ActiveSelf());
  EXPECT_TRUE(app.Tap(close));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(app.SessionEvent("interstitial_click"), 1);

  // 0.5 s + 0.6 s = 1.1 s of real time, just past the 1 s after which the close button works.
  app.RunSeconds(0.6f);
  EXPECT_TRUE(app.TapClose());
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
  EXPECT_EQ(app.Time().TimeScale(), 0.5f) << "the scale from before the ad comes back";
  // Game time can only pass the frozen value once a frame has run at the restored scale.
  app.Run(1);
  EXPECT_FALSE(app.Network().Overlay());
  EXPECT_GT(app.Time().GameTime(), game);
  EXPECT_EQ(app.Root().dataManager->GetInterstitialsNb(), 1);
  EXPECT_EQ(app.SessionEvent("interstitial_show"), 1);
  EXPECT_TRUE(app.Network().IsLoading(AdFormat::Interstitial)) << "the next ad loads after each show";
}

TEST(AdsManager, ForceSkipsOnlyTheIntervalWhichCountsDownInRealTime) {
  AdsTestWorld app;
  ASSERT_TRUE(app.RunUntilLoaded());
  AdsManager& ads = app.Ads();
  ads.delayInterstitialOverride = 20.0f;
  // Restarts the count-down after the override is set; the world was launched with an interval of
  // 0.
  ads.ResetInterstitialDelay();
  int calls = 0;
  auto action = [&calls] { ++calls; };

  // The second argument is the wait before the ad opens, with -1 opening it at once; the third is
  // force.
  EXPECT_FALSE(ads.ShowInterstitial(action, -1.0f, true)) << "force does not open the gate";
  EXPECT_TRUE(ads.ShowInterstitial(action, -1.0f, true)) << "force skips the 20 s interval";
  // Closes from the network side with no frame run, so the 1 s close delay of the button plays no
  // part.
  EXPECT_TRUE(app.Network().CloseFullScreenAd());
  EXPECT_EQ(calls, 2);
  EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.0f) << "the interval restarts after every interstitial";
  // The next load takes 0.5 s and no frame has run since the close, so there is no ad to show. The
  // callback still runs, which makes the count 3.
  EXPECT_FALSE(ads.ShowInterstitial(action, -1.0f, true)) << "force does not skip readiness";
  EXPECT_EQ(calls, 3);

  // A rewarded ad kept open for 3 s of real time, the game frozen all along, with no interval restart.
  app.RunSeconds(0.6f);
  // Without this the configuration would restart the interval when the rewarded ad closes, and the
  // count-down of about 19.4 s to about 16.4 s would be hidden by a jump back to 20 s.
  ads.rewardedResetDelayOverride = BooleanOverride::False;
  ASSERT_TRUE(ads.ShowRewarded([](bool) {}));
  const float before = ads.delayInterstitial();
  app.RunSeconds(3.0f);
  app.Network().CloseFullScreenAd();
  EXPECT_NEAR(ads.delayInterstitial(), before - 3.0f, 0.05f);

  // The 0.6 s run above gave the interstitial time to load again, so the interval is what refuses
  // this call, and force alone makes the next one pass.
  EXPECT_FALSE(ads.ShowInterstitial(action)) << "within the interval";
  EXPECT_EQ(calls, 4);
  EXPECT_FALSE(app.Network().Overlay());
  EXPECT_TRUE(ads.ShowInterstitial(action, -1.0f, true));
  EXPECT_TRUE(app.Network().Overlay());
}

TEST(AdsManager, DelayedInterstitialShowsTheCoverUntilTheAdOpensInGameTime) {
  AdsTestWorld app;
  ASSERT_TRUE(app.RunUntilLoaded());
  AdsManager& ads = app.Ads();
  int calls = 0;
  int others = 0;
  ads.ShowInterstitial();
  // True means the show was accepted, though the ad itself opens only 1 s later.
  ASSERT_TRUE(ads.ShowInterstitial([&calls] { ++calls; }, 1.0f));
  EXPECT_TRUE(ads.iInterstitial->GetGameObject().ActiveSelf());
  // The ad is still loaded while the show waits; another ask must not take over the pending callback.
  EXPECT_FALSE(ads.ShowInterstitial([&others] { ++others; }));
  EXPECT_EQ(others, 1);
  // 0.9 s is short of the 1 s wait and the further 0.2 s crosses it, which pins the opening
  // between the two checks.
  app.RunSeconds(0.9f);
  EXPECT_FALSE(app.Network().Overlay());
  app.RunSeconds(0.2f);
  ASSERT_TRUE(app.Network().Overlay());
  // The ad has been open for about 0.1 s, so one more second takes it past its close delay.
  app.RunSeconds(1.0f);
  EXPECT_TRUE(app.TapClose());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(others, 1);
  EXPECT_FALSE(ads.iInterstitial->GetGameObject().ActiveSelf());
}

TEST(AdsManager, RewardedAdRewardsOnlyWhenWatchedToTheEnd) {
  AdsTestWorld app;
  ASSERT_TRUE(app.RunUntilLoaded());
  AdsManager& ads = app.Ads();
  ads.delayInterstitialOverride = 20.0f;  // the configuration restarts the interval after rewarded ads
  std::vector<bool> results;
  std::vector<bool> refused;

  ASSERT_TRUE(ads.ShowRewarded([&results](bool earned) { results.push_back(earned); }));
  EXPECT_EQ(app.Time().TimeScale(), 0.0f);
  // A second ask while one is on screen is refused at once and must not take the pending one's place.
  EXPECT_FALSE(ads.ShowRewarded([&refused](bool earned) { refused.push_back(earned); }));
  EXPECT_EQ(refused, std::vector<bool>{false});
  // Past the 0.5 s close delay but well short of the 3 s that earn the reward.
  app.RunSeconds(0.6f);
  EXPECT_TRUE(app.TapClose()) << "closable early";
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(app.Time().TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(ads.delayInterstitial(), 20.0f);

  // Leaves time for the next rewarded ad, which takes 0.5 s to load.
  app.RunSeconds(0.6f);
  ASSERT_TRUE(ads.ShowRewarded([&results](bool earned) { results.push_back(earned); }));
  app.RunSeconds(3.1f);
  EXPECT_TRUE(app.Network().Overlay()->Completed());
  EXPECT_TRUE(app.TapClose());
  EXPECT_EQ(results, (std::vector<bool>{false, true}));
  EXPECT_EQ(refused.size(), 1u);
  // Both shown ads count, the one closed early included; the refused ask does not.
  EXPECT_EQ(app.Root().dataManager->GetRewardedsNb(), 2);
  EXPECT_EQ(app.SessionEvent("rewarded_show"), 2);
}

TEST(AdsManager, DisplayFailureStillCallsBackAndGivesBackTimeAndMusic) {
  AdsTestWorld app;
  ASSERT_TRUE(app.RunUntilLoaded());
  AdsManager& ads = app.Ads();
  Brenvik::Toolvane::SoundManager& sound = *app.Root().soundManager;
  sound.PlayMusic("Lab");
  ASSERT_NE(sound.GetMusicAudiosource(), nullptr);
  ads.ShowInterstitial();
  app.Time().SetTimeScale(0.5f);

  int calls = 0;
  // Arms one failure only, so the shows at the end of the test go through.
  app.Network().FailNextDisplay(AdFormat::Interstitial);
  // The ask is accepted and the music paused before the failure is known; the failure arrives in
  // the frames run below and has to undo both the pause and the freeze.
  ASSERT_TRUE(ads.ShowInterstitial([&calls] { ++calls; }));
  EXPECT_TRUE(sound.GetMusicAudiosource()->IsPaused());
  app.Run(2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(app.Time().TimeScale(), 0.5f);
  EXPECT_FALSE(ads.IsInterstitialOrRewardedVisible());
  EXPECT_FALSE(sound.GetMusicAudiosource()->IsPaused());
  EXPECT_TRUE(app.Network().IsLoading(AdFormat::Interstitial)) << "a new load starts at once";

  std::vector<bool> results;
  app.Network().FailNextDisplay(AdFormat::Rewarded);
  ASSERT_TRUE(ads.ShowRewarded([&results](bool earned) { results.push_back(earned); }));
  app.Run(2);
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_EQ(app.Time().TimeScale(), 0.5f);
  EXPECT_FALSE(sound.GetMusicAudiosource()->IsPaused());

  // Nothing is left pending: the next ads show and call back as usual.
  ASSERT_TRUE(app.RunUntilLoaded());
  // Closed straight after opening, so this one is unearned too and adds a second false.
  EXPECT_TRUE(ads.ShowRewarded([&results](bool earned) { results.push_back(earned); }));
  app.Network().CloseFullScreenAd();
  EXPECT_EQ(results, (std::vector<bool>{false, false}));
  EXPECT_TRUE(ads.ShowInterstitial([&calls] { ++calls; }));
  app.Network().CloseFullScreenAd();
  EXPECT_EQ(calls, 2);
}

TEST(AdsManager, LoadFailuresAreRetriedTwoGameSecondsLater) {
  AdsTestWorld app;
  // Set before any frame has run, so that the very first load is among the two that fail.
  app.Network().FailNextLoads(AdFormat::Interstitial, 2);
  ASSERT_TRUE(app.RunUntilLoaded(60 * 10));
  // Load, fail, 2 s, load, fail, 2 s, load: three requests, the last one filled.
  EXPECT_EQ(app.Network().LoadRequests(AdFormat::Interstitial), 3);
  // The bound is 5.65 s: three loads take 1.5 s and the two waits 4 s, so retrying without the
  // waits would fall far short of it.
  EXPECT_GT(app.Time().GameTime(), 0.2 + 3 * 0.5 + 2 * 2.0 - 0.05);
}

TEST(AdsManager, SmallRevenuesArePooledAcrossLaunchesUntilWorthOneImpression) {
  AdsTestWorld app;
  // Pools are kept by format, network and country, so amounts add up only when all three match.
  const std::string key = "INTER" + app.Network().settings.networkName + app.Network().settings.countryCode;
  app.Network().settings.interstitialRevenue = 0.4 * kThreshold;
  ASSERT_TRUE(app.RunUntilLoaded());
  app.Ads().ShowInterstitial();
  ASSERT_TRUE(app.Ads().ShowInterstitial());
  app.Network().CloseFullScreenAd();
  EXPECT_TRUE(app.Impressions("INTER").empty());
  ASSERT_EQ(app.Ads().TooSmallRevenues().count(key), 1u);
  EXPECT_DOUBLE_EQ(app.Ads().TooSmallRevenues().at(key), 0.4 * kThreshold);
  EXPECT_EQ(app.Root().analyticsManager->GetSession().ads_interstitial.size(), 1u)
      << "every paid impression goes into the session, pooled or not";

  // Destroys the world and launches a new one on the same folder. The network settings start
  // afresh, so the revenue is set again, and references taken earlier would dangle, which is why
  // the test goes through app.Ads() and app.Network() each time.
  app.Restart();
  app.Network().settings.interstitialRevenue = 0.7 * kThreshold;
  ASSERT_TRUE(app.RunUntilLoaded());
  EXPECT_DOUBLE_EQ(app.Ads().TooSmallRevenues().at(key), 0.4 * kThreshold) << "kept across the launch";
  // The gate is closed again after a launch, so another call is spent on it.
  app.Ads().ShowInterstitial();
  ASSERT_TRUE(app.Ads().ShowInterstitial());
  app.Network().CloseFullScreenAd();

  const auto impressions = app.Impressions("INTER");
  ASSERT_EQ(impressions.size(), 1u);
  const nlohmann::ordered_json& params = impressions[0]["params"];
  std::vector<std::string> names;
  // The JSON type keeps insertion order, so this checks the order of the parameters as well as
  // their names.
  for (const auto& [name, value] : params.items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name", "ad_format", "value",
                                             "currency"}));
  EXPECT_EQ(params["ad_platform"], "AppLovin");
  EXPECT_EQ(params["ad_source"], app.Network().settings.networkName);
  EXPECT_EQ(params["ad_unit_name"], app.Root().qxConfig.AndroidInterstitial);
  // The whole pooled sum is reported, 0.4 + 0.7 = 1.1 thresholds, and the key is then removed, not
  // left with a remainder.
  EXPECT_NEAR(params["value"].get<double>(), 1.1 * kThreshold, 1e-12);
  EXPECT_EQ(params["currency"], "USD");
  EXPECT_EQ(app.Ads().TooSmallRevenues().count(key), 0u);

  // A network that does not know the revenue (-1) neither reports it nor eats into the pool.
  app.Network().settings.interstitialRevenue = -1.0;
  // Waits for the next ad; the gate stays open within a launch, so a single call shows it.
  ASSERT_TRUE(app.RunUntilLoaded());
  engine::LogCapture capture;
  ASSERT_TRUE(app.Ads().ShowInterstitial());
  app.Network().CloseFullScreenAd();
  EXPECT_EQ(app.Impressions("INTER").size(), 1u);
  EXPECT_EQ(app.Ads().TooSmallRevenues().count(key), 0u);
  EXPECT_TRUE(capture.Contains("without a known revenue"));

  // Small amounts keep adding up under their key until they reach the threshold.
  app.Network().settings.interstitialRevenue = 0.3 * kThreshold;
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(app.RunUntilLoaded());
    ASSERT_TRUE(app.Ads().ShowInterstitial());
    app.Network().CloseFullScreenAd();
  }
  EXPECT_NEAR(app.Ads().TooSmallRevenues().at(key), 0.6 * kThreshold, 1e-12);
  EXPECT_EQ(app.Impressions("INTER").size(), 1u);
}

TEST(AdsManager, BannerShowsAtTheBottomWithItsBackgroundRule) {
  AdsTestWorld app;
  AdsManager& ads = app.Ads();
  {
    engine::LogCapture capture;
    // No frame has run yet, so there is no banner to bring up: the call only logs, and the banner
    // still reads as hidden.
    ads.HideBanner(false);
    EXPECT_TRUE(capture.Contains("[Toolvane][CONFIG][Ads] not init")) << "before the banner is set up";
    EXPECT_TRUE(ads.IsBannerHidden());
  }
  ASSERT_TRUE(app.RunUntilLoaded());
  app.RunSeconds(0.6f);
  ASSERT_TRUE(app.Network().IsBannerVisible());
  EXPECT_EQ(app.Network().BannerPlacement(), AdsManager::BANNER_PLACEMENT);
  auto* strip = app.Network().BannerStrip()->GetComponentInChildren<engine::UiImage>();
  EXPECT_FLOAT_EQ(strip->GetRectTransform().ScreenRect().min.y, 0.0f);
  EXPECT_TRUE(ads.iBanner->GetGameObject().ActiveSelf());
  EXPECT_EQ(ads.iBanner->color, glm::vec4(1.0f)) << "the configuration's background is opaque";
  EXPECT_GE(app.SessionEvent("banner_show"), 1);

  struct Case {
    BooleanOverride value;
    bool configTransparent;
    float channels;
  };
  // The first two cases set the configuration against the override, so the colour can only come
  // from the override; the third has none and follows the configuration. One value fills all four
  // channels: 0 is fully transparent, 1 opaque white.
  for (const Case& c : {Case{BooleanOverride::True, false, 0.0f}, Case{BooleanOverride::False, true, 1.0f},
                        Case{BooleanOverride::NoOverride, true, 0.0f}}) {
    // Set before the override call, because the colour is checked right after that call with no
    // frame in between.
    app.Root().qxConfig.TransparentBannerBackground = c.configTransparent;
    ads.SetBannerTransparencyOverride(c.value);
    EXPECT_EQ(ads.iBanner->color, glm::vec4(c.channels)) << static_cast<int>(c.value);
  }

  ads.HideBanner(true);
  EXPECT_FALSE(app.Network().IsBannerVisible());
  EXPECT_FALSE(ads.iBanner->GetGameObject().ActiveSelf());
}

TEST(AdsManager, StartUpAndFirstLoadsPassTheirParameters) {
  AdsTestWorld app;
  QXManager& root = app.Root();
  HouseAdNetwork& network = app.Network();
  // These values are in place straight after launch, before the first frame.
  EXPECT_EQ(network.ExtraParameter("disable_all_logs"), "true");
  EXPECT_FALSE(network.VerboseLogging());
  EXPECT_EQ(network.UserId(), root.qxConfig.deviceKey());
  EXPECT_FALSE(root.mmpManager->IsInit()) << "the attribution layer waits for the mediation SDK";

  // Header bidding for the first load of each format; the banner's bid fails and goes ahead anyway.
  root.qxConfig.HeaderBiddingAppId = "hb-app";
  root.qxConfig.HeaderBiddingInterstitialSlot = "hb-inter";
  root.qxConfig.HeaderBiddingRewardedSlot = "hb-rewarded";
  root.qxConfig.HeaderBiddingBannerSlot = "hb-banner";
  network.FailNextBids(1);
  ASSERT_TRUE(app.RunUntilLoaded());
  EXPECT_TRUE(root.mmpManager->IsInit());
  // One bid for each of the three formats, the failed one included.
  EXPECT_EQ(network.BidRequests(), 3);
  // A result of 0 means the response begins with the bid for this format's own slot.
  EXPECT_EQ(
      network.LocalExtraParameter(AdFormat::Interstitial, "amazon_ad_response").rfind("house-bid:hb-inter"),
      0u);
  EXPECT_EQ(
      network.LocalExtraParameter(AdFormat::Rewarded, "amazon_ad_response").rfind("house-bid:hb-rewarded"),
      0u);
  EXPECT_FALSE(network.LocalExtraParameter(AdFormat::Banner, "amazon_ad_error").empty());
  app.RunSeconds(0.6f);
  EXPECT_TRUE(network.IsBannerVisible()) << "a banner created after its bid still shows";

  // Later loads go straight to the mediation SDK.
  app.Ads().ShowInterstitial();
  ASSERT_TRUE(app.Ads().ShowInterstitial());
  network.CloseFullScreenAd();
  // Lets the second interstitial load finish, so a bid made for it would have raised the count
  // above 3.
  ASSERT_TRUE(app.RunUntilLoaded());
  EXPECT_EQ(network.BidRequests(), 3);
}

TEST(AdsManager, PrivacyEntryOpensTheConsentFlowOnlyInsideTheGdprRegion) {
  AdsTestWorld app;
  std::vector<std::string> opened;
  // Records the address and reports success in place of opening a browser.
  app.Ads().SetUrlOpener([&opened](std::string_view url) {
    opened.emplace_back(url);
    return true;
  });
  app.Network().settings.consentGeography = Brenvik::Toolvane::MediationConfiguration::GEOGRAPHY_GDPR;
  app.Ads().DisplayGDPR();
  // The region is already set to GDPR, but until the SDK is ready the entry falls back to the
  // privacy page.
  EXPECT_EQ(opened, std::vector<std::string>{app.Ads().dataPrivacyUrl}) << "no SDK configuration yet";
  ASSERT_TRUE(app.RunUntilLoaded());
  app.Ads().DisplayGDPR();
  EXPECT_EQ(app.Network().ConsentFlowShownCount(), 1);
  // Still the one address from before: the consent flow took the place of the page.
  EXPECT_EQ(opened.size(), 1u);
}

}  // namespace
