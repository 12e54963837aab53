/*
 * Registers a draw callback with the render system and, when called, draws the world's particle
 * billboards first and then the UI system's lists in the order it gives them. It also links
 * world-space canvases to the main camera on the way, so that they can receive presses.
 */
#include "platform/draw/SceneDrawing.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace engine {

SceneDrawing::SceneDrawing(World& world, std::shared_ptr<Font> defaultFont)
    : _world(world), _canvases(world.GetResources(), std::move(defaultFont)) {}

void SceneDrawing::Install(RenderSystem& render) {
  render.AddDrawer([this](Renderer& renderer, const CameraView& view) { Draw(renderer, view); });
}

void SceneDrawing::DrawParticles(Renderer& renderer) {
  for (ParticleSystem* system : _world.ObjectsOfType<ParticleSystem>()) {
    // Skipping empty systems also saves the texture lookup.
    if (!system->IsEnabled() || system->Billboards().empty()) continue;
    renderer.DrawBillboards(system->Billboards(), _canvases.LoadTexture(system->texture));
  }
}

void SceneDrawing::Draw(Renderer& renderer, const CameraView& /*view*/) {
  DrawParticles(renderer);
  const UiSystem* ui = _world.GetSystem<UiSystem>();
  // Without a UI system the particles have still been drawn.
  if (!ui) return;
  for (const UiDrawList& list : ui->DrawLists()) {
    if (list.worldSpace) {
      // The probe at (0, 0) finds canvases that cannot produce a ray yet; one that can keeps the
      // event camera it has.
      if (Canvas* canvas = list.canvas.Get(); canvas && !canvas->ScreenRay({0.0f, 0.0f})) {
        // World-space canvases take presses through the main camera.
        canvas->SetEventCamera([&world = _world](glm::vec2 point) -> std::optional<UiRay> {
          // The camera is looked up on each call, so a change of main camera needs no new
          // callback.
          const Camera* camera = Camera::Main(world);
          if (!camera) return std::nullopt;
          const auto ray = camera->ScreenPointToRay(point);
          return UiRay{ray.origin, ray.direction};
        });
      }
    }
    _canvases.Draw(renderer, list);
  }
}

}  // namespace engine
