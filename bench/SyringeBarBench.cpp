// Frame cost of the shipped main scene headless while the syringe game's bar sweeps (its cursor and
// prompt tween every frame, so the HUD is laid out again each frame), against the same scene with the
// bar closed. The game opens as the character opens it, on a goat laid on the first bed.

#include <benchmark/benchmark.h>

#include <memory>

#include "animals/Animal.h"
#include "app/GameTypes.h"
#include "bench/MainSceneBenchWorld.h"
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

using benchworld::kFrame;
using benchworld::MainSceneWorld;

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
