#include "app/SceneDrawing.h"

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace cladeworks {
namespace {

void DrawParticles(engine::World& world, engine::Renderer& renderer) {
  engine::Resources* resources = world.GetResources();
  for (engine::ParticleSystem* system : world.FindObjectsOfType<engine::ParticleSystem>()) {
    if (!system->IsEnabled() || system->Billboards().empty()) continue;
    std::shared_ptr<engine::Texture> texture;
    if (!system->texture.empty() && resources) texture = resources->Load<engine::Texture>(system->texture);
    renderer.DrawBillboards(system->Billboards(), texture);
  }
}

}  // namespace

void SceneDrawing::Install(engine::World& world, engine::RenderSystem& render) {
  render.AddDrawer([&world](engine::Renderer& renderer, const engine::CameraView&) { DrawParticles(world, renderer); });
}

}  // namespace cladeworks
