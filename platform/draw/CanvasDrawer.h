#pragma once

#include <map>
#include <memory>
#include <string>

namespace engine {

class Font;
class Renderer;
class Resources;
class Texture;
struct UiDrawList;
struct UiQuadCommand;
struct UiTextCommand;

// Hands one canvas's draw list to the renderer: screen-space lists as screen quads and texts on top of
// the 3D picture, world-space lists as unlit, faded, double-sided quads in the 3D pass (texts rendered
// to a texture first), each later command sorted over the earlier ones. Sprites and fonts are content
// assets; fonts are loaded once and kept.
class CanvasDrawer {
 public:
  // `resources` may be null (no sprites, only the default font); it must outlive the drawer.
  CanvasDrawer(Resources* resources, std::shared_ptr<Font> defaultFont);

  void Draw(Renderer& renderer, const UiDrawList& list);
  std::shared_ptr<Texture> LoadTexture(const std::string& path) const;

 private:
  void DrawScreenQuad(Renderer& renderer, const UiQuadCommand& quad);
  void DrawScreenText(Renderer& renderer, const UiTextCommand& text);
  void DrawWorldQuad(Renderer& renderer, const UiQuadCommand& quad, int layer);
  void DrawWorldText(Renderer& renderer, const UiTextCommand& text, int layer);
  Font* FontFor(const std::string& path);

  Resources* _resources;
  std::shared_ptr<Font> _defaultFont;
  std::map<std::string, std::shared_ptr<Font>, std::less<>> _fonts;
};

}  // namespace engine
