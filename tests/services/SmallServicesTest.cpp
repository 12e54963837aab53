// The root's small services: the consent window, the connectivity check, local notifications and
// sharing.

#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "services/GdprManager.h"
#include "services/NoInternetManager.h"
#include "services/PushNotificationManager.h"
#include "services/QXDataManager.h"
#include "services/RequestManager.h"
#include "services/SocialManager.h"
#include "tests/services/AnalyticsCollectorProcess.h"
#include "tests/services/GameServicesWorld.h"
#include "tests/services/LocalPorts.h"
#include "tests/services/PanelTestWorld.h"

namespace {

using servicestest::PanelTestWorld;

// The answers are collected in call order, so the final comparison with {false, true} also proves
// that each Show reports once, to the callback it was given.
TEST(ConsentWindow, TheChoiceIsStoredForBothFlagsAndClosesTheWindow) {
  PanelTestWorld app;
  app.Run(1);
  Brenvik::Toolvane::GdprManager& gdpr = *app.Root().gdprManager;
  std::vector<bool> answers;
  gdpr.Show([&](bool consent) { answers.push_back(consent); });
  ASSERT_TRUE(gdpr.IsShown());
  app.Tap(*gdpr.DeclineButton());
  EXPECT_FALSE(gdpr.IsShown());
  // The fallback of -1 tells a stored refusal (0) from a flag that was never written.
  EXPECT_EQ(app.Store().GetInt("GDPR_ADS1", -1), 0);
  EXPECT_EQ(app.Store().GetInt("GDPR_ANALYTICS1", -1), 0);

  // The same window is opened again, so an earlier refusal must neither block it nor survive the
  // new choice.
  gdpr.Show([&](bool consent) { answers.push_back(consent); });
  app.Tap(*gdpr.AcceptButton());
  EXPECT_TRUE(app.Root().dataManager->GetGdprAds());
  EXPECT_TRUE(app.Root().dataManager->GetGdprAnalytics());
  EXPECT_EQ(answers, (std::vector<bool>{false, true}));
}

// Steps the world until the condition holds, or gives up after 10 s of wall-clock time. The short
// sleep gives sockets and other processes real time to answer, while game time advances 1/60 s per
// step. Game time therefore runs ahead of the wall clock: at 2 ms a step, 10 s allow at most about
// 5000 steps, or 83 s of game time.
bool RunUntil(servicestest::GameServicesWorld& app, const std::function<bool()>& done) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    app.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

TEST(Connectivity, TheEndpointCountsAsReachableWhenAnyServerAnswers) {
  {
    servicestest::GameServicesWorld app;  // nothing listens at its API address
    Brenvik::Toolvane::NoInternetManager& net = *app.Root().noInternetManager;
    std::optional<bool> answer;
    net.CheckConnection([&](bool reachable) { answer = reachable; });
    ASSERT_TRUE(RunUntil(app, [&] { return answer.has_value(); }));
    EXPECT_FALSE(*answer);
    // An empty optional does not equal false, so this also requires that the failed result was
    // stored.
    EXPECT_EQ(net.IsReachable(), false);
  }
  // Locals are destroyed in reverse order: the world goes first, then the collector, and last the
  // folder given to it for its file.
  servicestest::TempFolder folder;
  servicestest::AnalyticsCollectorProcess collector(folder.Path() / "sessions.jsonl");
  ASSERT_NE(collector.Port(), 0) << "python3 tools/analytics_collector.py did not start";
  servicestest::GameServicesWorld app(collector.Url("/v"));
  Brenvik::Toolvane::NoInternetManager& net = *app.Root().noInternetManager;
  net.CheckConnection();
  EXPECT_TRUE(net.IsChecking());
  ASSERT_TRUE(RunUntil(app, [&] { return net.IsReachable().has_value(); }));
  EXPECT_EQ(net.IsReachable(), true) << "the collector answers, even if not with a 200";
}

TEST(LocalNotifications, ADueNotificationIsDeliveredOnceAndACancelledOneNever) {
  PanelTestWorld app;
  Brenvik::Toolvane::PushNotificationManager& push = *app.Root().pushNotificationManager;
  // The lambda reads this variable by reference, so adding to it moves the service's clock without
  // waiting.
  auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1'000'000));
  push.SetClock([&] { return now; });
  std::vector<std::string> delivered;
  push.onNotification.Subscribe(
      [&](const Brenvik::Toolvane::PushNotificationManager::Notification& n) { delivered.push_back(n.id); });
  push.Schedule("eggs", "Your egg", "is about to hatch!", 60);
  // Due before the eggs, so the 61 s jump below would deliver it as well if Cancel had left it
  // scheduled.
  push.Schedule("zoo", "The zoo", "misses you", 30);
  push.Cancel("zoo");
  engine::LogCapture capture;
  app.Run(2);
  EXPECT_TRUE(delivered.empty());
  now += std::chrono::seconds(61);
  // The second frame would deliver the eggs again if the first had not removed them.
  app.Run(2);
  EXPECT_EQ(delivered, std::vector<std::string>{"eggs"});
  EXPECT_TRUE(capture.Contains("[Toolvane][Push] Your egg: is about to hatch!"));
  EXPECT_TRUE(push.Pending().empty());
  EXPECT_EQ(push.GetPushNotifStatus(), "");
}

TEST(Sharing, TheShareGoesToTheMailHandlerWithEverythingEncoded) {
  using Brenvik::Toolvane::SocialManager;
  // An unencoded & would end the body field early. The link joins the body after an encoded space.
  EXPECT_EQ(
      SocialManager::ShareUrl("My zoo", "8 dinos & counting\n", "https://x.example/a?b=c"),
      "mailto:?subject=My%20zoo&body=8%20dinos%20%26%20counting%0A%20https%3A%2F%2Fx.example%2Fa%3Fb%3Dc");
  PanelTestWorld app;
  engine::LogCapture capture;
  EXPECT_TRUE(app.Root().socialManager->Share("Zoo", "Look"));
  EXPECT_TRUE(capture.Contains("[System] open URL mailto:?subject=Zoo&body=Look"));
}

}  // namespace
