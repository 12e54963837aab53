#pragma once

// A game world set up the way the app sets it up (a preferences file in a data folder of its own, the
// content store, the services started before any scene), for the services and frame tests. Restart()
// quits and builds a new world on the same folder: the next launch of the app.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferencesSystem.h"
#include "services/ServiceRegistration.h"
#include "services/ServicesBootstrap.h"
#include "tests/support/TempFolder.h"

namespace servicestest {

constexpr float kFrame = 1.0f / 60.0f;

using TempFolder = testsupport::TempFolder;

// The "event" of every JSON line of an event record file.
inline std::vector<std::string> ReadEvents(const std::filesystem::path& file) {
  std::vector<std::string> events;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
    const auto record = nlohmann::json::parse(line, nullptr, false);
    if (record.is_object() && record.contains("event")) events.push_back(record["event"].get<std::string>());
  }
  return events;
}

inline int CountOf(const std::vector<std::string>& events, const std::string& name) {
  int count = 0;
  for (const auto& event : events) count += event == name ? 1 : 0;
  return count;
}

struct WorldSetup {
  std::filesystem::path contentRoot = CLADEWORKS_CONTENT_DIR;
  std::function<void(engine::TypeRegistry&)> registerTypes{};
  bool bootstrap = true;
  std::uint64_t seed = 1;
  // The device language the services see: fixed, so no test depends on the machine's locale.
  std::string systemLanguage = "en";
};

class ServicesTestWorld {
 public:
  explicit ServicesTestWorld(WorldSetup setup = {}) : _setup(std::move(setup)) {
    _types = std::make_shared<engine::TypeRegistry>();
    Brenvik::Toolvane::RegisterServiceComponents(*_types);
    if (_setup.registerTypes) _setup.registerTypes(*_types);
    _resources = std::make_shared<engine::Resources>(_setup.contentRoot);
    Launch();
  }
  ~ServicesTestWorld() {
    if (_world) _world->Quit();
  }

  engine::World& World() { return *_world; }
  engine::PreferencesStore& Store() { return _world->GetSystem<engine::PreferencesSystem>()->Store(); }
  const std::filesystem::path& DataDir() const { return _folder.Path(); }
  std::filesystem::path PreferencesFile() const { return _folder.Path() / "preferences.sqlite"; }
  Brenvik::Toolvane::QXManager* Root() const { return _root; }
  void Run(int frames) { _world->Run(frames, kFrame); }

  // Quits the app as the player would and launches it again on the same data.
  void Restart() {
    _world->Quit();
    _world.reset();
    Launch();
  }

 private:
  void Launch() {
    engine::WorldOptions options;
    options.types = _types;
    options.resources = _resources;
    options.seed = _setup.seed;
    _world = std::make_unique<engine::World>(options);
    _world->AddSystem(
        std::make_unique<engine::PreferencesSystem>(engine::PreferencesStore::Open(PreferencesFile())));
    _root = _setup.bootstrap
                ? Brenvik::Toolvane::ServicesBootstrap(*_world, {.systemLanguage = _setup.systemLanguage})
                : nullptr;
  }

  WorldSetup _setup;
  TempFolder _folder;
  std::shared_ptr<engine::TypeRegistry> _types;
  std::shared_ptr<engine::Resources> _resources;
  std::unique_ptr<engine::World> _world;
  Brenvik::Toolvane::QXManager* _root = nullptr;
};

}  // namespace servicestest
