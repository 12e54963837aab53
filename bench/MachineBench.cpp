// Frame cost of the shipped main scene headless with the character at the DNA machine and its panel
// raised (the world-space panel with its keys, counters and strand laid out and hit-testable), against
// the same scene with the machine idle.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "dna/MachineController.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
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

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> MainSceneWorld() {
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
  auto& prefs =
      world->AddSystem(std::make_unique<engine::PreferencesSystem>(engine::PreferencesStore::InMemory()));
  // Past the first game, with a stock on every key.
  prefs.Store().SetInt("LEVEL1", 3);
  for (const char* colour : {"Red", "Yellow", "Green", "Blue"})
    prefs.Store().SetInt(std::string("SYRINGE_KEY") + colour, 9);
  Brenvik::Toolvane::ServicesBootstrap(*world);
  world->LoadScene(*resources->Load<engine::SceneAsset>("Scenes/Main"));
  return world;
}

void BM_MainSceneFrameAtTheMachine(benchmark::State& state) {
  engine::SetConsoleLogLevel(engine::LogLevel::Warning);
  auto world = MainSceneWorld();
  world->Run(12, kFrame);
  const bool inUse = state.range(0) != 0;
  if (inUse) Brenvik::MachineController::Instance()->Enter();
  world->Run(60, kFrame);
  for (auto _ : state) world->Step(kFrame);
  state.counters["machine"] = inUse ? 1.0 : 0.0;
  world->Quit();
}
BENCHMARK(BM_MainSceneFrameAtTheMachine)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
