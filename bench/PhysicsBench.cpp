// Cost of one physics step (0.02 s) with 1,000 dynamic bodies, half boxes and half spheres, dropped as
// a 10 x 10 x 10 block into a walled pen, and of the queries the game makes against such a scene.
// Each case builds its scene once, so iteration counts are fixed.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using engine::ColliderShape;

constexpr float kStep = 0.02f;
constexpr int kSide = 10;  // bodies per row, rows per layer, layers

struct Scene {
  std::unique_ptr<engine::PhysicsWorld> world = std::make_unique<engine::PhysicsWorld>();
  std::vector<engine::BodyHandle> bodies;
};

Scene MakePile(int triggerVolumes) {
  Scene scene;
  engine::PhysicsWorld& world = *scene.world;
  world.CreateCollider({.shape = ColliderShape::Box({0, -0.5f, 0}, {60, 1, 60})});
  // A pen keeps the pile together; on open ground the spheres would roll away for good.
  for (const float side : {-1.0f, 1.0f}) {
    world.CreateCollider(
        {.shape = ColliderShape::Box({}, {1, 4, 16}), .pose = {.position = {side * 8.0f, 2, 0}}});
    world.CreateCollider(
        {.shape = ColliderShape::Box({}, {16, 4, 1}), .pose = {.position = {0, 2, side * 8.0f}}});
  }
  for (int i = 0; i < kSide * kSide * kSide; ++i) {
    const float x = static_cast<float>(i % kSide) * 1.1f - 5.0f;
    const float z = static_cast<float>((i / kSide) % kSide) * 1.1f - 5.0f;
    const float y = static_cast<float>(i / (kSide * kSide)) * 1.1f + 0.6f;
    const engine::BodyHandle body = world.CreateBody({.pose = {.position = {x, y, z}}});
    const ColliderShape shape =
        i % 2 == 0 ? ColliderShape::Box({}, {0.8f, 0.8f, 0.8f}) : ColliderShape::Sphere({}, 0.4f);
    world.CreateCollider({.shape = shape, .body = body});
    scene.bodies.push_back(body);
  }
  // Station-sized volumes over the pile, each overlapping a few dozen bodies.
  for (int i = 0; i < triggerVolumes; ++i) {
    const float x = static_cast<float>(i % 4) * 3.0f - 4.5f;
    const float z = static_cast<float>(i / 4) * 3.0f - 4.5f;
    world.CreateCollider(
        {.shape = ColliderShape::Box({}, {2, 2, 2}), .isTrigger = true, .pose = {.position = {x, 1, z}}});
  }
  return scene;
}

void Simulate(engine::PhysicsWorld& world, int steps) {
  for (int i = 0; i < steps; ++i) world.Step(kStep);
}

// The first 5 s after the drop: every body awake and colliding (the expensive phase).
void BM_StepDroppedPile(benchmark::State& state) {
  Scene scene = MakePile(static_cast<int>(state.range(0)));
  size_t events = 0;
  for (auto _ : state) {
    const engine::StepResult& result = scene.world->Step(kStep);
    events += result.triggerEvents.size();
    benchmark::DoNotOptimize(result.movedBodies.data());
  }
  state.counters["triggerEvents"] = static_cast<double>(events);
}
BENCHMARK(BM_StepDroppedPile)->Arg(0)->Arg(16)->Iterations(250)->Unit(benchmark::kMillisecond);

// The same pile once every body has gone to sleep (20 to 30 s after the drop, depending on how it
// fell). The trigger volumes still test their sleeping contacts every step.
void BM_StepSleepingPile(benchmark::State& state) {
  Scene scene = MakePile(16);
  for (int i = 0; i < 5000 && !scene.world->Step(kStep).movedBodies.empty(); ++i) {
  }
  for (auto _ : state) benchmark::DoNotOptimize(scene.world->Step(kStep).movedBodies.size());
}
BENCHMARK(BM_StepSleepingPile)->Iterations(500)->Unit(benchmark::kMicrosecond);

void BM_RaycastIntoPile(benchmark::State& state) {
  Scene scene = MakePile(16);
  Simulate(*scene.world, 250);
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.world->Raycast({.origin = {0, 30, -40}, .direction = {0, -0.5f, 1}}));
  }
}
BENCHMARK(BM_RaycastIntoPile)->Iterations(100000)->Unit(benchmark::kMicrosecond);

// A zoo dinosaur's chicken search: every collider within 100 m, here the whole pile.
void BM_OverlapSphereWholePile(benchmark::State& state) {
  Scene scene = MakePile(16);
  Simulate(*scene.world, 250);
  for (auto _ : state) {
    benchmark::DoNotOptimize(scene.world->OverlapSphere({.center = {0, 0, 0}, .radius = 100}).size());
  }
}
BENCHMARK(BM_OverlapSphereWholePile)->Iterations(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
