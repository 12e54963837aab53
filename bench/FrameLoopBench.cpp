// Cost of one frame of the engine loop: objects with a per-frame component each, plus running tweens.

#include <benchmark/benchmark.h>

#include "platform/core/World.h"

namespace {

struct Spinner : engine::Component {
  ENGINE_COMPONENT(Spinner)
  float angle = 0.0f;
  void Update() override {
    // Scaling by the frame time gives 90 degrees a second whatever the step; at 1/60 s that is 1.5
    // degrees a frame.
    angle += 90.0f * GetWorld().GetTime().DeltaTime();
    GetTransform().SetLocalEulerAngles({0.0f, angle, 0.0f});
  }
};

void BM_Frame(benchmark::State& state) {
  const auto objects = static_cast<int>(state.range(0));
  const auto tweens = static_cast<int>(state.range(1));
  engine::World world;
  for (int i = 0; i < objects; ++i) {
    engine::GameObject& object = world.CreateGameObject("o" + std::to_string(i));
    object.AddComponent<Spinner>();
    // Only the first `tweens` objects get a tween, so a count of 0 measures the components alone.
    if (i < tweens)
      world.Tweens()
          .Move(object.GetTransform(), {0.0f, 1.0f, 0.0f}, 2.0f)
          .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step(1.0f / 60.0f);
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.counters["objects"] = objects;
  state.counters["tweens"] = static_cast<double>(world.Tweens().Count());
}

}  // namespace

// Each pair is {objects, tweens}: the first two differ only in tweens, which separates their cost,
// and the third shows how the total scales down.
BENCHMARK(BM_Frame)->Args({1000, 1000})->Args({1000, 0})->Args({100, 100})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
