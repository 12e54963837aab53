#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Canvas;
class Graphic;
class Transform;
class World;

struct UiHit {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
  explicit operator bool() const { return graphic != nullptr; }
};

// Finds the graphic a press lands on: the topmost raycast target under the point, on an active
// object, enabled, and with every canvas group above it blocking raycasts. Screen-space canvases come
// first, higher sorting order first and, at equal orders, later ones in the hierarchy first; within a
// canvas what draws later is on top. World-space canvases with an event camera come after them.
class UiRaycaster {
 public:
  static UiHit Raycast(World& world, glm::vec2 screenPoint);
  // The root canvases in the order presses try them.
  static std::vector<Canvas*> CanvasesTopFirst(World& world);
  static Graphic* RaycastCanvas(Canvas& canvas, glm::vec2 screenPoint);

 private:
  static void Collect(Transform& transform, std::vector<Graphic*>& out);
};

}  // namespace engine
