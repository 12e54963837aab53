/*
 * Keeps the current session inside the app document and posts that document when the session ends.
 * Awake reads the device facts, Start copies them into the document and opens a session, and
 * Update adds frame times to the loading, ad or no-ad totals. Pausing ends the session and stamps
 * the wall clock; resuming opens a new one and hands the time away to the next counted frame.
 * Games and event counters reach the session through GetSession, which creates it when there is
 * none. Session and game lengths are measured in game time.
 */
#include "services/AnalyticsManager.h"

#include "services/ABTestingManager.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/DeviceInfo.h"
#include "platform/net/Uuid.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/RequestManager.h"
#include "services/ServicesEnvironment.h"

namespace Brenvik::Toolvane {
namespace {

// Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
std::int64_t RoundHalfToEven(double value) {
  // Casting NaN or infinity to an integer is undefined, so both give 0.
  if (!std::isfinite(value)) return 0;
  double whole = std::floor(value);
  const double fraction = value - whole;
  // Negative values work too: -2.5 floors to -3 with fraction 0.5, and fmod(-3, 2) is -1, so it
  // moves up to the even -2.
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
  return static_cast<std::int64_t>(whole);
}

// Frames per second, 0 when there is nothing to divide.
std::int64_t FrameRate(std::int64_t frames, double seconds) {
  if (frames <= 0 || seconds <= 0.0) return 0;
  return RoundHalfToEven(static_cast<double>(frames) / seconds);
}

std::string Dump(const nlohmann::ordered_json& json, int indent) {
  // Device strings and event names come from outside; invalid UTF-8 must not throw out of the dump.
  return json.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace

void AnalyticsManager::Awake() {
  if (QXMANAGER) QXMANAGER->analyticsManager = this;
  ReadDevice();
}

void AnalyticsManager::ReadDevice() {
  // A handful of small file reads, done once here and never in a frame.
  const QXManager* root = QXMANAGER.Get();
  // Without a root or a data directory the device fields keep their defaults and are reported that
  // way.
  if (!root || root->DataDirectory().empty()) return;
  std::optional<engine::DeviceInfo> own;
  const engine::DeviceInfo& device = ServicesEnvironment::DeviceFor(GetWorld(), root->DataDirectory(), own);
  _device.device_model = device.DeviceModel();
  _device.device_os_version = device.OperatingSystem();
  _device.device_memory_size = device.SystemMemoryMb();
  _device.device_processor_count = device.ProcessorCount();
  _device.device_processor_frequency = device.ProcessorFrequencyMhz();
  _device.device_processor_type = device.ProcessorType();
  _device.game_version = device.AppVersion();
  _bundleId = device.PackageIdentifier();
  _installerName = device.InstallerName();
}

void AnalyticsManager::Start() {
  BuildAppData();
  GetSession();
  // From here on pause notifications count; earlier ones are ignored, because the document is not
  // filled yet.
  _onStart = true;
}

void AnalyticsManager::BuildAppData() {
  // An event logged before Start may already have opened a session. Assigning _device replaces the
  // whole document, so the session is moved out first and put back afterwards.
  std::optional<SessionData> session = std::move(_appData.session);
  _appData = _device;
  _appData.session = std::move(session);
  _appData.device_platform = AppData::PLATFORM_ANDROID;
  _appData.sdk_version = std::string(QXConfig::VERSION);
  const QXManager* root = QXMANAGER.Get();
  if (!root) return;
  _appData.device_key = root->qxConfig.deviceKey();
  _appData.game_key = root->qxConfig.gameQxId;
  if (root->dataManager) {
    _appData.device_advertising_id = root->dataManager->GetAdvertisingId();
    _appData.game_ab_testing = root->dataManager->GetPlayerSample();
  }
  // The A/B service assigns the sample on first use, so a fresh install reports its group at once.
  if (root->abTestingManager) _appData.game_ab_testing = root->abTestingManager->GetPlayerSample();
}

// --- frames ---

void AnalyticsManager::Update() {
  CountFrame(GetWorld().GetTime().UnscaledDeltaTime());
}

void AnalyticsManager::CountFrame(double frameTime) {
  // The first frame after coming back carries the time spent in the background: take it out, and do
  // not count that frame. A frame that carries less (a driver with a fixed step) adds nothing, so the
  // figures can never go negative.
  const bool resumed = _backgroundSeconds.has_value();
  if (resumed) {
    // After 30 s away, a first frame of 30.2 s adds only 0.2 s. The reset makes the correction
    // apply to one frame.
    frameTime = std::max(0.0, frameTime - *_backgroundSeconds);
    _backgroundSeconds.reset();
  }
  // The first TIME_LOAD_NB frames go to the loading time only. A resumed frame still uses up one
  // of these places, unlike in the frame counts below.
  if (_timeNb < TIME_LOAD_NB) {
    _timeLoad += frameTime;
    ++_timeNb;
    return;
  }
  double& time = _fullScreenAdVisible ? _fpsAdsTime : _fpsNoAdsTime;
  std::int64_t& count = _fullScreenAdVisible ? _fpsAdsNb : _fpsNoAdsNb;
  time += frameTime;
  if (!resumed) ++count;
}

// --- session ---

SessionData& AnalyticsManager::GetSession() {
  // Identity fields and the start time are set once per session, so later calls return the same
  // record under the same key.
  if (!_appData.session) {
    SessionData& session = _appData.session.emplace();
    _sessionPlaytime = GameTime();
    session.key = engine::NewUuidV4();
    session.bundleID = _bundleId;
    session.mmp = QXMANAGER && QXMANAGER->qxConfig.UseTenjin ? "TENJIN" : "";
    session.mediation = "APPLOVIN";
    session.installerName = _installerName;
    session.subplatform = "Google";
  }
  // Copied on each call, not just at creation, so attribution data that arrives during a session
  // reaches it at the next call.
  _appData.session->tenjin = _attribution;
  return *_appData.session;
}

void AnalyticsManager::EndSession() {
  // A quit that follows a pause finds no session here, so the same one is not posted twice.
  if (!_appData.session) return;
  SessionData& session = *_appData.session;
  const QXManager* root = QXMANAGER.Get();
  // Read again because the identifier may have changed since Start filled the document.
  if (root && root->dataManager) _appData.device_advertising_id = root->dataManager->GetAdvertisingId();
  session.is_first = root && root->IsFirstTimeAppLaunched();
  session.is_consent_flow_shown = _consentFlowShown;
  session.consent_flow_status = _consentFlowStatus;
  session.playtime = MillisecondsSince(_sessionPlaytime);
  session.time_load = RoundHalfToEven(_timeLoad);
  session.time_ads = RoundHalfToEven(_fpsAdsTime);
  session.time_no_ads = RoundHalfToEven(_fpsNoAdsTime);
  // The overall rate divides summed frames by summed time instead of averaging the two rates: 300
  // frames in 10 s with ads and 900 in 15 s without give 1200 / 25 = 48, not 45.
  session.fps = FrameRate(_fpsNoAdsNb + _fpsAdsNb, _fpsAdsTime + _fpsNoAdsTime);
  session.fps_ads = FrameRate(_fpsAdsNb, _fpsAdsTime);
  session.fps_no_ads = FrameRate(_fpsNoAdsNb, _fpsNoAdsTime);
  session.app_tracking_status = "";
  session.push_notif_status = "";
  // A last game with playtime 0 is taken as still running: it gets its time so far and keeps the
  // START status.
  if (!session.games.empty() && session.games.back().playtime == 0)
    session.games.back().playtime = MillisecondsSince(_gamePlaytime);

  if (root && root->requestManager) {
    RequestManager& requests = *root->requestManager;
    // The JSON is built from _appData, so this must come before the session is reset.
    requests.SendPost(requests.GetUrlEmpty(SESSION_PATH), GetAppJson());
  }
  DebugSession();
  _appData.session.reset();
  // The index points into the games of the session just dropped, so it must go with it. A game
  // interrupted this way is not carried over, and OnGameFinished then ignores its end.
  _gameD.reset();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
  if (!_onStart) return;
  if (paused) {
    EndSession();
    pauseTime = Now();
    return;
  }
  GetSession();
  // A resume without a recorded pause has no absence to subtract.
  if (!pauseTime) return;
  const std::chrono::duration<double> away = Now() - *pauseTime;
  // The wall clock can be set back while the app is away; a negative span becomes 0.
  _backgroundSeconds = std::max(0.0, away.count());
  pauseTime.reset();
}

void AnalyticsManager::OnApplicationQuit() {
  BaseManager::OnApplicationQuit();
  EndSession();
}

// --- games ---

void AnalyticsManager::OnGameStarted(int level) {
  SessionData& session = GetSession();
  // Starting a game while another runs closes the earlier one's time but leaves its status at
  // START.
  if (_gameD) session.games[*_gameD].playtime = MillisecondsSince(_gamePlaytime);
  session.games.push_back(GameData{.level = level});
  // An index stays valid when push_back reallocates the vector; a pointer or reference to the game
  // would not.
  _gameD = session.games.size() - 1;
  _gamePlaytime = GameTime();
  ++session.nb_start;
  DebugSession();
}

void AnalyticsManager::OnGameFinished(bool win, float score) {
  if (!_gameD || !_appData.session) return;
  SessionData& session = *_appData.session;
  GameData& game = session.games[*_gameD];
  game.score = score;
  game.playtime = MillisecondsSince(_gamePlaytime);
  // A finished game moves from nb_start to a result counter, so nb_start holds games without a
  // result: 3 started and 2 finished leave 1.
  --session.nb_start;
  game.status = win ? GameData::STATUS_WIN : GameData::STATUS_LOSE;
  ++(win ? session.nb_win : session.nb_lose);
  _gameD.reset();
  DebugSession();
}

// --- events ---

void AnalyticsManager::AddEvent(std::string_view key, int amount) {
  // A key seen for the first time yields a null value, which counts as 0 before the amount is
  // added.
  nlohmann::ordered_json& counter = GetSession().events[std::string(key)];
  const std::int64_t current = counter.is_number_integer() ? counter.get<std::int64_t>() : 0;
  counter = current + amount;
}

void AnalyticsManager::AddCustomEvent(int key, int amount) {
  if (key < 0 || key > CUSTOM_EVENT_MAX) {
    engine::LogError(
        "[Analytics Manager] The custom event ID  you are trying to send is out of bounds. Please have it "
        "between 0 and 63 included");
    return;
  }
  AddEvent("custom_event_" + std::to_string(key), amount);
}

void AnalyticsManager::SetConsentFlow(bool shown, int status) {
  _consentFlowShown = shown;
  _consentFlowStatus = status;
}

// --- JSON ---

std::string AnalyticsManager::GetAppJson() const {
  return Dump(_appData.ToJson(), -1);
}

std::string AnalyticsManager::GetSessionJson() {
  return Dump(GetSession().ToJson(), 2);
}

void AnalyticsManager::DebugSession() {
  // With SHOW_DEBUG off the JSON is not even built. With it on, GetSessionJson would open a
  // session if none existed, so EndSession calls this before its reset.
  if constexpr (SHOW_DEBUG) engine::LogInfo("DebugSession " + GetSessionJson());
}

// --- time ---

double AnalyticsManager::GameTime() const {
  return GetWorld().GetTime().GameTime();
}

std::int64_t AnalyticsManager::MillisecondsSince(double gameTime) const {
  // Cuts off fractions of a millisecond: 1.2349 s gives 1234.
  return static_cast<std::int64_t>(std::trunc((GameTime() - gameTime) * 1000.0));
}

std::chrono::system_clock::time_point AnalyticsManager::Now() const {
  return _clock ? _clock() : std::chrono::system_clock::now();
}

}  // namespace Brenvik::Toolvane
