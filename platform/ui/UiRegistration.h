#pragma once

namespace engine {

class TypeRegistry;

// Names every UI component for content: RectTransform, Canvas, CanvasScaler, CanvasGroup, UiImage,
// Text, Button, Slider, Shadow, Dropdown, InputField, HorizontalLayoutGroup, VerticalLayoutGroup,
// LayoutElement, ContentSizeFitter.
void RegisterUiComponents(TypeRegistry& types);

}  // namespace engine
