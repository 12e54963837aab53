/*
 * Turns the quad and text commands of a UI draw list into renderer calls. Draw walks the commands
 * in list order and picks one of two paths from the list's worldSpace flag: 2D quads and texts
 * placed on the screen, or unlit materials submitted on a unit quad that a matrix stretches into
 * place. Both paths get fonts through FontFor, which remembers its loads, and textures through
 * LoadTexture, which asks the resources again on each draw.
 */
#include "platform/draw/CanvasDrawer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Resources.h"
#include "platform/render/Font.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
namespace {

// World-space texts are rendered at this pixel size and scaled to their size in world units.
constexpr int kWorldTextPixels = 64;

TextAlign HorizontalAlign(UiAlignment alignment) {
  switch (alignment) {
    case UiAlignment::UpperCenter:
    case UiAlignment::MiddleCenter:
    case UiAlignment::LowerCenter:
      return TextAlign::Center;
    case UiAlignment::UpperRight:
    case UiAlignment::MiddleRight:
    case UiAlignment::LowerRight:
      return TextAlign::Right;
    // The left alignments land here, as does a value outside the enumeration.
    default:
      return TextAlign::Left;
  }
}

// The fraction of the rectangle the text's pivot sits at: (0, 0) bottom-left, (1, 1) top-right.
glm::vec2 AlignmentPivot(UiAlignment alignment) {
  // The arithmetic holds only while the enumerators are numbered row by row from the upper left.
  // Index 5 gives x = (5 % 3) * 0.5 = 1 and y = 1 - (5 / 3) * 0.5 = 0.5, the middle of the right
  // edge; the integer division is intended.
  const int index = static_cast<int>(alignment);
  const float x = static_cast<float>(index % 3) * 0.5f;
  const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
  return {x, y};
}

// Shared by the screen and world paths, which differ only in the pixel size they pass and the wrap
// width they add afterwards.
TextStyle StyleOf(const UiTextCommand& text, int size) {
  TextStyle style;
  // A small font size can round to 0, so the size is held at one pixel or more.
  style.size = std::max(1, size);
  // The glyphs are rendered white because both callers pass the command's colour separately when
  // they draw.
  style.colour = glm::vec4(1.0f);
  style.bold = text.bold;
  style.richText = text.rich;
  style.align = HorizontalAlign(text.alignment);
  return style;
}

// A Quad primitive (1 × 1, centred) spanning the parallelogram of `corners`.
glm::mat4 QuadModel(const std::array<glm::vec3, 4>& corners) {
  // Corners run lower left, upper left, upper right, lower right, so 0 to 3 is the width and 0 to
  // 1 the height.
  const glm::vec3 right = corners[3] - corners[0];
  const glm::vec3 up = corners[1] - corners[0];
  glm::vec3 normal = glm::cross(right, up);
  // A rectangle with no area has a zero cross product, which normalize would turn into NaNs; the z
  // axis stands in for it.
  normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 0, 1);
  glm::mat4 model(1.0f);
  model[0] = glm::vec4(right, 0.0f);
  model[1] = glm::vec4(up, 0.0f);
  model[2] = glm::vec4(normal, 0.0f);
  // The primitive is centred on its origin, so it is moved to the midpoint of the diagonal.
  model[3] = glm::vec4((corners[0] + corners[2]) * 0.5f, 1.0f);
  return model;
}

}  // namespace

CanvasDrawer::CanvasDrawer(Resources* resources, std::shared_ptr<Font> defaultFont)
    : _resources(resources), _defaultFont(std::move(defaultFont)) {}

std::shared_ptr<Texture> CanvasDrawer::LoadTexture(const std::string& path) const {
  return path.empty() || !_resources ? nullptr : _resources->Load<Texture>(path);
}

Font* CanvasDrawer::FontFor(const std::string& path) {
  if (path.empty()) return _defaultFont.get();
  auto found = _fonts.find(path);
  // A null result is stored as well, so a font that did not load is not requested again on later
  // draws and the default font takes its place.
  if (found == _fonts.end())
    found = _fonts.emplace(path, _resources ? _resources->Load<Font>(path) : nullptr).first;
  return found->second ? found->second.get() : _defaultFont.get();
}

void CanvasDrawer::DrawScreenQuad(Renderer& renderer, const UiQuadCommand& quad) {
  // The corners are reduced to a start point, two edge lengths and the angle of the right edge. A
  // right edge of (0, 50) gives a width of 50 and a rotation of 90 degrees.
  const glm::vec2 origin(quad.corners[0]);
  const glm::vec2 right = glm::vec2(quad.corners[3]) - origin;
  const glm::vec2 up = glm::vec2(quad.corners[1]) - origin;
  QuadDraw draw;
  draw.position = origin;
  draw.size = {glm::length(right), glm::length(up)};
  draw.pivot = {0.0f, 0.0f};
  draw.rotation = glm::degrees(std::atan2(right.y, right.x));
  draw.colour = quad.colour;
  draw.texture = LoadTexture(quad.sprite);
  draw.uvRect = quad.uvRect;
  if (quad.type == UiImageType::Filled) {
    const float amount = glm::clamp(quad.fillAmount, 0.0f, 1.0f);
    // Linear fills from any edge cut the rectangle and its UVs; the renderer's radial fill sweeps
    // clockwise from the top, which is what the game's timers use.
    switch (quad.fillMethod) {
      case UiFillMethod::Horizontal:
        // Origin 1 fills from the far edge, so the start moves past the unfilled part. With a
        // width of 200 and an amount of 0.25, the quad starts 150 along and is 50 wide, and the
        // UVs skip their first three quarters. This has to precede the shrinking below, as it
        // needs the full width.
        if (quad.fillOrigin == 1) {
          draw.position += glm::normalize(right) * draw.size.x * (1.0f - amount);
          draw.uvRect.x += draw.uvRect.z * (1.0f - amount);
        }
        draw.size.x *= amount;
        draw.uvRect.z *= amount;
        break;
      case UiFillMethod::Vertical:
        // The same shift along the up edge, again before the height and its UV extent are reduced.
        if (quad.fillOrigin == 1) {
          draw.position += glm::normalize(up) * draw.size.y * (1.0f - amount);
          draw.uvRect.y += draw.uvRect.w * (1.0f - amount);
        }
        draw.size.y *= amount;
        draw.uvRect.w *= amount;
        break;
      // The rectangle and its UVs stay whole here; the renderer gets the amount instead.
      case UiFillMethod::Radial360:
        draw.fill = ImageFill::Radial360;
        draw.fillAmount = amount;
        break;
    }
    // An empty fill draws nothing. This also stops a zero-length edge, for which normalize above
    // yields NaN.
    if (draw.size.x <= 0.0f || draw.size.y <= 0.0f) return;
  }
  renderer.DrawQuad(draw);
}

void CanvasDrawer::DrawScreenText(Renderer& renderer, const UiTextCommand& text) {
  Font* font = FontFor(text.font);
  if (!font || text.text.empty()) return;
  TextStyle style = StyleOf(text, static_cast<int>(std::lround(text.fontSize)));
  if (text.wrap) style.wrapWidth = static_cast<int>(text.rect.Width());
  const glm::vec2 pivot = AlignmentPivot(text.alignment);
  // The pivot serves twice, as a point of the rectangle and as the point of the text placed there.
  // A centred text in a 100 by 40 rectangle starting at (10, 10) has its middle at (60, 30).
  const glm::vec2 position = text.rect.min + pivot * text.rect.Size();
  renderer.DrawText(*font, text.text, style, position, pivot, text.colour);
}

void CanvasDrawer::DrawWorldQuad(Renderer& renderer, const UiQuadCommand& quad, int layer) {
  Material material;
  material.colour = quad.colour;
  material.shading = Shading::Unlit;
  material.blend = BlendMode::Fade;
  material.texture = LoadTexture(quad.sprite);
  material.uvRect = quad.uvRect;
  // The canvas can be seen from behind, so back faces must be drawn too.
  material.doubleSided = true;
  material.sortOrder = layer;
  renderer.Submit(renderer.Primitive(PrimitiveShape::Quad), material, QuadModel(quad.corners));
}

void CanvasDrawer::DrawWorldText(Renderer& renderer, const UiTextCommand& text, int layer) {
  Font* font = FontFor(text.font);
  // A font size of zero would make the wrap width below a division by zero.
  if (!font || text.text.empty() || text.fontSize <= 0.0f) return;
  // With a font size of 0.5, one pixel is 0.5 / 64 = 0.0078125 units, so a rectangle 2 units wide
  // wraps at 256 pixels.
  const float worldPerPixel = text.fontSize / static_cast<float>(kWorldTextPixels);
  TextStyle style = StyleOf(text, kWorldTextPixels);
  if (text.wrap)
    style.wrapWidth = static_cast<int>(glm::length(text.corners[3] - text.corners[0]) / worldPerPixel);
  const TextImage image = font->Render(text.text, style);
  if (!image.texture) return;
  // Place the rendered text inside the command's rectangle as its alignment says.
  const glm::vec3 right = glm::normalize(text.corners[3] - text.corners[0]);
  // Unit vectors let the offsets below be given in world units along the rectangle's own axes,
  // whatever way it faces.
  const glm::vec3 up = glm::normalize(text.corners[1] - text.corners[0]);
  const glm::vec2 rectSize(glm::length(text.corners[3] - text.corners[0]),
                           glm::length(text.corners[1] - text.corners[0]));
  const glm::vec2 size = glm::vec2(image.size) * worldPerPixel;
  const glm::vec2 pivot = AlignmentPivot(text.alignment);
  // In a 4 by 2 rectangle, a centred text of 1 by 0.5 starts at (2, 1) - (0.5, 0.25) = (1.5,
  // 0.75). A text larger than the rectangle gets a negative offset and sticks out.
  const glm::vec2 lowerLeft = pivot * rectSize - pivot * size;
  const glm::vec3 origin = text.corners[0] + right * lowerLeft.x + up * lowerLeft.y;
  const std::array<glm::vec3, 4> corners = {origin, origin + up * size.y,
                                            origin + up * size.y + right * size.x, origin + right * size.x};
  Material material;
  material.colour = text.colour;
  material.shading = Shading::Unlit;
  material.blend = BlendMode::Fade;
  material.texture = image.texture;
  material.doubleSided = true;
  material.sortOrder = layer;
  renderer.Submit(renderer.Primitive(PrimitiveShape::Quad), material, QuadModel(corners));
}

void CanvasDrawer::Draw(Renderer& renderer, const UiDrawList& list) {
  // A text that draws nothing still uses up a number; the gap is harmless because only the order
  // of the layers counts. Numbering starts again at 0 for each list.
  int layer = 0;
  for (const UiDrawCommand& command : list.commands) {
    if (const auto* quad = std::get_if<UiQuadCommand>(&command)) {
      if (list.worldSpace) {
        DrawWorldQuad(renderer, *quad, layer++);
      } else {
        DrawScreenQuad(renderer, *quad);
      }
    } else if (const auto* text = std::get_if<UiTextCommand>(&command)) {
      if (list.worldSpace) {
        DrawWorldText(renderer, *text, layer++);
      } else {
        DrawScreenText(renderer, *text);
      }
    }
  }
}

}  // namespace engine
