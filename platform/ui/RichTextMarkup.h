#pragma once

#include <string>
#include <string_view>

namespace engine {

// The tags rich texts understand: <color=#RRGGBB[AA]> … </color>, <b> … </b>, <size=N> … </size>.
// Anything else in angle brackets is ordinary text.
class RichTextMarkup {
 public:
  // The text without its tags, as it reads on screen.
  static std::string StripTags(std::string_view markup);
  // The markup with every <size=N> multiplied by `factor` (rounded to whole pixels), so tag sizes
  // authored in canvas units come out in pixels like the base font size.
  static std::string ScaleSizes(std::string_view markup, float factor);
  // The markup without its colour tags (a drop shadow is all one colour).
  static std::string StripColours(std::string_view markup);
};

}  // namespace engine
