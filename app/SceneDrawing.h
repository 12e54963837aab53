#pragma once

namespace engine {
class RenderSystem;
class World;
}  // namespace engine

namespace cladeworks {

// Connects the facilities that produce drawing (particles, UI) to the render system's frame.
class SceneDrawing {
 public:
  static void Install(engine::World& world, engine::RenderSystem& render);
};

}  // namespace cladeworks
