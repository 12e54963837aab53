/*
 * Checks the analytics upload end to end: a game world posts its session documents over local HTTP
 * to a collector process, and the tests compare what arrived with the expected keys, key order and
 * values. A world moves only when a test steps it, so network work is driven by RunUntil or by an
 * explicit Poll loop, each bounded by ten seconds of real time. The key lists hold the expected
 * document format and are compared in order. One test sends altered documents straight to the
 * collector to see them refused, and the last runs a world whose endpoint has no listener.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Uuid.h"
#include "services/AdData.h"
#include "services/QXConfig.h"
#include "tests/services/AnalyticsCollectorProcess.h"
#include "tests/services/GameServicesWorld.h"

namespace {

using nlohmann::ordered_json;
using servicestest::AnalyticsCollectorProcess;
using servicestest::GameServicesWorld;

constexpr float kUploadFrame = 1.0f / 60.0f;

// Steps `app` frame by frame (with a short real pause between frames, as a device would have) until
// `done` holds or a generous limit passes.
bool RunUntil(GameServicesWorld& app, const std::function<bool()>& done) {
  // The limit is real time, not game time, because the answer comes from another process. With a
  // pause of at least 2 ms per round, ten seconds allow at most about 5000 steps, or some 83
  // seconds of game time at 1/60 s each. The steady clock does not jump when the system time is
  // changed.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // The condition is tested before the first step, so one that already holds costs no frame.
  while (!done()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    app.Step(kUploadFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

// Gives the member names in document order. This relies on ordered_json, which keeps the order of
// insertion; the plain json type sorts its keys and would hide a wrong order.
std::vector<std::string> Keys(const ordered_json& object) {
  std::vector<std::string> keys;
  for (const auto& item : object.items()) keys.push_back(item.key());
  return keys;
}

// Compared as a whole vector, so a key that is added, dropped, renamed or moved fails the test.
// The last entry, "session", is the object described by the next list.
const std::vector<std::string> kAppKeys{"device_key",
                                        "device_platform",
                                        "device_advertising_id",
                                        "device_model",
                                        "device_os_version",
                                        "device_memory_size",
                                        "device_processor_count",
                                        "device_processor_frequency",
                                        "device_processor_type",
                                        "game_key",
                                        "game_version",
                                        "game_ab_testing",
                                        "sdk_version",
                                        "session"};
// The nested parts have lists of their own: "tenjin" is checked against kAttributionKeys, an entry
// of "games" against kGameKeys and an entry of "ads_interstitial" against kAdKeys.
const std::vector<std::string> kSessionKeys{"key",
                                            "is_first",
                                            "is_consent_flow_shown",
                                            "consent_flow_status",
                                            "nb_start",
                                            "nb_win",
                                            "nb_lose",
                                            "playtime",
                                            "time_load",
                                            "time_no_ads",
                                            "time_ads",
                                            "fps",
                                            "fps_no_ads",
                                            "fps_ads",
                                            "app_tracking_status",
                                            "push_notif_status",
                                            "tenjin",
                                            "bundleID",
                                            "mmp",
                                            "mediation",
                                            "installerName",
                                            "subplatform",
                                            "events",
                                            "games",
                                            "inApps",
                                            "ads_interstitial",
                                            "ads_rewarded",
                                            "ads_banner",
                                            "ads_inapp"};
const std::vector<std::string> kGameKeys{"level", "score", "status", "playtime"};
const std::vector<std::string> kAdKeys{"revenue",    "country_code",      "currency",  "network_name",
                                       "ad_unit_id", "network_placement", "placement", "creative_id"};
const std::vector<std::string> kAttributionKeys{
    "is_init",  "advertising_id",        "ad_network",          "campaign_id",     "campaign_name", "site_id",
    "referrer", "deferred_deeplink_url", "clicked_tenjin_link", "is_first_session"};

}  // namespace

TEST(AnalyticsUpload, TheCollectorReceivesEverySessionInTheDocumentFormat) {
  servicestest::TempFolder folder;
  // The order of these locals matters: they are destroyed in reverse, so the world quits and posts
  // its last session while the collector still exists, and the folder holding the collector's file
  // goes last.
  AnalyticsCollectorProcess collector(folder.Path() / "sessions.jsonl");
  // A port of 0 stands for a collector that did not start. Stopping here gives a clear message
  // instead of a ten-second wait further down.
  ASSERT_NE(collector.Port(), 0) << "python3 tools/analytics_collector.py did not start";
  GameServicesWorld app(collector.Url("/v"));
  app.Step(kUploadFrame);
  app.Root().OnGameStarted(1);
  app.Run(30, kUploadFrame);
  app.Root().OnGameFinished(true, 0.0f);
  app.Analytics().InterstitialShow();
  // The ad record is put into the session by hand, with three fields filled. The others must still
  // appear as keys in the document, which is why the whole of kAdKeys is expected and "currency"
  // is null.
  app.Analytics().GetSession().ads_interstitial.push_back(Brenvik::Toolvane::AdData{
      .revenue = 0.002, .network_name = "Local", .ad_unit_id = "cladeworks-interstitial"});
  // Pausing is what sends the session. The request still needs steps to get through, so the world
  // is stepped while paused until the collector holds the document.
  app.World().SetPaused(true);
  ASSERT_TRUE(RunUntil(app, [&] { return collector.Documents().size() == 1; }));

  // This is a copy, so `session` below still refers to the first document when the second one is
  // compared with it at the end.
  const ordered_json document = collector.Documents()[0];
  ASSERT_TRUE(document.is_object());
  EXPECT_EQ(Keys(document), kAppKeys);
  const ordered_json& session = document["session"];
  EXPECT_EQ(Keys(session), kSessionKeys);
  EXPECT_EQ(Keys(session["tenjin"]), kAttributionKeys);
  // The size checks are fatal because the lines after them index element 0.
  ASSERT_EQ(session["games"].size(), 1u);
  EXPECT_EQ(Keys(session["games"][0]), kGameKeys);
  ASSERT_EQ(session["ads_interstitial"].size(), 1u);
  EXPECT_EQ(Keys(session["ads_interstitial"][0]), kAdKeys);
  EXPECT_TRUE(session["ads_interstitial"][0]["currency"].is_null()) << "never set";

  EXPECT_EQ(document["device_platform"], 2);
  EXPECT_EQ(document["device_key"], app.Root().qxConfig.deviceKey());
  EXPECT_EQ(document["game_key"], "CLADEWORKS");
  EXPECT_EQ(document["sdk_version"], "2.6.0");
  EXPECT_TRUE(engine::IsUuidText(session["key"].get<std::string>()));
  EXPECT_EQ(session["is_first"], true);
  EXPECT_EQ(session["mediation"], "APPLOVIN");
  EXPECT_EQ(session["mmp"], "TENJIN");
  EXPECT_EQ(session["subplatform"], "Google");
  EXPECT_EQ(session["app_tracking_status"], "");
  // The whole object is compared, so an unexpected event would fail too. InterstitialShow is
  // counted once, and the ad record added by hand counts as no event.
  EXPECT_EQ(session["events"], ordered_json::parse(R"({"interstitial_show":1})"));
  // Start and finish share one record: the list has a single entry, and its status is that of the
  // finish.
  EXPECT_EQ(session["games"][0]["status"], "WIN");

  // The session that is open when the app quits still reaches the collector.
  app.World().SetPaused(false);
  // A few frames in the foreground give the new session some life before the app quits. No
  // RunUntil follows Quit, so the document must have arrived by the time Quit returns. The
  // differing key shows that it is a new session and not the first one sent again.
  app.Run(5, kUploadFrame);
  app.Quit();
  const auto documents = collector.Documents();
  ASSERT_EQ(documents.size(), 2u);
  EXPECT_NE(documents[1]["session"]["key"], session["key"]);
}

// Takes a document made by the game itself and changes one thing per case, so that the reason in
// the answer can be tied to that change. The world keeps its default address, where nothing
// listens, so its own uploads cannot add to the collector's count.
TEST(AnalyticsUpload, TheCollectorRefusesDocumentsOutOfFormat) {
  servicestest::TempFolder folder;
  AnalyticsCollectorProcess collector(folder.Path() / "sessions.jsonl");
  ASSERT_NE(collector.Port(), 0);
  GameServicesWorld app;
  app.Step(kUploadFrame);
  const ordered_json good = ordered_json::parse(app.Analytics().GetAppJson());

  ordered_json missing = good;
  missing["session"].erase("fps");
  // Erasing the key and adding it again moves it to the end of the document. It is still present
  // and still a text, so only its position is wrong.
  ordered_json reordered = good;
  reordered.erase("device_key");
  reordered["device_key"] = "late";
  ordered_json mistyped = good;
  mistyped["session"]["nb_win"] = "1";
  ordered_json badGame = good;
  // The record lacks "playtime", the last name in kGameKeys. The expected reason carries the
  // index, games[0], so it also shows that list entries are checked one by one.
  badGame["session"]["games"] = ordered_json::parse(R"([{"level":1,"score":0.0,"status":"START"}])");
  struct Case {
    const char* name;
    std::string body;
    long status;
    const char* reason;
  };
  const Case cases[] = {
      {"valid", good.dump(), 200, "ok"},
      {"missing key", missing.dump(), 400, "missing key 'fps'"},
      {"reordered", reordered.dump(), 400, "out of order"},
      {"wrong type", mistyped.dump(), 400, "document.session.nb_win: expected an integer"},
      {"short game record", badGame.dump(), 400, "document.session.games[0]: missing key 'playtime'"},
      {"not JSON", "{\"device_key\":", 400, "not JSON"},
  };
  // This client belongs to no world, so no frame drives it: the loop below has to call Poll for
  // the answer to arrive.
  engine::HttpClient client;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<engine::HttpResponse> response;
    client.Post(collector.Url("/v6/analytics/session"), c.body,
                [&response](const engine::HttpResponse& r) { response = r; });
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!response && std::chrono::steady_clock::now() < limit) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_TRUE(response);
    EXPECT_EQ(response->statusCode, c.status);
    // The reason needs to be only a part of the answer's text, and the full text is printed when
    // it is not found.
    EXPECT_NE(response->text.find(c.reason), std::string::npos) << response->text;
  }
  EXPECT_EQ(collector.Documents().size(), 1u) << "only the valid document is kept";
}

// Nothing listening at the endpoint: the upload goes out without waiting, fails quietly, and a request
// that asked for its answer hears of the failure a frame or so later.
TEST(AnalyticsUpload, NothingListeningCostsNoWaitAndNoCrash) {
  GameServicesWorld app;
  app.Root().qxConfig.activeLogs = Brenvik::Toolvane::QXConfig::LOG_REQUESTS;
  app.Step(kUploadFrame);
  engine::LogCapture capture;
  app.World().SetPaused(true);
  // No step lies between the pause and this check, so the session upload is still waiting.
  EXPECT_EQ(app.Http().PendingCount(), 1) << "posting returned before any network work";

  int calls = 0;
  // Starts with a text so that the empty value expected at the end can only have come from the
  // callback.
  std::optional<std::string> answer = "untouched";
  const std::string url = app.Requests().GetUrlEmpty("probe");
  app.Requests().SendPost(url, "{}", [&](const std::optional<std::string>& text) {
    ++calls;
    answer = text;
  });
  // Even a request that is bound to fail does not call back from inside SendPost.
  EXPECT_EQ(calls, 0);
  // Answers reach game code in the foreground only: nothing of the game runs in the background.
  app.World().SetPaused(false);
  ASSERT_TRUE(RunUntil(app, [&] { return calls > 0; }));
  // Three more frames give a second call the chance to show up; the count must stay at 1.
  app.Run(3, kUploadFrame);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(answer.has_value());
  EXPECT_TRUE(capture.Contains("[Toolvane - Request][HttpClient][ERROR] " + url + " "));
  EXPECT_EQ(app.Http().PendingCount(), 0);
  // Two requests failed, the session upload and the probe, but only the probe asked for its answer
  // and so only it leaves an error line.
  EXPECT_EQ(capture.Count("[Toolvane - Request][HttpClient][ERROR]"), 1)
      << "the session upload is not followed";
}
