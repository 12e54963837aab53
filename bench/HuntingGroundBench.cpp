// Frame cost of the shipped main scene headless (no drawing) with a populated hunting ground: the
// scene's own eight animals, and then a crowd of extra goats up to 1,000 animals. The animals think on
// a 0.5 s timer and only write a velocity every physics step, so the cost per animal should stay small.

#include <benchmark/benchmark.h>

#include "bench/MainSceneBenchWorld.h"

namespace {

void BM_MainSceneFrameWithExtraAnimals(benchmark::State& state) {
  auto world = benchworld::MainSceneWorld();
  benchworld::AddGoats(*world, static_cast<int>(state.range(0)));
  world->Run(120, benchworld::kFrame);  // past start-up and the first brain ticks
  for (auto _ : state) benchworld::MeasuredFrame(*world);
  state.counters["animals"] = static_cast<double>(8 + state.range(0));
  world->Quit();
}
BENCHMARK(BM_MainSceneFrameWithExtraAnimals)
    ->Arg(0)
    ->Arg(50)
    ->Arg(200)
    ->Arg(992)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
