#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>

#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

// The service layer's own persisted values (counters, switches, language, consent, ad counters, A/B
// sample, held-back ad revenue, first-launch time, debug flag), all through the keyed store, and the
// one-shot milestone events: each is sent to the attribution layer and the analytics SDK at most once
// per installation, guarded by its own stored flag.
class QXDataManager final : public BaseManager {
  ENGINE_COMPONENT(QXDataManager)

  static constexpr std::string_view PLAYER_LAUNCH_COUNT = "QX_PLAYER_LAUNCH_COUNT";
  static constexpr std::string_view PLAYER_GAME_COUNT = "QX_PLAYER_GAME_COUNT";
  static constexpr std::string_view ADVERTISING_ID = "ADVERTISING_ID";
  static constexpr std::string_view IOS_CONSENT_SHOWN = "IOS_CONSENT_SHOWN";
  static constexpr std::string_view VIBRATION = "VIBRATION";
  static constexpr std::string_view SOUNDEFFECT = "SOUNDEFFECT";
  static constexpr std::string_view SOUNDMUSIC = "SOUNDMUSIC";
  static constexpr std::string_view AB_PLAYER_SAMPLE = "QX_PLAYER_SAMPLE";
  static constexpr std::string_view FERRUND_REVENUE = "FERRUND_REVENUE";
  static constexpr std::string_view LANGUAGE = "LANGUAGE";
  static constexpr std::string_view GDPR_ADS = "GDPR_ADS";
  static constexpr std::string_view GDPR_ANALYTICS = "GDPR_ANALYTICS";
  static constexpr std::string_view INTERSTITIALS_NB = "INTERSTITIALS_NB";
  static constexpr std::string_view REWARDEDS_NB = "REWARDEDS_NB";
  static constexpr std::string_view TIMESTAMP = "TIMESTAMP";
  static constexpr std::string_view DEBUG_OPENED = "DEBUG_OPENED";
  static constexpr std::string_view MMP_EVENT = "MMP_EVENT_";

  static constexpr int DEFAULT_VIBRATION = 1;
  static constexpr int DEFAULT_SOUNDEFFECT = 1;
  static constexpr int DEFAULT_SOUNDMUSIC = 1;
  static constexpr std::string_view DEFAULT_LANGUAGE = "EN";

  void Awake() override;

  int GetPlayerLaunchCount() const;
  void SetPlayerLaunchCount(int amount);
  void IncrementPlayerLaunchCount();
  int GetPlayerGameCount() const;
  void SetPlayerGameCount(int amount);
  void IncrementPlayerGameCount();

  std::string GetAdvertisingId() const;
  void SetAdvertisingId(std::string_view id);
  bool GetIosConsentFlowShown() const;
  void SetIosConsentFlowShown();

  bool GetVibration() const;
  void SetVibration(bool enable);
  void ToggleVibration();
  bool GetSoundEffect() const;
  void SetSoundEffect(bool enable);
  void ToggleSoundEffect();
  bool GetSoundMusic() const;
  void SetSoundMusic(bool enable);
  void ToggleSoundMusic();

  void SetPlayerSample(std::string_view sample);
  std::string GetPlayerSample() const;
  bool HasPlayerSample() const;
  void DeletePlayerSample();

  std::map<std::string, double> GetFerrundRevenue() const;
  void SetFerrundRevenue(const std::map<std::string, double>& dict);

  void SetLanguage(std::string_view lang);
  std::string GetLanguage() const;
  bool HasLanguage() const;

  void SetGdprAds(bool consent);
  bool GetGdprAds() const;
  void SetGdprAnalytics(bool analytics);
  bool GetGdprAnalytics() const;

  int GetInterstitialsNb() const;
  void IncrementInterstitialsNb();
  int GetRewardedsNb() const;
  void IncrementRewardedsNb();

  // Sends the level milestone on a win, then always logs "qx_level_finished"; changes no counter.
  void IncrementLevelPlayed(int level, bool win);

  bool GetDebugWindowOpened() const;
  void SetDebugWindowOpened(bool value);

  // Whole seconds since the Unix epoch.
  static std::int32_t GetTimestamp();
  // Seconds since the first launch.
  std::int32_t GetDiffTimestamp() const;

  // Sends value + endString once, when `value` is one of `milestones` and that event was never sent.
  void CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString);
  bool IsMmpEventSent(std::string_view name) const;
  void SetMmpEventSent(std::string_view name, bool value);

 private:
  static bool GetSwitch(std::string_view key, int defaultValue);
  static void ToggleSwitch(std::string_view key, int defaultValue);
  void LogAnalyticsEvent(std::string_view name) const;

  const std::array<int, 3> _interstitialsWatchedMilestones{10, 15, 20};
  const std::array<int, 3> _rewardedsWatchedMilestones{2, 5, 7};
  const std::array<int, 17> _levelsReachedMilestones{3,  5,   7,   10,  15,  20,  25,  30, 40,
                                                     50, 100, 150, 200, 250, 300, 400, 500};
};

}  // namespace Brenvik::Toolvane
