// Frame cost of the shipped main scene headless with the character at the DNA machine and its panel
// raised (the world-space panel with its keys, counters and strand laid out and hit-testable), against
// the same scene with the machine idle.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameTypes.h"
#include "bench/MainSceneBenchWorld.h"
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

using benchworld::kFrame;
using benchworld::MainSceneWorld;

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
