// The headless main-scene frame beside a bare Bullet world holding the same bodies, shapes and triggers
// (copied from the scene's own physics world), stepped alternately in one run, so that machine noise
// hits both alike; and the heap allocations of an idle frame.
//
//   frame_us / bare_step_us   mean time of one frame / one bare physics step (0.02 s)
//   ratio                     frame over bare step
//   allocs_per_frame          operator new and malloc calls per idle frame (main thread)

#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/MainSceneBenchWorld.h"
#include "platform/physics/BulletReplica.h"
#include "tests/support/AllocationCounter.h"

namespace {

constexpr float kFixedStep = 0.02f;
constexpr int kWarmUpFrames = 300;  // past start-up, the first brain ticks and the indicators' reveal

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

void BM_MainSceneFrameBesideBareStep(benchmark::State& state) {
  auto world = benchworld::MainSceneWorld();
  world->Run(kWarmUpFrames, benchworld::kFrame);
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(*world);
  engine::BulletReplica bare(physics->GetPhysicsWorld());
  double frameSeconds = 0.0;
  double bareSeconds = 0.0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    benchworld::MeasuredFrame(*world);
    const Clock::time_point between = Clock::now();
    bare.Step(kFixedStep);
    const Clock::time_point end = Clock::now();
    frameSeconds += Seconds(between - start);
    bareSeconds += Seconds(end - between);
    state.SetIterationTime(Seconds(between - start));
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["frame_us"] = frameSeconds / iterations * 1e6;
  state.counters["bare_step_us"] = bareSeconds / iterations * 1e6;
  state.counters["ratio"] = bareSeconds > 0.0 ? frameSeconds / bareSeconds : 0.0;
  state.counters["bare_objects"] = bare.ObjectCount();
  state.counters["bare_dynamic"] = bare.DynamicBodyCount();
  world->Quit();
}
BENCHMARK(BM_MainSceneFrameBesideBareStep)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_IdleFrameAllocations(benchmark::State& state) {
  auto world = benchworld::MainSceneWorld();
  world->Run(kWarmUpFrames, benchworld::kFrame);
  std::uint64_t allocations = 0;
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    const allocationcounter::CountAllocations count;
    benchworld::MeasuredFrame(*world);
    allocations += count.Allocations();
    bytes += count.Bytes();
  }
  const auto iterations = static_cast<double>(state.iterations());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / iterations;
  state.counters["bytes_per_frame"] = static_cast<double>(bytes) / iterations;
  world->Quit();
}
BENCHMARK(BM_IdleFrameAllocations)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
