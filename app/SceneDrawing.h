#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {
class CameraView;
class Font;
class Renderer;
class RenderSystem;
class Texture;
class World;
struct UiDrawList;
struct UiQuadCommand;
struct UiTextCommand;
}  // namespace engine

namespace cladeworks {

// Connects the facilities that produce drawing (particle systems, the UI's draw lists) to the render
// system's frame: billboards and world-space canvases are drawn in the 3D pass, screen-space canvases
// on top, in their sorting order.
class SceneDrawing {
 public:
  SceneDrawing(engine::World& world, std::shared_ptr<engine::Font> defaultFont);

  // Adds the drawer to `render`; this object must outlive the render system's use of it.
  void Install(engine::RenderSystem& render);
  void Draw(engine::Renderer& renderer, const engine::CameraView& view);

 private:
  void DrawParticles(engine::Renderer& renderer);
  void DrawScreenQuad(engine::Renderer& renderer, const engine::UiQuadCommand& quad);
  void DrawScreenText(engine::Renderer& renderer, const engine::UiTextCommand& text);
  void DrawWorldQuad(engine::Renderer& renderer, const engine::UiQuadCommand& quad, int layer);
  void DrawWorldText(engine::Renderer& renderer, const engine::UiTextCommand& text, int layer);
  void DrawList(engine::Renderer& renderer, const engine::UiDrawList& list);
  std::shared_ptr<engine::Texture> LoadTexture(const std::string& path);
  engine::Font* FontFor(const std::string& path);

  engine::World& _world;
  std::shared_ptr<engine::Font> _defaultFont;
  std::map<std::string, std::shared_ptr<engine::Font>> _fonts;
};

}  // namespace cladeworks
