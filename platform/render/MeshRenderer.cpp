/*
 * Holds a shape and its material list, and queues the shape with the renderer once per material,
 * all under one world matrix. Awake resolves textures early when a renderer exists; Submit
 * resolves again before each draw, so both paths lead through RenderMaterial::ResolveTexture.
 */
#include "platform/render/MeshRenderer.h"

#include <cstddef>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/RenderEnumNames.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace engine {

// Starts with one default material, so a new component draws without any setup; an empty list
// would queue nothing.
MeshRenderer::MeshRenderer() : _materials(1) {}

void MeshRenderer::VisitFields(FieldVisitor& fields) {
  fields("shape", _shape)("materials", _materials)("isStatic", isStatic);
}

void MeshRenderer::SetMaterial(int index, const RenderMaterial& material) {
  // Checked before the cast, which would turn a negative index into a huge slot.
  if (index < 0) return;
  const auto slot = static_cast<std::size_t>(index);
  // With one material and index 3 the list grows to four: slots 1 and 2 stay default, slot 3 is
  // overwritten below.
  if (slot >= _materials.size()) _materials.resize(slot + 1);
  _materials[slot] = material;
}

glm::vec4 MeshRenderer::MaterialColor(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= _materials.size()) return glm::vec4(1.0f);
  return _materials[static_cast<std::size_t>(index)].color;
}

void MeshRenderer::SetMaterialColor(const glm::vec4& color, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _materials.size()) return;
  _materials[static_cast<std::size_t>(index)].color = color;
}

void MeshRenderer::SetFadeColor(const glm::vec4& color) {
  for (RenderMaterial& material : _materials) material.SetFade(color);
}

glm::mat4 MeshRenderer::WorldMatrix() const {
  return GetTransform().LocalToWorldMatrix();
}

void MeshRenderer::Submit(Renderer& renderer, Resources* resources) {
  const Mesh& mesh = renderer.Primitive(_shape);
  const glm::mat4 model = WorldMatrix();
  for (RenderMaterial& material : _materials) {
    // Returns at once while the path is unchanged, and picks up a path set after Awake.
    material.ResolveTexture(resources);
    renderer.Submit(mesh, material.ToMaterial(), model);
  }
}

void MeshRenderer::Awake() {
  // Textures load here when a renderer is up, so a scene's textures load with the scene, not mid-frame.
  const RenderSystem* system = GetWorld().GetSystem<RenderSystem>();
  if (!system || !system->HasRenderer()) return;
  for (RenderMaterial& material : _materials) material.ResolveTexture(GetWorld().GetResources());
}

}  // namespace engine
