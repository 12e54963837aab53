/*
 * Turns pointer positions into a value, and the value into anchors. A press or drag goes through
 * NormalizedAt, which casts the screen point onto the drag area, then through SetNormalizedValue
 * to SetValue, which clamps, stores, updates the visuals and raises the event. The offset taken
 * when the handle is grabbed is subtracted from each point until the next press resets it.
 * Direction enters only as an axis index and a reversed flag.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/ui/Canvas.h"

namespace engine {

void Slider::VisitFields(FieldVisitor& fields) {
  Selectable::VisitFields(fields);
  fields("fillRect", fillRect)("handleRect", handleRect)("direction", direction)("minValue", minValue)(
      "maxValue", maxValue)("wholeNumbers", wholeNumbers)("value", _value);
}

float Slider::Clamp(float value) const {
  // std::clamp needs its low bound not above its high one, so the bounds are sorted to allow a
  // slider whose minValue is the larger.
  const float low = std::min(minValue, maxValue);
  const float high = std::max(minValue, maxValue);
  value = std::clamp(value, low, high);
  return wholeNumbers ? std::round(value) : value;
}

void Slider::SetValue(float value) {
  const float clamped = Clamp(value);
  // Comparing after clamping keeps the event quiet while a drag stays on one step: at 3 with
  // wholeNumbers, 3.4 rounds back to 3 and returns here. _value is stored before the event, so
  // listeners read the new value.
  if (clamped == _value) return;
  _value = clamped;
  UpdateVisuals();
  onValueChanged.Invoke(_value);
}

void Slider::SetValueWithoutNotify(float value) {
  _value = Clamp(value);
  UpdateVisuals();
}

float Slider::NormalizedValue() const {
  // Equal bounds would divide by zero below.
  if (maxValue == minValue) return 0.0f;
  return std::clamp((_value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

int Slider::Axis() const {
  return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::UpdateVisuals() {
  const int axis = Axis();
  const float n = NormalizedValue();
  if (RectTransform* fill = fillRect.Get()) {
    glm::vec2 anchorMin(0.0f);
    glm::vec2 anchorMax(1.0f);
    // At a normalised value of 0.3 the fill spans 0 to 0.3 along the axis, or 0.7 to 1 when
    // reversed. It spans the whole parent across the axis.
    if (Reversed())
      anchorMin[axis] = 1.0f - n;
    else
      anchorMax[axis] = n;
    if (fill->AnchorMin() != anchorMin || fill->AnchorMax() != anchorMax)
      fill->SetAnchors(anchorMin, anchorMax);
  }
  if (RectTransform* handle = handleRect.Get()) {
    glm::vec2 anchorMin(0.0f);
    glm::vec2 anchorMax(1.0f);
    // Both anchors meet at the value, so the handle moves along the axis without being stretched
    // by it.
    anchorMin[axis] = anchorMax[axis] = Reversed() ? 1.0f - n : n;
    if (handle->AnchorMin() != anchorMin || handle->AnchorMax() != anchorMax)
      handle->SetAnchors(anchorMin, anchorMax);
  }
}

void Slider::Awake() {
  // VisitFields hands out _value unclamped, so it is brought into range here, without raising the
  // event.
  _value = Clamp(_value);
  UpdateVisuals();
}

RectTransform* Slider::DragArea() const {
  if (RectTransform* handle = handleRect.Get(); handle && handle->ParentRect()) return handle->ParentRect();
  if (RectTransform* fill = fillRect.Get(); fill && fill->ParentRect()) return fill->ParentRect();
  return GetComponent<RectTransform>();
}

std::optional<float> Slider::NormalizedAt(glm::vec2 screenPoint) {
  RectTransform* area = DragArea();
  const Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (!area || !canvas) return std::nullopt;
  const std::optional<UiRay> ray = canvas->ScreenRay(screenPoint);
  if (!ray) return std::nullopt;
  const std::optional<glm::vec2> local = area->RayToLocal(*ray);
  const UiRect rect = area->Rect();
  const int axis = Axis();
  if (!local || rect.Size()[axis] <= 0.0f) return std::nullopt;
  // In an area 200 wide with a centred pivot, rect.min is -100, so a local x of 50 gives (50 +
  // 100) / 200 = 0.75. A point beyond the ends gives a result outside 0 to 1, which
  // SetNormalizedValue clamps.
  const float along = ((*local - _dragOffset)[axis] - rect.min[axis]) / rect.Size()[axis];
  return Reversed() ? 1.0f - along : along;
}

void Slider::OnPointerPress(glm::vec2 screenPoint) {
  Selectable::OnPointerPress(screenPoint);
  if (!IsInteractable()) return;
  // Cleared first, so a press beside the handle does not inherit the offset of an earlier grab.
  _dragOffset = glm::vec2(0.0f);
  // Grabbing the handle must not make it jump to the finger: remember where on the handle it was
  // taken, in the drag area's space.
  RectTransform* handle = handleRect.Get();
  RectTransform* area = DragArea();
  const Canvas* canvas = Canvas::RootOf(GetGameObject());
  if (handle && area && canvas && handle->GetGameObject().ActiveInHierarchy()) {
    if (const auto ray = canvas->ScreenRay(screenPoint)) {
      const auto onHandle = handle->RayToLocal(*ray);
      const auto onArea = area->RayToLocal(*ray);
      if (onHandle && onArea && handle->Rect().Contains(*onHandle)) {
        // The handle's centre goes through world space into the area's local space, where it can
        // be subtracted from onArea. A centre at x 40 taken at x 46 gives an offset of 6, so the
        // press itself resolves to 40 and the handle stays put, apart from rounding with
        // wholeNumbers.
        const glm::vec3 centre = glm::vec3(glm::inverse(area->GetTransform().LocalToWorldMatrix()) *
                                           handle->GetTransform().LocalToWorldMatrix() *
                                           glm::vec4(handle->Rect().Center(), 0.0f, 1.0f));
        _dragOffset = *onArea - glm::vec2(centre);
      }
    }
  }
  if (const auto n = NormalizedAt(screenPoint)) SetNormalizedValue(*n);
}

void Slider::OnPointerDrag(glm::vec2 screenPoint, bool over) {
  Selectable::OnPointerDrag(screenPoint, over);
  if (!IsInteractable()) return;
  if (const auto n = NormalizedAt(screenPoint)) SetNormalizedValue(*n);
}

}  // namespace engine
