#include "platform/ui/UiImage.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void UiImage::VisitFields(FieldVisitor& fields) {
  Graphic::VisitFields(fields);
  // The sprite's fields sit flat on the image, so content can name a picture with one string.
  fields("sprite", sprite.path)("uvRect", sprite.uvRect)("spriteSize", sprite.size)("type", type)(
      "fillMethod", fillMethod)("fillOrigin", fillOrigin)("fillAmount", fillAmount)(
      "fillClockwise", fillClockwise)("preserveAspect", preserveAspect);
}

UiRect UiImage::DrawnRect(const UiRect& rect) const {
  if (!preserveAspect || sprite.size.x <= 0.0f || sprite.size.y <= 0.0f || rect.IsEmpty()) return rect;
  const float spriteAspect = sprite.size.x / sprite.size.y;
  const glm::vec2 size = rect.Size();
  glm::vec2 fitted = size;
  if (size.x / size.y > spriteAspect)
    fitted.x = size.y * spriteAspect;
  else
    fitted.y = size.x / spriteAspect;
  // The spare room is shared out around the pivot, as the pivot marks what stays in place.
  const RectTransform* rectTransform = GetComponent<RectTransform>();
  const glm::vec2 pivot = rectTransform ? rectTransform->Pivot() : glm::vec2(0.5f);
  const glm::vec2 min = rect.min + (size - fitted) * pivot;
  return {min, min + fitted};
}

void UiImage::AppendCommands(const UiGraphicContext& context, std::vector<UiDrawCommand>& out) {
  const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
  if (type == UiImageType::Filled && amount <= 0.0f) return;
  const glm::vec4 colour = CommandColour(context);
  if (colour.a <= 0.0f) return;
  const UiRect rect = DrawnRect(context.rect);
  if (rect.IsEmpty() || context.pixelScale <= 0.0f) return;  // nothing, or scaled down to nothing
  UiQuadCommand quad;
  quad.corners = OutputCorners(context, rect);
  quad.colour = colour;
  quad.sprite = sprite.path;
  quad.uvRect = sprite.uvRect;
  quad.type = type;
  quad.fillMethod = fillMethod;
  quad.fillOrigin = fillOrigin;
  quad.fillAmount = type == UiImageType::Filled ? amount : 1.0f;
  quad.fillClockwise = fillClockwise;
  out.emplace_back(std::move(quad));
}

glm::vec2 UiImage::PreferredSize(TextMeasurer& /*measurer*/, float /*pixelScale*/, float /*wrapWidth*/) {
  return sprite.IsEmpty() ? glm::vec2(0.0f) : sprite.size;
}

}  // namespace engine
