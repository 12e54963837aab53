#pragma once

// The services as the app runs them, with sound: the root template bootstrapped on a world with a
// preferences file in a temp folder, the audio system on the loopback device and the sound catalogues
// loadable. The API base URL points at `apiBaseUrl` (by default a local port nothing listens on), so no
// test ever posts to a collector a developer left running.

#include <memory>
#include <string>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "services/AnalyticsManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/RequestManager.h"
#include "services/RequestSystem.h"
#include "services/SoundManager.h"
#include "tests/services/LocalPorts.h"
#include "tests/services/ServicesTestWorld.h"

namespace servicestest {

class GameServicesWorld {
 public:
  explicit GameServicesWorld(std::string apiBaseUrl = UnusedLocalUrl("/v")) {
    auto types = std::make_shared<engine::TypeRegistry>();
    Brenvik::Toolvane::RegisterServiceComponents(*types);
    engine::RegisterAudioComponents(*types);
    auto resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
    engine::RegisterAudioAssets(*resources);
    _world = std::make_unique<engine::World>(engine::WorldOptions{.types = types, .resources = resources});
    _world->AddSystem(std::make_unique<engine::AudioSystem>(
        engine::AudioDeviceOptions{.output = engine::AudioOutput::Loopback}));
    _world->AddSystem(std::make_unique<engine::PreferencesSystem>(
        engine::PreferencesStore::Open(_folder.Path() / "preferences.sqlite")));
    _root = Brenvik::Toolvane::ServicesBootstrap(*_world,
                                                 {.dataDirectory = _folder.Path(), .systemLanguage = "en"});
    if (_root && _root->requestManager) _root->requestManager->URL_PROD = std::move(apiBaseUrl);
  }
  ~GameServicesWorld() { Quit(); }
  GameServicesWorld(const GameServicesWorld&) = delete;
  GameServicesWorld& operator=(const GameServicesWorld&) = delete;

  engine::World& World() { return *_world; }
  Brenvik::Toolvane::QXManager& Root() { return *_root; }
  Brenvik::Toolvane::SoundManager& Sound() { return *_root->soundManager; }
  Brenvik::Toolvane::AnalyticsManager& Analytics() { return *_root->analyticsManager; }
  Brenvik::Toolvane::RequestManager& Requests() { return *_root->requestManager; }
  Brenvik::Toolvane::QXDataManager& Data() { return *_root->dataManager; }
  engine::HttpClient& Http() { return _world->GetSystem<Brenvik::Toolvane::RequestSystem>()->Client(); }
  engine::AudioDevice& Audio() { return _world->GetSystem<engine::AudioSystem>()->Device(); }

  void Step(float delta) { _world->Step(delta); }
  void Run(int frames, float delta) { _world->Run(frames, delta); }
  // The app quitting: the last session is posted before everything is destroyed.
  void Quit() {
    if (_world) _world->Quit();
  }

 private:
  TempFolder _folder;
  std::unique_ptr<engine::World> _world;
  Brenvik::Toolvane::QXManager* _root = nullptr;
};

}  // namespace servicestest
