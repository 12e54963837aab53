#pragma once

#include "platform/ui/TextMeasurer.h"

namespace engine {

// A font-free stand-in for headless runs and tests: every character advances a fixed fraction of the
// font size (a little more when bold) and lines are a fixed multiple of it apart, roughly the metrics
// of DejaVu Sans. Wrapping breaks between words.
class EstimatedTextMeasurer final : public TextMeasurer {
 public:
  static constexpr float kAdvance = 0.6f;
  static constexpr float kBoldAdvance = 0.65f;
  static constexpr float kLineHeight = 1.17f;

  glm::vec2 Measure(std::string_view text, const UiTextStyle& style) override;
};

}  // namespace engine
