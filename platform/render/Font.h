#pragma once

#include "platform/render/Image.h"
#include "platform/render/Texture.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int size = 32;  // pixel size of the font
  glm::vec4 colour{1.0f};
  bool bold = false;
  bool richText = true;               // <color=#RRGGBB>, <b>, <size=N>
  TextAlign align = TextAlign::Left;  // of the lines against each other
  int wrapWidth = 0;                  // pixels; 0 keeps each line whole
};

// Rendered text; `texture` is null for text with nothing visible. `size` is in pixels.
struct TextImage {
  std::shared_ptr<const Texture> texture{};
  glm::ivec2 size{0};
};

// A TrueType font rendered through SDL_ttf at any pixel size, with a least-recently-used cache of rendered
// texts so labels that do not change cost nothing per frame. Lines break at '\n' and, with a wrap width,
// between words.
class Font {
 public:
  // Null with a log line when the file cannot be opened as a font.
  static std::unique_ptr<Font> Load(const std::string& path, std::size_t cacheCapacity = 256);
  // DejaVu Sans from the game's content folder when shipped there, else the system's copy.
  static std::string DefaultPath();
  // The fonts that cover what the default font lacks (CJK), shipped or the system's; empty when none.
  static std::vector<std::string> DefaultFallbackPaths();
  // The default font with its fallbacks.
  static std::unique_ptr<Font> LoadDefault(std::size_t cacheCapacity = 256);
  // Characters this font has no glyph for are set in the first fallback that has one (per glyph, so
  // mixed texts work). False with a log line when the file cannot be opened.
  bool AddFallback(const std::string& path);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Size in pixels the text would render at. No GL needed.
  glm::ivec2 Measure(std::string_view text, const TextStyle& style);
  // Rendered into a texture, or taken from the cache. Needs a current GL context.
  TextImage Render(std::string_view text, const TextStyle& style);
  // Rendered into CPU memory, not cached. No GL needed.
  std::optional<Image> RenderImage(std::string_view text, const TextStyle& style);
  int LineHeight(int size);

  std::size_t CachedCount() const;
  void ClearCache();

 private:
  struct State;
  explicit Font(std::unique_ptr<State> state);

  std::unique_ptr<State> _state;
};

}  // namespace engine
