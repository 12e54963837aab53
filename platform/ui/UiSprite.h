#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Fields.h"

namespace engine {

// A picture for UI images: a texture asset and the part of it to show. `uvRect` is x, y, width,
// height in UV units from the bottom-left of the texture (the whole texture by default); `size` is the
// picture's own size in pixels, used for preserving its aspect and as the image's preferred size, and
// may stay 0 when neither matters. An empty path draws a plain coloured rectangle.
struct UiSprite {
  std::string path{};
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};
  glm::vec2 size{0.0f};

  bool IsEmpty() const { return path.empty(); }
  void VisitFields(FieldVisitor& fields) { fields("path", path)("uvRect", uvRect)("size", size); }
  friend bool operator==(const UiSprite&, const UiSprite&) = default;
};

}  // namespace engine
