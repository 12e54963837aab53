// Frame cost of a small scene at the game's portrait resolution: 50 lit primitives, 20 screen quads and a
// few text labels, drawn offscreen when there is no display. glFinish per frame, so the figure is the real
// GPU (llvmpipe) cost and not just command submission.
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/matrix_transform.hpp>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace engine;

// One draw of the scene. The shape stays an enum and goes through Primitive in each frame, so the
// list can be built without a renderer.
struct SceneObject {
  PrimitiveShape shape;
  Material material;
  glm::mat4 model;
};

std::vector<SceneObject> BuildScene() {
  constexpr std::array<PrimitiveShape, 5> kShapes = {PrimitiveShape::Cube, PrimitiveShape::Sphere,
                                                     PrimitiveShape::Capsule, PrimitiveShape::Cylinder,
                                                     PrimitiveShape::Cone};
  std::vector<SceneObject> scene;
  // The ground plane is object 0 and the loop adds 49 more, which makes the 50 primitives.
  scene.push_back(
      {PrimitiveShape::Plane, {.colour = {0.3f, 0.6f, 0.3f, 1}}, glm::translate(glm::mat4(1), {0, -1, 10})});
  for (int i = 0; i < 49; ++i) {
    // Seven columns by seven rows: i % 7 gives x from -4.5 to 4.5, while i / 7 moves each row 1.5
    // further in z and cycles y through three heights. For i = 10 that is column 3 of row 1, so
    // (0, 0.5, 5.5).
    const glm::vec3 position(static_cast<float>(i % 7) * 1.5f - 4.5f, static_cast<float>(i / 7 % 3) - 0.5f,
                             4.0f + static_cast<float>(i / 7) * 1.5f);
    const glm::vec4 colour(0.2f + 0.1f * static_cast<float>(i % 8), 0.5f,
                           1.0f - 0.1f * static_cast<float>(i % 9), 1);
    scene.push_back({kShapes[static_cast<std::size_t>(i) % kShapes.size()],
                     {.colour = colour},
                     glm::rotate(glm::translate(glm::mat4(1), position), static_cast<float>(i), {0, 1, 0})});
  }
  return scene;
}

void BM_RenderFrame(benchmark::State& state) {
  auto window = Window::Create({.title = "RenderBench", .size = {540, 1170}, .vsync = false});
  if (!window) {
    // SkipWithError only marks the run as failed; the return is what keeps the code below from
    // using a null window.
    state.SkipWithError("no window/GL context");
    return;
  }
  auto renderer = Renderer::Create(*window);
  auto font = Font::Load(Font::DefaultPath());
  if (!renderer || !font) {
    state.SkipWithError("no renderer or font");
    return;
  }
  const std::vector<SceneObject> scene = BuildScene();
  // Translation comes first in the product, so the 15 degree tilt about x turns the camera in
  // place and leaves it at (0, 3, -2).
  const glm::mat4 camera =
      glm::rotate(glm::translate(glm::mat4(1), {0, 3, -2}), glm::radians(15.0f), {1, 0, 0});
  int frame = 0;
  for (auto _ : state) {
    Renderer& r = *renderer;
    r.BeginFrame({0.5f, 0.7f, 0.9f, 1});
    r.SetCamera(camera, 60.0f, 0.3f, 200.0f);
    r.SetLight(glm::vec3(0.3f, -1.0f, 0.6f), glm::vec3(1.0f), 1.0f, glm::vec3(0.3f));
    for (const SceneObject& o : scene) r.Submit(r.Primitive(o.shape), o.material, o.model);
    r.EndScene();
    // Five columns by four rows. Odd quads use the radial fill, so both fill kinds are in the
    // figure; quad 7 is a radial one at (260, 220).
    for (int i = 0; i < 20; ++i) {
      r.DrawQuad({.position = {40.0f + static_cast<float>(i % 5) * 110.0f,
                               100.0f + static_cast<float>(i / 5) * 120.0f},
                  .size = {90, 90},
                  .colour = {1, 1, 1, 0.8f},
                  .fill = i % 2 ? ImageFill::Radial360 : ImageFill::None,
                  .fillAmount = 0.7f});
    }
    r.DrawText(*font, "Cladeworks", {.size = 64}, {270, 1100}, {0.5f, 0.5f});
    r.DrawText(*font, "x5", {.size = 40, .colour = {1, 0.8f, 0, 1}}, {60, 1000});
    // One label that changes every second at 60 fps, as a countdown would.
    r.DrawText(*font, "00:" + std::to_string(10 + frame / 60 % 50), {.size = 48}, {480, 1000}, {1, 0});
    r.EndFrame();
    r.Finish();
    ++frame;
  }
  // kIsRate divides the iteration count by the measured time, which UseRealTime below makes wall
  // time rather than CPU time.
  state.counters["fps"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
