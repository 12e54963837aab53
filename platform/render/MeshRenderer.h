#pragma once

#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/RenderMaterial.h"

namespace engine {

class Renderer;

// Draws one of the built-in shapes at its object's world pose while the component is enabled and the
// object active. Each material draws the whole shape once, in order, so a second material layers over
// the first (an outline, a flash). Materials are this renderer's own copies: changing them changes
// this object only, and Instantiate copies them with the rest of the object.
//   {"type": "MeshRenderer", "fields": {"shape": "Sphere", "materials": [{"color": "#00FF00"}]}}
class MeshRenderer final : public Component {
  ENGINE_COMPONENT(MeshRenderer)

  MeshRenderer();

  // Never moves, and keeps its materials, while it is shown: the render system then merges it with the
  // other static renderers of its material and neighbourhood into one mesh drawn at once. Showing,
  // hiding, destroying it or giving it a faded material rebuilds the merged meshes.
  bool isStatic = false;

  // Content fields: shape (a PrimitiveShape name), materials (RenderMaterial objects), isStatic.
  void VisitFields(FieldVisitor& fields) override;

  PrimitiveShape Shape() const { return _shape; }
  void SetShape(PrimitiveShape shape) { _shape = shape; }

  std::vector<RenderMaterial>& Materials() { return _materials; }
  const std::vector<RenderMaterial>& Materials() const { return _materials; }
  void SetMaterials(std::vector<RenderMaterial> materials) { _materials = std::move(materials); }
  // Replaces material `index`; an index past the end adds it (growing the list with white materials).
  void SetMaterial(int index, const RenderMaterial& material);
  // Colour of material `index`; white when there is no such material.
  glm::vec4 MaterialColor(int index = 0) const;
  // Colour of material `index`; ignored when there is no such material.
  void SetMaterialColor(const glm::vec4& color, int index = 0);
  // Every material alpha-blended and tinted `color`, as the game's transparency switch wants.
  void SetFadeColor(const glm::vec4& color);

  glm::mat4 WorldMatrix() const;
  // Queues the shape once per material with the renderer (textures resolved through `resources`).
  void Submit(Renderer& renderer, Resources* resources);

  void Awake() override;

 private:
  PrimitiveShape _shape = PrimitiveShape::Cube;
  std::vector<RenderMaterial> _materials;
};

}  // namespace engine
