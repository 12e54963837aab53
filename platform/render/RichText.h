#pragma once

#include <glm/vec4.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A stretch of text with one look.
struct TextSpan {
  std::string text{};
  glm::u8vec4 colour{255};
  bool bold = false;
  int size = 32;
};

// Splits markup into spans. Understood tags, nestable: <color=#RRGGBB> or <color=#RRGGBBAA> … </color>,
// <b> … </b>, <size=N> … </size>. Any other '<' is kept as text; a closing tag with nothing open is dropped.
// Adjacent text of the same look forms one span; `base` gives the look outside every tag.
std::vector<TextSpan> ParseRichText(std::string_view markup, const TextSpan& base);

}  // namespace engine
