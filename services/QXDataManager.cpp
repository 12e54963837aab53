/*
 * Gives the player's persistent values typed accessors over ADataManager, each with its own key
 * and a default for when nothing is stored. Ad and level counters also feed CheckMmpEvent, which
 * turns chosen values into one-time attribution and analytics events. Sending goes through the
 * services root and is skipped for a service that is absent, while the stored values are still
 * updated.
 */
#include "services/QXDataManager.h"

#include <chrono>

#include "services/ADataManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/MmpManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void QXDataManager::Awake() {
  if (QXMANAGER) QXMANAGER->dataManager = this;
  // Written only when the key is missing, so later launches keep the first timestamp and
  // GetDiffTimestamp measures from it.
  if (!ADataManager::HasKey(TIMESTAMP)) ADataManager::SetInt(TIMESTAMP, GetTimestamp());
}

// --- counters ---

int QXDataManager::GetPlayerLaunchCount() const {
  return ADataManager::GetInt(PLAYER_LAUNCH_COUNT, 0);
}

void QXDataManager::SetPlayerLaunchCount(int amount) {
  ADataManager::SetInt(PLAYER_LAUNCH_COUNT, amount);
}

void QXDataManager::IncrementPlayerLaunchCount() {
  ADataManager::Increment(PLAYER_LAUNCH_COUNT, 0);
}

int QXDataManager::GetPlayerGameCount() const {
  return ADataManager::GetInt(PLAYER_GAME_COUNT, 0);
}

void QXDataManager::SetPlayerGameCount(int amount) {
  ADataManager::SetInt(PLAYER_GAME_COUNT, amount);
}

void QXDataManager::IncrementPlayerGameCount() {
  ADataManager::Increment(PLAYER_GAME_COUNT, 0);
}

// --- identity and consent ---

std::string QXDataManager::GetAdvertisingId() const {
  // An empty string means no identifier has been stored.
  return ADataManager::GetString(ADVERTISING_ID, "");
}

void QXDataManager::SetAdvertisingId(std::string_view id) {
  ADataManager::SetString(ADVERTISING_ID, id);
}

bool QXDataManager::GetIosConsentFlowShown() const {
  return ADataManager::GetBool(IOS_CONSENT_SHOWN, false);
}

// One-way: this method can only set the flag, not clear it.
void QXDataManager::SetIosConsentFlowShown() {
  ADataManager::SetBool(IOS_CONSENT_SHOWN, true);
}

void QXDataManager::SetGdprAds(bool consent) {
  ADataManager::SetBool(GDPR_ADS, consent);
}

bool QXDataManager::GetGdprAds() const {
  // Reads as consent given until SetGdprAds stores an answer; GetGdprAnalytics has the same
  // default.
  return ADataManager::GetBool(GDPR_ADS, true);
}

void QXDataManager::SetGdprAnalytics(bool analytics) {
  ADataManager::SetBool(GDPR_ANALYTICS, analytics);
}

bool QXDataManager::GetGdprAnalytics() const {
  return ADataManager::GetBool(GDPR_ANALYTICS, true);
}

// --- switches: integers 1/0, on only when exactly 1 ---

bool QXDataManager::GetSwitch(std::string_view key, int defaultValue) {
  // The default is an integer too and passes the same test, so a stored 2 reads as off.
  return ADataManager::GetInt(key, defaultValue) == 1;
}

void QXDataManager::ToggleSwitch(std::string_view key, int defaultValue) {
  // Toggles what GetSwitch reports rather than the raw integer. An unset key with default 1 reads
  // as on and is stored as 0; a stored 2 reads as off and becomes 1.
  ADataManager::SetInt(key, GetSwitch(key, defaultValue) ? 0 : 1);
}

bool QXDataManager::GetVibration() const {
  return GetSwitch(VIBRATION, DEFAULT_VIBRATION);
}

void QXDataManager::SetVibration(bool enable) {
  ADataManager::SetInt(VIBRATION, enable ? 1 : 0);
}

void QXDataManager::ToggleVibration() {
  ToggleSwitch(VIBRATION, DEFAULT_VIBRATION);
}

bool QXDataManager::GetSoundEffect() const {
  return GetSwitch(SOUNDEFFECT, DEFAULT_SOUNDEFFECT);
}

void QXDataManager::SetSoundEffect(bool enable) {
  ADataManager::SetInt(SOUNDEFFECT, enable ? 1 : 0);
}

void QXDataManager::ToggleSoundEffect() {
  ToggleSwitch(SOUNDEFFECT, DEFAULT_SOUNDEFFECT);
}

bool QXDataManager::GetSoundMusic() const {
  return GetSwitch(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}

void QXDataManager::SetSoundMusic(bool enable) {
  ADataManager::SetInt(SOUNDMUSIC, enable ? 1 : 0);
}

void QXDataManager::ToggleSoundMusic() {
  ToggleSwitch(SOUNDMUSIC, DEFAULT_SOUNDMUSIC);
}

// --- A/B sample, revenue, language, debug flag ---

void QXDataManager::SetPlayerSample(std::string_view sample) {
  ADataManager::SetString(AB_PLAYER_SAMPLE, sample);
}

std::string QXDataManager::GetPlayerSample() const {
  return ADataManager::GetString(AB_PLAYER_SAMPLE, "");
}

// Tells a sample that was stored as an empty string from one never stored; GetPlayerSample returns
// "" for both.
bool QXDataManager::HasPlayerSample() const {
  return ADataManager::HasKey(AB_PLAYER_SAMPLE);
}

void QXDataManager::DeletePlayerSample() {
  ADataManager::DeleteKey(AB_PLAYER_SAMPLE);
}

std::map<std::string, double> QXDataManager::GetFerrundRevenue() const {
  // The default is JSON text, so with nothing stored the result is parsed from an empty object.
  return ADataManager::GetObject<std::map<std::string, double>>(FERRUND_REVENUE, "{}");
}

// Replaces the whole stored map. To change one entry, read the map, edit it and write it back.
void QXDataManager::SetFerrundRevenue(const std::map<std::string, double>& dict) {
  ADataManager::SetObject(FERRUND_REVENUE, dict);
}

void QXDataManager::SetLanguage(std::string_view lang) {
  ADataManager::SetString(LANGUAGE, lang);
}

std::string QXDataManager::GetLanguage() const {
  return ADataManager::GetString(LANGUAGE, DEFAULT_LANGUAGE);
}

// GetLanguage falls back to DEFAULT_LANGUAGE, so this is the way to tell whether a language has
// been stored.
bool QXDataManager::HasLanguage() const {
  return ADataManager::HasKey(LANGUAGE);
}

bool QXDataManager::GetDebugWindowOpened() const {
  return ADataManager::GetBool(DEBUG_OPENED, false);
}

void QXDataManager::SetDebugWindowOpened(bool value) {
  ADataManager::SetBool(DEBUG_OPENED, value);
}

// --- ad counters and milestones ---

int QXDataManager::GetInterstitialsNb() const {
  return ADataManager::GetInt(INTERSTITIALS_NB, 0);
}

void QXDataManager::IncrementInterstitialsNb() {
  // The value returned by the increment is what gets compared with the milestones, so no second
  // read is needed.
  const int count = ADataManager::Increment(INTERSTITIALS_NB, 0);
  CheckMmpEvent(count, _interstitialsWatchedMilestones, "_interstitials_watched");
}

int QXDataManager::GetRewardedsNb() const {
  return ADataManager::GetInt(REWARDEDS_NB, 0);
}

void QXDataManager::IncrementRewardedsNb() {
  const int count = ADataManager::Increment(REWARDEDS_NB, 0);
  CheckMmpEvent(count, _rewardedsWatchedMilestones, "_rewardeds_watched");
}

void QXDataManager::IncrementLevelPlayed(int level, bool win) {
  // Here the value is the level number itself, not a count of levels played. A lost level cannot
  // reach a milestone but is still logged as finished.
  if (win) CheckMmpEvent(level, _levelsReachedMilestones, "_level_reached");
  LogAnalyticsEvent("qx_level_finished");
}

// Reports a value that equals a milestone, at most once per event name as long as its stored flag
// remains. The match is exact, so a value that jumps past a milestone does not trigger it.
void QXDataManager::CheckMmpEvent(int value, std::span<const int> milestones, std::string_view endString) {
  // The name doubles as the storage key suffix. If 10 is a milestone, the tenth interstitial gives
  // "10_interstitials_watched", logged to analytics as "qx_10_interstitials_watched".
  const std::string eventName = std::to_string(value) + std::string(endString);
  for (const int milestone : milestones) {
    if (value != milestone || IsMmpEventSent(eventName)) continue;
    if (QXMANAGER && QXMANAGER->mmpManager) QXMANAGER->mmpManager->SendEvent(eventName);
    // Stored persistently, so the same milestone stays silent after a restart, for instance when a
    // level is won again.
    SetMmpEventSent(eventName, true);
    LogAnalyticsEvent("qx_" + eventName);
    return;
  }
}

bool QXDataManager::IsMmpEventSent(std::string_view name) const {
  // The MMP_EVENT prefix keeps these flags apart from other keys. Changing it or an event suffix
  // would make milestones already sent count as new.
  return ADataManager::GetBool(std::string(MMP_EVENT) + std::string(name), false);
}

void QXDataManager::SetMmpEventSent(std::string_view name, bool value) {
  ADataManager::SetBool(std::string(MMP_EVENT) + std::string(name), value);
}

void QXDataManager::LogAnalyticsEvent(std::string_view name) const {
  if (QXMANAGER && QXMANAGER->analyticsSdk) QXMANAGER->analyticsSdk->LogEvent(name);
}

// --- time ---

std::int32_t QXDataManager::GetTimestamp() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
  // Whole seconds of wall-clock time since the epoch; the division drops the fraction, so 1500 ms
  // gives 1.
  return static_cast<std::int32_t>(milliseconds / 1000);
}

std::int32_t QXDataManager::GetDiffTimestamp() const {
  // Seconds since the stored first timestamp. Both ends are wall-clock readings, so setting the
  // device clock back can make the result negative; with nothing stored, it is the current epoch
  // time.
  return GetTimestamp() - ADataManager::GetInt(TIMESTAMP, 0);
}

}  // namespace Brenvik::Toolvane
