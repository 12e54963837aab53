/*
 * Draws particles and the UI's draw lists through the renderer. Install registers Draw with the
 * render system; Draw then submits the particles first and goes through each list in command
 * order. Screen-space commands become flat quads and texts in screen coordinates, while
 * world-space ones become textured quads placed in the scene. Both kinds share the texture and
 * font lookup, and the fonts are cached by path.
 */
#include "app/SceneDrawing.h"

#include <cmath>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiSystem.h"

namespace cladeworks {
namespace {

// World-space texts are rendered at this pixel size and scaled to their size in world units.
constexpr int kWorldTextPixels = 64;

engine::TextAlign HorizontalAlign(engine::UiAlignment alignment) {
  switch (alignment) {
    case engine::UiAlignment::UpperCenter:
    case engine::UiAlignment::MiddleCenter:
    case engine::UiAlignment::LowerCenter:
      return engine::TextAlign::Center;
    case engine::UiAlignment::UpperRight:
    case engine::UiAlignment::MiddleRight:
    case engine::UiAlignment::LowerRight:
      return engine::TextAlign::Right;
    // The left column, and whatever other value may turn up.
    default:
      return engine::TextAlign::Left;
  }
}

// The fraction of the rectangle the text's pivot sits at: (0, 0) bottom-left, (1, 1) top-right.
glm::vec2 AlignmentPivot(engine::UiAlignment alignment) {
  // Relies on the enum running row by row from upper left, three to a row. Index 5 gives column 2
  // and row 1, so x = 1 and y = 0.5, the middle of the right edge.
  const int index = static_cast<int>(alignment);
  const float x = static_cast<float>(index % 3) * 0.5f;
  const float y = 1.0f - static_cast<float>(index / 3) * 0.5f;
  return {x, y};
}

engine::TextStyle StyleOf(const engine::UiTextCommand& text, int size) {
  engine::TextStyle style;
  style.size = std::max(1, size);
  // White, because the callers apply the text's colour themselves when they draw.
  style.colour = glm::vec4(1.0f);
  style.bold = text.bold;
  style.richText = text.rich;
  style.align = HorizontalAlign(text.alignment);
  return style;
}

// A Quad primitive (1 × 1, centred) spanning the parallelogram of `corners`.
glm::mat4 QuadModel(const std::array<glm::vec3, 4>& corners) {
  // Corners run bottom-left, top-left, top-right, bottom-right, so 3 and 1 are the neighbours of
  // 0.
  const glm::vec3 right = corners[3] - corners[0];
  const glm::vec3 up = corners[1] - corners[0];
  glm::vec3 normal = glm::cross(right, up);
  // A quad with no area has no normal; normalising a zero vector would put NaN into the matrix.
  normal = glm::length(normal) > 0.0f ? glm::normalize(normal) : glm::vec3(0, 0, 1);
  glm::mat4 model(1.0f);
  model[0] = glm::vec4(right, 0.0f);
  model[1] = glm::vec4(up, 0.0f);
  model[2] = glm::vec4(normal, 0.0f);
  // The middle of the diagonal. The quad's own corner (0.5, 0.5) thus lands on corners[2].
  model[3] = glm::vec4((corners[0] + corners[2]) * 0.5f, 1.0f);
  return model;
}

}  // namespace

SceneDrawing::SceneDrawing(engine::World& world, std::shared_ptr<engine::Font> defaultFont)
    : _world(world), _defaultFont(std::move(defaultFont)) {}

// The drawer keeps a bare pointer to this object, so the object has to live as long as the render
// system may call it.
void SceneDrawing::Install(engine::RenderSystem& render) {
  render.AddDrawer(
      [this](engine::Renderer& renderer, const engine::CameraView& view) { Draw(renderer, view); });
}

std::shared_ptr<engine::Texture> SceneDrawing::LoadTexture(const std::string& path) {
  engine::Resources* resources = _world.GetResources();
  return path.empty() || !resources ? nullptr : resources->Load<engine::Texture>(path);
}

engine::Font* SceneDrawing::FontFor(const std::string& path) {
  if (path.empty()) return _defaultFont.get();
  auto found = _fonts.find(path);
  if (found == _fonts.end()) {
    engine::Resources* resources = _world.GetResources();
    // A failed load is cached as null too, so a missing font is looked up once and the default is
    // used from then on. The result can still be null if there is no default font.
    found = _fonts.emplace(path, resources ? resources->Load<engine::Font>(path) : nullptr).first;
  }
  return found->second ? found->second.get() : _defaultFont.get();
}

void SceneDrawing::DrawParticles(engine::Renderer& renderer) {
  for (engine::ParticleSystem* system : _world.FindObjectsOfType<engine::ParticleSystem>()) {
    if (!system->IsEnabled() || system->Billboards().empty()) continue;
    renderer.DrawBillboards(system->Billboards(), LoadTexture(system->texture));
  }
}

// Recovers position, size and rotation from the corners. Only the right edge gives the angle, so
// the corners are taken to form a rectangle.
void SceneDrawing::DrawScreenQuad(engine::Renderer& renderer, const engine::UiQuadCommand& quad) {
  const glm::vec2 origin(quad.corners[0]);
  const glm::vec2 right = glm::vec2(quad.corners[3]) - origin;
  const glm::vec2 up = glm::vec2(quad.corners[1]) - origin;
  engine::QuadDraw draw;
  draw.position = origin;
  draw.size = {glm::length(right), glm::length(up)};
  draw.pivot = {0.0f, 0.0f};
  draw.rotation = glm::degrees(std::atan2(right.y, right.x));
  draw.colour = quad.colour;
  draw.texture = LoadTexture(quad.sprite);
  draw.uvRect = quad.uvRect;
  if (quad.type == engine::UiImageType::Filled) {
    const float amount = glm::clamp(quad.fillAmount, 0.0f, 1.0f);
    // Linear fills from any edge cut the rectangle and its UVs; the renderer's radial fill sweeps
    // clockwise from the top, which is what the game's timers use.
    switch (quad.fillMethod) {
      case engine::UiFillMethod::Horizontal:
        // Origin 1 fills from the far end, so the start moves as well as the size. With a width of
        // 200 and an amount of 0.25, the quad begins 150 along and is 50 wide, and its UVs are cut
        // in the same proportion.
        if (quad.fillOrigin == 1) {
          draw.position += glm::normalize(right) * draw.size.x * (1.0f - amount);
          draw.uvRect.x += draw.uvRect.z * (1.0f - amount);
        }
        draw.size.x *= amount;
        draw.uvRect.z *= amount;
        break;
      case engine::UiFillMethod::Vertical:
        if (quad.fillOrigin == 1) {
          draw.position += glm::normalize(up) * draw.size.y * (1.0f - amount);
          draw.uvRect.y += draw.uvRect.w * (1.0f - amount);
        }
        draw.size.y *= amount;
        draw.uvRect.w *= amount;
        break;
      case engine::UiFillMethod::Radial360:
        draw.fill = engine::ImageFill::Radial360;
        draw.fillAmount = amount;
        break;
    }
    // An empty linear fill ends here, as does a filled quad without area.
    if (draw.size.x <= 0.0f || draw.size.y <= 0.0f) return;
  }
  renderer.DrawQuad(draw);
}

void SceneDrawing::DrawScreenText(engine::Renderer& renderer, const engine::UiTextCommand& text) {
  engine::Font* font = FontFor(text.font);
  if (!font || text.text.empty()) return;
  engine::TextStyle style = StyleOf(text, static_cast<int>(std::lround(text.fontSize)));
  if (text.wrap) style.wrapWidth = static_cast<int>(text.rect.Width());
  const glm::vec2 pivot = AlignmentPivot(text.alignment);
  // The same fraction places the anchor in the rectangle and the pivot in the text. A centred text
  // in a 200 by 40 rectangle at (10, 20) is anchored at (110, 40) by its own centre.
  const glm::vec2 position = text.rect.min + pivot * text.rect.Size();
  renderer.DrawText(*font, text.text, style, position, pivot, text.colour);
}

void SceneDrawing::DrawWorldQuad(engine::Renderer& renderer, const engine::UiQuadCommand& quad, int layer) {
  engine::Material material;
  material.colour = quad.colour;
  material.shading = engine::Shading::Unlit;
  material.blend = engine::BlendMode::Fade;
  material.texture = LoadTexture(quad.sprite);
  material.uvRect = quad.uvRect;
  material.doubleSided = true;
  // Quads of one canvas can lie in the same plane, where depth cannot order them; the layer
  // carries the command order instead.
  material.sortOrder = layer;
  renderer.Submit(renderer.Primitive(engine::PrimitiveShape::Quad), material, QuadModel(quad.corners));
}

void SceneDrawing::DrawWorldText(engine::Renderer& renderer, const engine::UiTextCommand& text, int layer) {
  engine::Font* font = FontFor(text.font);
  if (!font || text.text.empty() || text.fontSize <= 0.0f) return;
  // World units per rendered pixel. A font size of 0.5 gives 0.5 / 64, so an image 256 by 64
  // pixels covers 2 by 0.5 units. The wrap width goes the other way, from units to pixels.
  const float worldPerPixel = text.fontSize / static_cast<float>(kWorldTextPixels);
  engine::TextStyle style = StyleOf(text, kWorldTextPixels);
  if (text.wrap)
    style.wrapWidth = static_cast<int>(glm::length(text.corners[3] - text.corners[0]) / worldPerPixel);
  const engine::TextImage image = font->Render(text.text, style);
  if (!image.texture) return;
  // Place the rendered text inside the command's rectangle as its alignment says.
  const glm::vec3 right = glm::normalize(text.corners[3] - text.corners[0]);
  const glm::vec3 up = glm::normalize(text.corners[1] - text.corners[0]);
  const glm::vec2 rectSize(glm::length(text.corners[3] - text.corners[0]),
                           glm::length(text.corners[1] - text.corners[0]));
  const glm::vec2 size = glm::vec2(image.size) * worldPerPixel;
  const glm::vec2 pivot = AlignmentPivot(text.alignment);
  // Shares out the spare room by alignment: a 2 by 0.5 text centred in a 4 by 1 rectangle starts
  // at (1, 0.25).
  const glm::vec2 lowerLeft = pivot * rectSize - pivot * size;
  const glm::vec3 origin = text.corners[0] + right * lowerLeft.x + up * lowerLeft.y;
  // Must keep the corner order that QuadModel expects, or the text comes out turned or mirrored.
  const std::array<glm::vec3, 4> corners = {origin, origin + up * size.y,
                                            origin + up * size.y + right * size.x, origin + right * size.x};
  engine::Material material;
  material.colour = text.colour;
  material.shading = engine::Shading::Unlit;
  material.blend = engine::BlendMode::Fade;
  material.texture = image.texture;
  material.doubleSided = true;
  material.sortOrder = layer;
  renderer.Submit(renderer.Primitive(engine::PrimitiveShape::Quad), material, QuadModel(corners));
}

void SceneDrawing::DrawList(engine::Renderer& renderer, const engine::UiDrawList& list) {
  // Restarts for each list and counts only world-space commands; screen-space ones are ordered by
  // the sequence of draw calls alone.
  int layer = 0;
  for (const engine::UiDrawCommand& command : list.commands) {
    if (const auto* quad = std::get_if<engine::UiQuadCommand>(&command)) {
      if (list.worldSpace) {
        DrawWorldQuad(renderer, *quad, layer++);
      } else {
        DrawScreenQuad(renderer, *quad);
      }
    } else if (const auto* text = std::get_if<engine::UiTextCommand>(&command)) {
      if (list.worldSpace) {
        DrawWorldText(renderer, *text, layer++);
      } else {
        DrawScreenText(renderer, *text);
      }
    }
  }
}

void SceneDrawing::Draw(engine::Renderer& renderer, const engine::CameraView& /*view*/) {
  DrawParticles(renderer);
  const engine::UiSystem* ui = _world.GetSystem<engine::UiSystem>();
  if (!ui) return;
  for (const engine::UiDrawList& list : ui->DrawLists()) {
    if (list.worldSpace) {
      // The list's canvas may be gone by now. One that already yields a ray keeps the camera it
      // has.
      if (engine::Canvas* canvas = list.canvas.Get(); canvas && !canvas->ScreenRay({0.0f, 0.0f})) {
        // World-space canvases take presses through the main camera.
        canvas->SetEventCamera([&world = _world](glm::vec2 point) -> std::optional<engine::UiRay> {
          // Looked up at each call, so a change of main camera takes effect without setting the
          // function again.
          const engine::Camera* camera = engine::Camera::Main(world);
          if (!camera) return std::nullopt;
          const auto ray = camera->ScreenPointToRay(point);
          return engine::UiRay{ray.origin, ray.direction};
        });
      }
    }
    DrawList(renderer, list);
  }
}

}  // namespace cladeworks
