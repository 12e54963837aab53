#pragma once

#include <array>
#include <string>
#include <variant>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Ref.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

namespace engine {

class Canvas;

// What the UI asks the renderer to draw, one list per root canvas, rebuilt every frame.
//
// Coordinates: for a screen-space canvas, pixels with the origin at the bottom-left of the screen and
// y up (z is 0); for a world-space canvas, world units. Corners are given after layout, rotation and
// scale, in the order bottom-left, top-left, top-right, bottom-right of the element, so a rotated
// element is an arbitrary parallelogram. Colours are linear RGBA 0..1 with the canvas groups' alpha
// already multiplied in (straight alpha, not premultiplied). Commands come in draw order: parents
// before children, earlier siblings before later ones, a drop shadow right before what casts it.

// A textured or plain rectangle.
struct UiQuadCommand {
  std::array<glm::vec3, 4> corners{};
  glm::vec4 colour{1.0f};
  std::string sprite{};                      // texture asset path; empty: a solid rectangle of `colour`
  glm::vec4 uvRect{0.0f, 0.0f, 1.0f, 1.0f};  // x, y, width, height in UV units from the bottom-left
  UiImageType type = UiImageType::Simple;
  // Filled images show only part of the rectangle (UiFillGeometry cuts it into triangles):
  //   Horizontal from the left (origin 0) or right (1); Vertical from the bottom (0) or top (1);
  //   Radial360 around the centre, starting at the bottom (0), right (1), top (2) or left (3) edge's
  //   middle and sweeping clockwise or counter-clockwise as seen on screen.
  UiFillMethod fillMethod = UiFillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1.0f;  // 0..1
  bool fillClockwise = true;
};

// A text, to be set inside its rectangle.
struct UiTextCommand {
  std::string text{};  // with `rich`, <color>, <b> and <size=N> tags, sizes already in pixels
  bool rich = false;
  std::string font{};     // font asset path; empty for the default font
  float fontSize = 0.0f;  // pixels (world units on world-space canvases), best fit already applied
  bool bold = false;
  glm::vec4 colour{1.0f};
  std::array<glm::vec3, 4> corners{};  // the text's rectangle
  UiRect rect{};                       // bounds of the corners in x and y
  UiAlignment alignment = UiAlignment::UpperLeft;
  bool wrap = true;      // break lines between words at the rectangle's width
  bool bestFit = false;  // `fontSize` was chosen so the text fits the rectangle
  float lineSpacing = 1.0f;
};

using UiDrawCommand = std::variant<UiQuadCommand, UiTextCommand>;

struct UiDrawList {
  Ref<Canvas> canvas{};
  std::string canvasName{};
  bool worldSpace = false;
  int sortingOrder = 0;  // lists come sorted by it, lowest (drawn first) first
  std::vector<UiDrawCommand> commands{};
};

}  // namespace engine
