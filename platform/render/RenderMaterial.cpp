/*
 * Turns the editable material into the renderer's Material, keeping the loaded texture beside the
 * path it came from. Changing the path takes effect at the next ResolveTexture call, which has to
 * run before ToMaterial for the new texture to appear.
 */
#include "platform/render/RenderMaterial.h"

#include "platform/core/Fields.h"
#include "platform/core/Resources.h"
#include "platform/render/RenderEnumNames.h"

namespace engine {

void RenderMaterial::VisitFields(FieldVisitor& fields) {
  fields("color", color)("shading", shading)("blend", blend)("texture", texture)("uvRect", uvRect);
  fields("specular", specular)("shininess", shininess)("pattern", pattern)("patternScale", patternScale);
  fields("doubleSided", doubleSided)("sortOrder", sortOrder);
}

void RenderMaterial::SetFade(const glm::vec4& tint) {
  blend = BlendMode::Fade;
  color = tint;
}

void RenderMaterial::SetTexture(std::shared_ptr<const Texture> loaded) {
  _loaded = std::move(loaded);
  // Both paths become empty and so equal, which makes ResolveTexture return early instead of
  // replacing the texture given here.
  texture.clear();
  _resolvedPath.clear();
}

void RenderMaterial::ResolveTexture(Resources* resources) {
  if (texture == _resolvedPath) return;
  _resolvedPath = texture;
  // Going from a path to an empty one also lands here, and releases this material's hold on the
  // old texture.
  _loaded = texture.empty() || !resources ? nullptr : resources->Load<Texture>(texture);
}

Material RenderMaterial::ToMaterial() const {
  return {.colour = color,
          .shading = shading,
          .blend = blend,
          .texture = _loaded,
          .uvRect = uvRect,
          .specular = specular,
          .shininess = shininess,
          .pattern = pattern,
          .patternScale = patternScale,
          .doubleSided = doubleSided,
          .sortOrder = sortOrder};
}

}  // namespace engine
