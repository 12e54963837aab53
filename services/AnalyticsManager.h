#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "services/AppData.h"
#include "services/AttributionData.h"
#include "services/BaseManager.h"
#include "services/SessionData.h"

namespace Brenvik::Toolvane {

// One analytics record per foreground session of the app: games started, won and lost, event
// counters, paid ad impressions, load time and frame rates. The session ends, and is posted to the
// publisher API, when the app goes to the background or quits; a new one starts when it comes back.
// Frame-time figures accumulate from app start and are never reset.
class AnalyticsManager final : public BaseManager {
  ENGINE_COMPONENT(AnalyticsManager)

  static constexpr bool SHOW_DEBUG = false;
  // The first frames are counted as loading, not in the frame rates.
  static constexpr int TIME_LOAD_NB = 10;
  static constexpr int CUSTOM_EVENT_MAX = 63;
  static constexpr std::string_view SESSION_PATH = "analytics/session";

  using Clock = std::function<std::chrono::system_clock::time_point()>;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  // From the services root.
  void OnGameStarted(int level);
  void OnGameFinished(bool win, float score);

  void AddEvent(std::string_view key, int amount);
  // `key` from 0 to 63 counts "custom_event_" + key; anything else is refused with an error line.
  void AddCustomEvent(int key, int amount);

  // Ad hooks of the ads layer, each counting one event.
  void InterstitialShow() { AddEvent("interstitial_show", 1); }
  void InterstitialClick() { AddEvent("interstitial_click", 1); }
  void RewardedShow() { AddEvent("rewarded_show", 1); }
  void RewardedClick() { AddEvent("rewarded_click", 1); }
  void BannerShow() { AddEvent("banner_show", 1); }
  void BannerClick() { AddEvent("banner_click", 1); }
  void InappAdShow() { AddEvent("inapp_show", 1); }
  void InappAdClick() { AddEvent("inapp_click", 1); }

  // The ads layer tells whether a full-screen ad (interstitial or rewarded) is on screen, and its
  // consent-flow state, which the session reports.
  void SetFullScreenAdVisible(bool visible) { _fullScreenAdVisible = visible; }
  bool FullScreenAdVisible() const { return _fullScreenAdVisible; }
  void SetConsentFlow(bool shown, int status);
  // The attribution adaptor's current record, copied into every session handed out.
  void SetAttributionData(AttributionData data) { _attribution = std::move(data); }

  // The current session, started on demand. The ads layer appends its paid impressions here.
  SessionData& GetSession();
  bool HasSession() const { return _appData.session.has_value(); }
  const AppData& GetAppData() const { return _appData; }
  // Compact JSON of the whole document.
  std::string GetAppJson() const;
  // Indented JSON of the session.
  std::string GetSessionJson();
  void DebugSession();

  // The wall clock that measures time spent in the background; tests replace it.
  void SetClock(Clock clock) { _clock = std::move(clock); }

  // When the app went to the background, until it comes back.
  std::optional<std::chrono::system_clock::time_point> pauseTime;

 private:
  void ReadDevice();
  void BuildAppData();
  void EndSession();
  double GameTime() const;
  std::int64_t MillisecondsSince(double gameTime) const;
  void CountFrame(double frameTime);
  std::chrono::system_clock::time_point Now() const;

  bool _onStart = false;
  AppData _appData;
  // Index of the running game in the session's games, or none.
  std::optional<std::size_t> _gameD;
  double _gamePlaytime = 0.0;
  double _sessionPlaytime = 0.0;
  double _timeLoad = 0.0;
  int _timeNb = 0;
  double _fpsNoAdsTime = 0.0;
  std::int64_t _fpsNoAdsNb = 0;
  double _fpsAdsTime = 0.0;
  std::int64_t _fpsAdsNb = 0;
  // Seconds spent in the background, to take out of the first frame after coming back.
  std::optional<double> _backgroundSeconds;

  bool _fullScreenAdVisible = false;
  bool _consentFlowShown = false;
  int _consentFlowStatus = 0;
  AttributionData _attribution;
  AppData _device;  // device and app facts read at creation, copied into the document at start
  std::optional<std::string> _bundleId;
  std::optional<std::string> _installerName;
  Clock _clock;
};

}  // namespace Brenvik::Toolvane
