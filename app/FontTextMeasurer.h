#pragma once

#include <memory>

#include "platform/ui/TextMeasurer.h"

namespace engine {
class Font;
}

namespace cladeworks {

// Sizes UI texts with the real font, so layout is the same with and without a window (measuring needs
// no GL). Falls back to the UI's estimate when no font could be opened.
class FontTextMeasurer final : public engine::TextMeasurer {
 public:
  explicit FontTextMeasurer(std::shared_ptr<engine::Font> font);
  glm::vec2 Measure(std::string_view text, const engine::UiTextStyle& style) override;

 private:
  std::shared_ptr<engine::Font> _font;
  std::unique_ptr<engine::TextMeasurer> _estimate;
};

}  // namespace cladeworks
