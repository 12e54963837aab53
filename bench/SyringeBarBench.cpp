// Frame cost of the shipped main scene headless while the syringe game's bar sweeps (its cursor and
// prompt tween every frame, so the HUD is laid out again each frame), against the same scene with the
// bar closed. The game opens as the character opens it, on a goat laid on the first bed.

#include <benchmark/benchmark.h>

#include <memory>

#include "animals/Animal.h"
#include "app/GameTypes.h"
#include "lab/LabController.h"
#include "lab/SyringeController.h"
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
  world->AddSystem(std::make_unique<engine::PreferencesSystem>(engine::PreferencesStore::InMemory()));
  Brenvik::Toolvane::ServicesBootstrap(*world);
  world->LoadScene(*resources->Load<engine::SceneAsset>("Scenes/Main"));
  return world;
}

void BM_MainSceneFrameWithSyringeBar(benchmark::State& state) {
  engine::SetConsoleLogLevel(engine::LogLevel::Warning);
  auto world = MainSceneWorld();
  world->Run(12, kFrame);
  const bool open = state.range(0) != 0;
  if (open) {
    const auto goat = world->GetResources()->Load<engine::Prefab>("Animals/Goat");
    engine::GameObject* object = world->Instantiate(*goat, {0, 0, 60}, glm::quat(1, 0, 0, 0));
    auto* patient = object->GetComponent<Brenvik::Animal>();
    world->Run(1, kFrame);
    Brenvik::LabController::Instance()->AddAnimal(*patient);
    auto* game = Brenvik::SyringeController::Instance();
    game->SetCurrentAnimal(patient);
    game->Display(true);
    game->PlayCursor(patient->prickRatio, patient->bestPrickRatio);
  }
  world->Run(30, kFrame);
  // No touch comes, so the cursor sweeps for as long as the benchmark runs.
  for (auto _ : state) world->Step(kFrame);
  state.counters["bar"] = open ? 1.0 : 0.0;
  world->Quit();
}
BENCHMARK(BM_MainSceneFrameWithSyringeBar)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
