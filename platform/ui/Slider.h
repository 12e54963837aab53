#pragma once

#include "platform/core/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

// A value between minValue and maxValue shown by a fill rectangle (stretched from the start edge to
// the value by its anchors) and a handle (anchored at the value). Pressing or dragging sets the value
// from the pointer's place along the handle's parent rectangle (else the fill's parent, else the
// slider's own); a press on the handle itself keeps the handle's offset under the finger.
class Slider final : public Selectable {
  ENGINE_COMPONENT(Slider)

  Ref<RectTransform> fillRect{};
  Ref<RectTransform> handleRect{};
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0.0f;
  float maxValue = 1.0f;
  bool wholeNumbers = false;
  UiEvent<float> onValueChanged;

  void VisitFields(FieldVisitor& fields) override;

  float Value() const { return _value; }
  // Clamped (and rounded with wholeNumbers); raises onValueChanged when the value changes.
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);
  // Anchors of the fill and the handle for the current value.
  void UpdateVisuals();

  void Awake() override;
  void OnPointerPress(glm::vec2 screenPoint) override;
  void OnPointerDrag(glm::vec2 screenPoint, bool over) override;

 private:
  float Clamp(float value) const;
  RectTransform* DragArea() const;
  // Normalised value under a screen point, or nothing when the point cannot be placed.
  std::optional<float> NormalizedAt(glm::vec2 screenPoint);
  int Axis() const;
  bool Reversed() const;

  float _value = 0.0f;
  glm::vec2 _dragOffset{0.0f};
};

}  // namespace engine
