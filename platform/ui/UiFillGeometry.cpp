#include "platform/ui/UiFillGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point of the quad from its unit-square coordinates (u right, v up).
UiVertex At(const UiQuadCommand& quad, glm::vec2 uv) {
  const auto& c = quad.corners;  // bottom-left, top-left, top-right, bottom-right
  const glm::vec3 bottom = c[0] + (c[3] - c[0]) * uv.x;
  const glm::vec3 top = c[1] + (c[2] - c[1]) * uv.x;
  return {bottom + (top - bottom) * uv.y,
          glm::vec2(quad.uvRect.x, quad.uvRect.y) + uv * glm::vec2(quad.uvRect.z, quad.uvRect.w)};
}

void AddRect(const UiQuadCommand& quad, glm::vec2 min, glm::vec2 max, std::vector<UiVertex>& out) {
  const UiVertex a = At(quad, min);
  const UiVertex b = At(quad, {max.x, min.y});
  const UiVertex c = At(quad, max);
  const UiVertex d = At(quad, {min.x, max.y});
  out.insert(out.end(), {a, b, c, a, c, d});
}

// Where the ray from the centre at `angle` (radians, 0 = right, counter-clockwise) leaves the square.
glm::vec2 Edge(float angle) {
  const glm::vec2 direction(std::cos(angle), std::sin(angle));
  const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
  return glm::vec2(0.5f) + direction * reach;
}

void AddRadial(const UiQuadCommand& quad, float amount, std::vector<UiVertex>& out) {
  // Start at the middle of the origin edge: bottom, right, top, left.
  static constexpr float kStart[4] = {-kPi / 2.0f, 0.0f, kPi / 2.0f, kPi};
  const float start = kStart[std::clamp(quad.fillOrigin, 0, 3)];
  // Clockwise on screen (y up) is a decreasing angle.
  const float sweep = 2.0f * kPi * amount * (quad.fillClockwise ? -1.0f : 1.0f);
  // Break the sweep at every corner of the square so the fan's outer edge follows the border.
  std::vector<float> angles{start};
  const float step = kPi / 2.0f;
  const float end = start + sweep;
  const float firstCorner = quad.fillClockwise ? std::floor((start - kPi / 4.0f) / step) * step + kPi / 4.0f
                                               : std::ceil((start - kPi / 4.0f) / step) * step + kPi / 4.0f;
  for (float corner = firstCorner; quad.fillClockwise ? corner > end : corner < end;
       corner += quad.fillClockwise ? -step : step)
    if (corner != start) angles.push_back(corner);
  angles.push_back(end);
  const UiVertex centre = At(quad, glm::vec2(0.5f));
  for (std::size_t i = 0; i + 1 < angles.size(); ++i) {
    const UiVertex a = At(quad, Edge(angles[i]));
    const UiVertex b = At(quad, Edge(angles[i + 1]));
    // Keep every triangle counter-clockwise whichever way the sweep runs.
    if (quad.fillClockwise)
      out.insert(out.end(), {centre, b, a});
    else
      out.insert(out.end(), {centre, a, b});
  }
}

}  // namespace

std::vector<UiVertex> UiFillGeometry::Triangles(const UiQuadCommand& quad) {
  std::vector<UiVertex> out;
  const float amount = std::clamp(quad.fillAmount, 0.0f, 1.0f);
  if (quad.type != UiImageType::Filled || amount >= 1.0f) {
    AddRect(quad, glm::vec2(0.0f), glm::vec2(1.0f), out);
    return out;
  }
  if (amount <= 0.0f) return out;
  switch (quad.fillMethod) {
    case UiFillMethod::Horizontal:
      if (quad.fillOrigin == 1)
        AddRect(quad, {1.0f - amount, 0.0f}, {1.0f, 1.0f}, out);
      else
        AddRect(quad, {0.0f, 0.0f}, {amount, 1.0f}, out);
      break;
    case UiFillMethod::Vertical:
      if (quad.fillOrigin == 1)
        AddRect(quad, {0.0f, 1.0f - amount}, {1.0f, 1.0f}, out);
      else
        AddRect(quad, {0.0f, 0.0f}, {1.0f, amount}, out);
      break;
    case UiFillMethod::Radial360:
      AddRadial(quad, amount, out);
      break;
  }
  return out;
}

}  // namespace engine
