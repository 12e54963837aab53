#pragma once

// The shipped main scene in a world put together the way the app puts it together headless: every
// facility's components and assets, the input system routing presses to the UI first, the physics,
// audio (loopback), UI and render systems, the preferences store in a folder of its own, the services
// root started before the scene. Presses are scripted through the input system, as a player's touches
// arrive, at the app's default headless screen size.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "frame/Game.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferencesSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/QXManager.h"
#include "services/ServicesBootstrap.h"
#include "tests/support/TempFolder.h"

namespace frametest {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr const char* kMainScene = "Scenes/Main";

class MainSceneWorld {
 public:
  MainSceneWorld() : MainSceneWorld(std::filesystem::path()) {}
  // Keeps progress in `dataDirectory` instead of a folder of its own, so that a second world made after
  // this one has gone plays on from the same store: a restart.
  explicit MainSceneWorld(const std::filesystem::path& dataDirectory)
      : _dataDirectory(dataDirectory.empty() ? _folder.Path() : dataDirectory) {
    auto types = std::make_shared<engine::TypeRegistry>();
    cladeworks::RegisterGameTypes(*types);
    auto resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
    cladeworks::RegisterGameAssets(*resources);
    _world = std::make_unique<engine::World>(
        engine::WorldOptions{.types = types, .resources = resources, .seed = 1, .screenSize = {540, 1170}});
    AddSystems();
    _root = Brenvik::Toolvane::ServicesBootstrap(*_world,
                                                 {.dataDirectory = _dataDirectory, .systemLanguage = "en"});
  }
  ~MainSceneWorld() { _world->Quit(); }

  engine::World& World() { return *_world; }
  const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
  engine::PreferencesStore& Store() { return _world->GetSystem<engine::PreferencesSystem>()->Store(); }
  Brenvik::Toolvane::QXManager* Root() const { return _root; }

  bool LoadMainScene() {
    const auto scene = _world->GetResources()->Load<engine::SceneAsset>(kMainScene);
    return scene && _world->LoadScene(*scene);
  }
  void Run(int frames) { _world->Run(frames, kHeadlessFrame); }
  engine::ScriptedInputSource& Input() { return *_input; }

  // A finger tapping the middle of the button in the next frame, then frames enough for the release.
  void Tap(engine::Button& button) {
    const glm::vec2 at = button.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    const std::int64_t next = _world->GetTime().FrameCount() + 1;
    _input->Press(next, at).Release(next + 1, at);
    Run(2);
  }

 private:
  void AddSystems() {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    _input = source.get();
    auto& inputs = _world->AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    auto& uiEvents = _world->AddSystem(std::make_unique<engine::UiEventSystem>(*_world));
    inputs.AddHandler(uiEvents, engine::InputSystem::kUiPriority);
    _world->AddSystem(std::make_unique<engine::PhysicsSystem>());
    _world->AddSystem(
        std::make_unique<engine::AudioSystem>(engine::AudioDeviceOptions{engine::AudioOutput::Loopback}));
    _world->AddSystem(std::make_unique<engine::UiSystem>());
    _world->AddSystem(std::make_unique<engine::RenderSystem>());
    _world->AddSystem(std::make_unique<engine::PreferencesSystem>(
        engine::PreferencesStore::Open(_dataDirectory / engine::PreferencesStore::kDefaultFileName)));
  }

  testsupport::TempFolder _folder;
  std::filesystem::path _dataDirectory;
  std::unique_ptr<engine::World> _world;
  engine::ScriptedInputSource* _input = nullptr;  // owned by the input system
  Brenvik::Toolvane::QXManager* _root = nullptr;
};

}  // namespace frametest
