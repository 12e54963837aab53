#pragma once

#include <memory>

#include "platform/draw/CanvasDrawer.h"

namespace engine {

class CameraView;
class Font;
class Renderer;
class RenderSystem;
class World;

// Connects the facilities that produce drawing (particle systems, the UI's draw lists) to the render
// system's frame: billboards and world-space canvases are drawn in the 3D pass, screen-space canvases
// on top, in their sorting order. The app, the benchmarks and other front ends install the same one.
class SceneDrawing {
 public:
  SceneDrawing(World& world, std::shared_ptr<Font> defaultFont);

  // Adds the drawer to `render`; this object must outlive the render system's use of it.
  void Install(RenderSystem& render);
  void Draw(Renderer& renderer, const CameraView& view);

 private:
  void DrawParticles(Renderer& renderer);

  World& _world;
  CanvasDrawer _canvases;
};

}  // namespace engine
