#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {
class FieldVisitor;
}

namespace Brenvik {

// A colour as a function of a value from 0 to 1: colour keys joined by straight lines and held beyond
// the first and last key. Content gives the keys as {"time": t, "color": "#RRGGBB"}.
class ColorGradient {
 public:
  struct ColorKey {
    float time = 0.0f;
    glm::vec4 color{1.0f};
    void VisitFields(engine::FieldVisitor& fields);
  };

  ColorGradient() = default;
  // Keys in any order; they are kept sorted by time.
  explicit ColorGradient(std::vector<ColorKey> keys);

  // White for a gradient without keys.
  glm::vec4 Evaluate(float time) const;
  const std::vector<ColorKey>& Keys() const { return _keys; }

  void VisitFields(engine::FieldVisitor& fields);

 private:
  void Sort();
  std::vector<ColorKey> _keys;
};

}  // namespace Brenvik
