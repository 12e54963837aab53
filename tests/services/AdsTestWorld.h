#pragma once

// The services as the app runs them, for the ads tests: the root template on a world with a
// preferences file in a temp folder, sound on the loopback device, and the UI event system so the house
// ads' buttons take real presses. The house ad network is made quick (loads in half a second, an
// interstitial closable after one second, a rewarded ad earned after three) and never fails unless told
// to; the interstitial interval is 0 unless a test sets one. Restart() quits and launches again on the
// same folder.

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferencesSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "services/AdsManager.h"
#include "services/AnalyticsEventSink.h"
#include "services/AnalyticsManager.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdOverlay.h"
#include "services/QXManager.h"
#include "services/RequestManager.h"
#include "services/ServiceRegistration.h"
#include "services/ServicesBootstrap.h"
#include "tests/services/LocalPorts.h"
#include "tests/support/TempFolder.h"

namespace adstest {

constexpr float kFrame = 1.0f / 60.0f;

using Brenvik::Toolvane::AdFormat;
using Brenvik::Toolvane::AdsManager;
using Brenvik::Toolvane::HouseAdNetwork;
using Brenvik::Toolvane::QXManager;

class AdsTestWorld {
 public:
  AdsTestWorld() {
    _types = std::make_shared<engine::TypeRegistry>();
    Brenvik::Toolvane::RegisterServiceComponents(*_types);
    engine::RegisterAudioComponents(*_types);
    _resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
    engine::RegisterAudioAssets(*_resources);
    Launch();
  }
  ~AdsTestWorld() {
    if (_world) _world->Quit();
  }
  AdsTestWorld(const AdsTestWorld&) = delete;
  AdsTestWorld& operator=(const AdsTestWorld&) = delete;

  engine::World& World() { return *_world; }
  engine::Time& Time() { return _world->GetTime(); }
  QXManager& Root() { return *_root; }
  AdsManager& Ads() { return *_root->adsManager; }
  HouseAdNetwork& Network() { return *_root->GetComponent<HouseAdNetwork>(); }
  int SessionEvent(const std::string& name) {
    const auto& events = _root->analyticsManager->GetSession().events;
    return events.contains(name) ? events[name].get<int>() : 0;
  }

  void Run(int frames) { _world->Run(frames, kFrame); }
  void RunSeconds(float seconds) { Run(static_cast<int>(std::ceil(seconds / kFrame))); }
  // Until the SDK is ready and both full-screen formats hold an ad; false when that never happens.
  bool RunUntilLoaded(int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (Network().IsLoaded(AdFormat::Interstitial) && Network().IsLoaded(AdFormat::Rewarded)) return true;
      Run(1);
    }
    return false;
  }

  // A press and release on the middle of `button`, through the UI event system; true when the UI took it.
  bool Tap(engine::Button& button) {
    const glm::vec2 at = button.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    const bool taken = _events->OnPointerDown({engine::PointerEvent::Kind::Down, 0, at});
    if (taken) _events->OnPointerUp({engine::PointerEvent::Kind::Up, 0, at});
    return taken;
  }
  // Taps the close button of the full-screen ad on screen; false when there is none to tap.
  bool TapClose() {
    auto* overlay = Network().Overlay();
    return overlay && overlay->CloseButton() && Tap(*overlay->CloseButton());
  }

  // The "ad_impression" events the analytics SDK logged, as {"event", "params", "time"} records.
  std::vector<nlohmann::ordered_json> Impressions(const std::string& format) {
    std::vector<nlohmann::ordered_json> found;
    std::ifstream in(_root->analyticsSdk->OutputFile());
    for (std::string line; std::getline(in, line);) {
      auto record = nlohmann::ordered_json::parse(line, nullptr, false);
      if (record.is_object() && record["event"] == "ad_impression" && record["params"]["ad_format"] == format)
        found.push_back(std::move(record));
    }
    return found;
  }

  void Restart() {
    _world->Quit();
    _world.reset();
    Launch();
  }

 private:
  void Launch() {
    _world = std::make_unique<engine::World>(
        engine::WorldOptions{.types = _types, .resources = _resources, .seed = 7});
    _world->AddSystem(std::make_unique<engine::AudioSystem>(
        engine::AudioDeviceOptions{.output = engine::AudioOutput::Loopback}));
    _world->AddSystem(std::make_unique<engine::PreferencesSystem>(
        engine::PreferencesStore::Open(_folder.Path() / "preferences.sqlite")));
    _events = &_world->AddSystem(std::make_unique<engine::UiEventSystem>(*_world));
    _root = Brenvik::Toolvane::ServicesBootstrap(*_world,
                                                 {.dataDirectory = _folder.Path(), .systemLanguage = "en"});
    if (!_root) return;
    if (_root->requestManager) _root->requestManager->URL_PROD = servicestest::UnusedLocalUrl("/v");
    Ads().delayInterstitialOverride = 0.0f;
    auto& settings = Network().settings;
    settings.loadDelay = 0.5f;
    settings.loadFailureRate = 0.0f;
    settings.displayFailureRate = 0.0f;
    settings.interstitialCloseDelay = 1.0f;
    settings.rewardedDuration = 3.0f;
    settings.rewardedCloseDelay = 0.5f;
    settings.autoCloseAfter = 0.0f;
  }

  testsupport::TempFolder _folder;
  std::shared_ptr<engine::TypeRegistry> _types;
  std::shared_ptr<engine::Resources> _resources;
  std::unique_ptr<engine::World> _world;
  engine::UiEventSystem* _events = nullptr;
  QXManager* _root = nullptr;
};

}  // namespace adstest
