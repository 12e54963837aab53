// Draw cost of the shipped main scene at the phone's 540 x 1170, through the offscreen driver, with
// glFinish after every frame so that the GPU's (here Mesa's software renderer's) work is counted. The
// game is not stepped inside the timing: each iteration is one render phase of a world that was run to
// a steady state with the character placed at a view a player sees often:
//   0  the entrance, looking down the corridor;
//   1  the middle of the corridor after a quarter turn (the camera pulled in by the wall);
//   2  the sniper deck, over the hunting ground with its animals, trees and fences (the heaviest);
//   3  inside the DNA room, facing the machine.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/FontTextMeasurer.h"
#include "bench/MainSceneBenchWorld.h"
#include "frame/QXBehaviour.h"
#include "platform/core/Transform.h"
#include "platform/draw/SceneDrawing.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "player/Character.h"
#include "player/Player.h"

namespace {

struct View {
  glm::vec3 position;
  float yaw;
};
constexpr View kViews[] = {
    {{0.0f, 0.0f, 2.0f}, 0.0f},
    {{0.0f, 0.0f, 16.0f}, 90.0f},
    {{0.0f, 2.0f, 40.0f}, 0.0f},
    {{6.0f, 0.0f, 15.0f}, 90.0f},
};

void BM_MainSceneDraw(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  auto window = engine::Window::Create({.visible = false, .vsync = false});
  auto renderer = window ? engine::Renderer::Create(*window) : nullptr;
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  auto world = benchworld::MainSceneWorld();
  auto* render = world->GetSystem<engine::RenderSystem>();
  render->SetTarget(renderer.get(), window.get());
  std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::DefaultPath());
  engine::SceneDrawing drawing(*world, font);
  drawing.Install(*render);
  world->Run(30, benchworld::kFrame);  // past start-up and the indicators' reveal

  const View& view = kViews[state.range(0)];
  Brenvik::Player* player = Brenvik::QXBehaviour::player();
  if (!player || !player->character) {
    state.SkipWithError("the main scene has no player");
    return;
  }
  engine::Transform& body = player->character->GetTransform();
  body.SetPosition(view.position);
  body.SetEulerAngles({0.0f, view.yaw, 0.0f});
  world->Run(90, benchworld::kFrame);  // the camera settles, doors open

  for (auto _ : state) {
    render->Render(*world);
    renderer->Finish();
  }
  const engine::FrameStats& stats = renderer->Stats();
  state.counters["meshDraws"] = stats.meshDraws;
  state.counters["quads"] = stats.quads;
  world->Quit();
}
BENCHMARK(BM_MainSceneDraw)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
