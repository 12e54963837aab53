#pragma once

// The shipped main scene in a world put together the way the app runs it headless (input routed to the
// UI first, physics, loopback audio, UI, a render system without a renderer, preferences in memory, the
// services root before the scene), and extra hunting-ground animals for the crowd benchmarks.

#include <memory>

#include "app/GameTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/PreferencesSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/ServicesBootstrap.h"

namespace benchworld {

constexpr float kFrame = 1.0f / 60.0f;

inline std::unique_ptr<engine::World> MainSceneWorld() {
  engine::SetConsoleLogLevel(engine::LogLevel::Warning);
  auto types = std::make_shared<engine::TypeRegistry>();
  cladeworks::RegisterGameTypes(*types);
  auto resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
  cladeworks::RegisterGameAssets(*resources);
  auto world = std::make_unique<engine::World>(
      engine::WorldOptions{.types = types, .resources = resources, .seed = 1, .screenSize = {540, 1170}});
  auto& inputs = world->AddSystem(
      std::make_unique<engine::InputSystem>(std::make_unique<engine::ScriptedInputSource>()));
  auto& uiEvents = world->AddSystem(std::make_unique<engine::UiEventSystem>(*world));
  inputs.AddHandler(uiEvents, engine::InputSystem::kUiPriority);
  world->AddSystem(std::make_unique<engine::PhysicsSystem>());
  world->AddSystem(
      std::make_unique<engine::AudioSystem>(engine::AudioDeviceOptions{engine::AudioOutput::Loopback}));
  world->AddSystem(std::make_unique<engine::UiSystem>());
  world->AddSystem(std::make_unique<engine::RenderSystem>());
  world->AddSystem(std::make_unique<engine::PreferencesSystem>(engine::PreferencesStore::InMemory()));
  Brenvik::Toolvane::ServicesBootstrap(*world);
  world->LoadScene(*resources->Load<engine::SceneAsset>("Scenes/Main"));
  return world;
}

// One measured frame. Not inlined, so that an instruction count (valgrind --tool=callgrind
// --toggle-collect='benchworld::MeasuredFrame*') takes exactly the frames a benchmark times.
[[gnu::noinline]] inline void MeasuredFrame(engine::World& world) {
  world.Step(kFrame);
}

// Extra goats scattered over the hunting ground's grass, each with its own home.
inline void AddGoats(engine::World& world, int count) {
  const auto goat = world.GetResources()->Load<engine::Prefab>("Animals/Goat");
  engine::Random random(7);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at(random.Range(-25.0f, 25.0f), 0.0f, random.Range(50.0f, 95.0f));
    const glm::quat facing = glm::angleAxis(glm::radians(random.Range(-180.0f, 180.0f)), engine::kUp);
    if (engine::GameObject* animal = world.Instantiate(*goat, at, facing))
      animal->GetTransform().SetLocalScale(glm::vec3(2.0f));
  }
}

}  // namespace benchworld
