/*
 * Measures one 1/60 s world step, once for a crowd of animated creatures and once for a group of
 * particle systems. Each benchmark builds its own world from fresh types and resources and fills
 * it from one prefab before the timed loop, so loading and instantiation stay out of the result.
 */
#include <benchmark/benchmark.h>

#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace {
std::shared_ptr<engine::Resources> Content() {
  auto r = std::make_shared<engine::Resources>("/work/main/tests/data/anim");
  engine::RegisterAnimAssets(*r);
  return r;
}
std::shared_ptr<engine::TypeRegistry> Types() {
  auto t = std::make_shared<engine::TypeRegistry>();
  engine::RegisterAnimComponents(*t);
  return t;
}

void BM_AnimatorsFrame(benchmark::State& state) {
  auto resources = Content();
  engine::World world({.types = Types(), .resources = resources});
  auto prefab = resources->Load<engine::Prefab>("Models/Creature");
  for (int i = 0; i < state.range(0); ++i) {
    auto* o = world.Instantiate(*prefab);
    // Even indices walk and odd ones do not, so the 100 creatures split 50/50 between the two
    // parameter values.
    o->GetComponent<engine::Animator>()->SetBool("Walk", (i % 2) == 0);
  }
  for (auto _ : state) world.Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsFrame)->Arg(100);

void BM_ParticlesFrame(benchmark::State& state) {
  auto resources = Content();
  engine::World world({.types = Types(), .resources = resources});
  auto prefab = resources->Load<engine::Prefab>("Effects/Stream");
  std::vector<engine::ParticleSystem*> systems;
  for (int i = 0; i < 20; ++i) {
    auto* ps = world.Instantiate(*prefab)->GetComponent<engine::ParticleSystem>();
    ps->rateOverTime = 100.0f;
    ps->startLifetime = {2.0f, 2.0f};
    ps->gravityModifier = 0.5f;
    ps->colorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
    systems.push_back(ps);
  }
  // 180 steps cover 3 s, longer than the 2 s lifetime, so by then particles expire as well as
  // spawn; 100 a second for 2 s works out at about 200 per system.
  world.Run(180, 1.0f / 60.0f);  // reach the steady count
  std::size_t drawn = 0;
  for (auto _ : state) {
    world.Step(1.0f / 60.0f);
    // Fetching the billboards is inside the timed loop, so its cost counts towards the frame.
    for (auto* ps : systems) drawn += ps->Billboards().size();
  }
  state.counters["particles"] = static_cast<double>(drawn) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ParticlesFrame);
}  // namespace
BENCHMARK_MAIN();
