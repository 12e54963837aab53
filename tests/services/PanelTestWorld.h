#pragma once

// The services root as the app starts it, with what its panels need to be driven like a player would:
// presses scripted through the input system and routed to the UI first, UI layout, sound on the
// loopback device and a preferences file in a temp folder. The root carries the settings panel with
// its debug window. `content` may point at a prepared copy of the content folder.

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferencesSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/QXManager.h"
#include "services/ServiceRegistration.h"
#include "services/ServicesBootstrap.h"
#include "tests/support/TempFolder.h"

namespace servicestest {

struct PanelSetup {
  std::filesystem::path content = CLADEWORKS_CONTENT_DIR;
  glm::ivec2 screen{540, 1170};
  std::string systemLanguage = "en";
  // Runs on the fresh store before the services start (stored choices of an earlier launch).
  std::function<void(engine::PreferencesStore&)> before{};
};

class PanelTestWorld {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  explicit PanelTestWorld(PanelSetup setup = {}) {
    auto types = std::make_shared<engine::TypeRegistry>();
    Brenvik::Toolvane::RegisterServiceComponents(*types);
    engine::RegisterAudioComponents(*types);
    auto resources = std::make_shared<engine::Resources>(setup.content);
    engine::RegisterAudioAssets(*resources);
    _world = std::make_unique<engine::World>(
        engine::WorldOptions{.types = types, .resources = resources, .screenSize = setup.screen});
    auto source = std::make_unique<engine::ScriptedInputSource>();
    _input = source.get();
    auto& inputs = _world->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    auto& uiEvents = _world->AddSystem(std::make_unique<engine::UiEventSystem>(*_world));
    inputs.AddHandler(uiEvents, engine::InputSystem::kUiPriority);
    _world->AddSystem(std::make_unique<engine::AudioSystem>(
        engine::AudioDeviceOptions{.output = engine::AudioOutput::Loopback}));
    _world->AddSystem(std::make_unique<engine::UiSystem>());
    auto& prefs = _world->AddSystem(std::make_unique<engine::PreferencesSystem>(
        engine::PreferencesStore::Open(_folder.Path() / "preferences.sqlite")));
    if (setup.before) setup.before(prefs.Store());
    _root = Brenvik::Toolvane::ServicesBootstrap(
        *_world, {.dataDirectory = _folder.Path(), .systemLanguage = setup.systemLanguage});
  }
  ~PanelTestWorld() {
    if (_world) _world->Quit();
  }
  PanelTestWorld(const PanelTestWorld&) = delete;
  PanelTestWorld& operator=(const PanelTestWorld&) = delete;

  engine::World& World() { return *_world; }
  Brenvik::Toolvane::QXManager& Root() { return *_root; }
  engine::PreferencesStore& Store() { return _world->GetSystem<engine::PreferencesSystem>()->Store(); }
  void Run(int frames) { _world->Run(frames, kFrame); }

  // A finger on the middle of the button in the next frame, lifted in the frame after; the click lands
  // in that second frame.
  void Tap(engine::Button& button) {
    Run(1);  // lays the button out where it is now
    TapAt(button.GetComponent<engine::RectTransform>()->ScreenRect().Center());
  }
  // Screen pixels, origin bottom-left.
  void TapAt(glm::vec2 at) {
    const std::int64_t next = _world->GetTime().FrameCount() + 1;
    _input->Press(next, at).Release(next + 1, at);
    Run(2);
  }
  void Type(std::string text) {
    _input->Type(_world->GetTime().FrameCount() + 1, std::move(text));
    Run(1);
  }

 private:
  testsupport::TempFolder _folder;
  std::unique_ptr<engine::World> _world;
  engine::ScriptedInputSource* _input = nullptr;
  Brenvik::Toolvane::QXManager* _root = nullptr;
};

// A copy of the shipped services content (root template, configuration, panel, sprites) whose language
// tables and configuration a test replaces.
class PreparedContent {
 public:
  // With the shipped language tables, or with none (the test writes its own).
  explicit PreparedContent(bool shippedLanguages = false) {
    const std::filesystem::path shipped = CLADEWORKS_CONTENT_DIR;
    for (const char* file : {"QXManager.prefab", "QXConfigData.json"})
      std::filesystem::copy_file(shipped / file, _folder.Path() / file);
    for (const char* folder : {"Toolvane", "Sprites/Settings", "Sprites/Hud", "Sprites/I18n"}) {
      std::filesystem::create_directories(_folder.Path() / folder);
      std::filesystem::copy(shipped / folder, _folder.Path() / folder,
                            std::filesystem::copy_options::recursive);
    }
    std::filesystem::create_directories(_folder.Path() / "I18n");
    if (shippedLanguages)
      for (const char* folder : {"I18n", "I18nBase"})
        std::filesystem::copy(shipped / folder, _folder.Path() / folder,
                              std::filesystem::copy_options::recursive);
  }
  // Changes the services configuration the root will read.
  void Configure(const std::function<void(nlohmann::ordered_json&)>& change) const {
    std::ifstream in(_folder.Path() / "QXConfigData.json");
    nlohmann::ordered_json config = nlohmann::ordered_json::parse(in);
    change(config);
    std::ofstream(_folder.Path() / "QXConfigData.json") << config.dump();
  }
  const std::filesystem::path& Path() const { return _folder.Path(); }

 private:
  testsupport::TempFolder _folder;
};

}  // namespace servicestest
