// Frame cost of the shipped main scene headless (no drawing) with a populated hunting ground: the
// scene's own eight animals, and then a crowd of extra goats. The animals think on a 0.5 s timer and
// only write a velocity every physics step, so the cost per animal should stay small.

#include <benchmark/benchmark.h>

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

// Extra goats scattered over the hunting ground's grass, each with its own home.
void AddGoats(engine::World& world, int count) {
  const auto goat = world.GetResources()->Load<engine::Prefab>("Animals/Goat");
  engine::Random random(7);
  for (int i = 0; i < count; ++i) {
    const glm::vec3 at(random.Range(-25.0f, 25.0f), 0.0f, random.Range(50.0f, 95.0f));
    const glm::quat facing = glm::angleAxis(glm::radians(random.Range(-180.0f, 180.0f)), engine::kUp);
    if (engine::GameObject* animal = world.Instantiate(*goat, at, facing))
      animal->GetTransform().SetLocalScale(glm::vec3(2.0f));
  }
}

void BM_MainSceneFrameWithExtraAnimals(benchmark::State& state) {
  engine::SetConsoleLogLevel(engine::LogLevel::Warning);
  auto world = MainSceneWorld();
  AddGoats(*world, static_cast<int>(state.range(0)));
  world->Run(120, kFrame);  // past start-up and the first brain ticks
  for (auto _ : state) world->Step(kFrame);
  state.counters["animals"] = static_cast<double>(8 + state.range(0));
  world->Quit();
}
BENCHMARK(BM_MainSceneFrameWithExtraAnimals)->Arg(0)->Arg(50)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
