// Frame cost of the demo scene (lit primitives, a particle effect, a world-space canvas, HUD widgets)
// rendered headless through the offscreen driver, with glFinish every frame so the GPU work is counted.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/FontTextMeasurer.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/draw/SceneDrawing.h"
#include "platform/render/Font.h"
#include "platform/render/RenderRegistration.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiRegistration.h"
#include "platform/ui/UiSystem.h"

namespace {

void BM_DemoSceneFrame(benchmark::State& state) {
  // Must come before the window is created, because SDL reads the variable when it initialises
  // video; the final 1 replaces a value already set in the environment.
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::WindowConfig config;
  config.visible = false;
  auto window = engine::Window::Create(config);
  // A failed window also leaves the renderer null, so the single check below covers both failures.
  auto renderer = window ? engine::Renderer::Create(*window) : nullptr;
  if (!renderer) {
    state.SkipWithError("no GL context");
    return;
  }
  auto types = std::make_shared<engine::TypeRegistry>();
  engine::RegisterRenderComponents(*types);
  engine::RegisterAnimComponents(*types);
  engine::RegisterUiComponents(*types);
  auto resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
  engine::RegisterRenderAssets(*resources);
  engine::RegisterAnimAssets(*resources);
  {
    // The world lives in this inner block so that it, and the render system holding raw renderer
    // and window pointers, is destroyed while both still exist.
    engine::WorldOptions options;
    options.types = types;
    options.resources = resources;
    options.screenSize = window->DrawableSize();
    engine::World world(options);
    std::shared_ptr<engine::Font> font = engine::Font::Load(engine::Font::DefaultPath());
    // Text is measured with the same font object that the drawing gets as its default, so layout
    // and drawn glyphs agree.
    world.AddSystem(std::make_unique<engine::UiSystem>(std::make_unique<cladeworks::FontTextMeasurer>(font)));
    auto& render = world.AddSystem(std::make_unique<engine::RenderSystem>(renderer.get(), window.get()));
    engine::SceneDrawing drawing(world, font);
    drawing.Install(render);
    world.LoadScene(*resources->Load<engine::SceneAsset>("Demo/Demo"));
    // One untimed step keeps first-frame work out of the measured iterations.
    world.Step(1.0f / 60.0f);
    for (auto _ : state) {
      world.Step(1.0f / 60.0f);
      renderer->Finish();
    }
  }
  state.counters["width"] = window->DrawableSize().x;
  state.counters["height"] = window->DrawableSize().y;
}

}  // namespace

// Wall time is reported because rendering done on driver threads, or time spent waiting in Finish,
// would not show up in this thread's CPU time.
BENCHMARK(BM_DemoSceneFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
