#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "platform/render/Material.h"
#include "platform/render/Texture.h"

namespace engine {

class FieldVisitor;
class Resources;

// The designer form of a Material, as mesh renderers hold it and content describes it:
//   {"color": "#FF0000", "shading": "Unlit", "blend": "Fade", "texture": "Textures/Grass"}
// A plain value: every renderer keeps its own copies, so recolouring one object never recolours another.
// The texture is named by resource path and loaded on first use with a GL context, so headless runs never
// touch GL. A texture made at run time can be given with SetTexture; copies of the value share it, but
// Instantiate, which copies objects through their content form, has no path to write and drops it.
class RenderMaterial {
 public:
  glm::vec4 color{1.0f};  // RGBA, multiplied with the texture
  Shading shading = Shading::Lit;
  BlendMode blend = BlendMode::Opaque;
  std::string texture{};                     // resource path; empty: colour only
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // offset (x, y) and scale (z, w) of the mesh UVs
  float specular = 0.2f;
  float shininess = 32.0f;
  SurfacePattern pattern = SurfacePattern::None;
  float patternScale = 1.0f;  // metres per tile, plank, panel
  bool doubleSided = false;
  int sortOrder = 0;  // Fade only: lower values draw first

  // Content fields: color, shading, blend, texture, uvRect, specular, shininess, pattern, patternScale,
  // doubleSided, sortOrder.
  void VisitFields(FieldVisitor& fields);

  // Alpha-blended with the transparent objects (no depth write, back to front), tinted `tint`.
  void SetFade(const glm::vec4& tint);
  // A texture made at run time; replaces whatever `texture` named.
  void SetTexture(std::shared_ptr<const Texture> loaded);
  const std::shared_ptr<const Texture>& LoadedTexture() const { return _loaded; }

  // Loads the texture `texture` names if that has not been tried for this path yet (a failure is not
  // retried every frame). Needs a current GL context to succeed; harmless without one.
  void ResolveTexture(Resources* resources);
  // The renderer's form, with whatever texture has been resolved.
  Material ToMaterial() const;

 private:
  std::shared_ptr<const Texture> _loaded{};
  std::string _resolvedPath{};  // the `texture` value _loaded belongs to
};

}  // namespace engine
