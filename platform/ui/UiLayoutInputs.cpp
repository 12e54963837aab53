#include "platform/ui/UiLayoutInputs.h"

#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace engine {
namespace {

// FNV-1a over the bytes of each value mixed in.
class Fingerprint {
 public:
  template <class T>
  Fingerprint& Mix(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    return Bytes(&value, sizeof(T));
  }
  Fingerprint& Mix(std::string_view text) { return Mix(text.size()).Bytes(text.data(), text.size()); }
  Fingerprint& Bytes(const void* data, std::size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) _hash = (_hash ^ bytes[i]) * 1099511628211ull;
    return *this;
  }
  std::uint64_t Value() const { return _hash; }

 private:
  std::uint64_t _hash = 1469598103934665603ull;
};

void MixGraphic(Fingerprint& print, const Graphic& graphic) {
  Component* component = const_cast<Graphic*>(&graphic);
  if (const Text* text = GameObject::As<Text>(component)) {
    print.Mix(std::string_view(text->text)).Mix(std::string_view(text->font)).Mix(text->fontSize);
    print.Mix(text->fontStyle)
        .Mix(text->alignment)
        .Mix(text->richText)
        .Mix(text->wrap)
        .Mix(text->lineSpacing);
    print.Mix(text->resizeTextForBestFit).Mix(text->minSize).Mix(text->maxSize);
  } else if (const UiImage* image = GameObject::As<UiImage>(component)) {
    print.Mix(std::string_view(image->sprite.path)).Mix(image->sprite.size).Mix(image->type);
    print.Mix(image->preserveAspect);
  }
}

void MixSelectable(Fingerprint& print, const Selectable& selectable) {
  print.Mix(selectable.interactable).Mix(selectable.transition).Mix(selectable.colors.normalColor);
  print.Mix(selectable.colors.pressedColor).Mix(selectable.colors.disabledColor);
  print.Mix(selectable.colors.colorMultiplier)
      .Mix(selectable.targetGraphic.Get())
      .Mix(selectable.IsPressed());
}

void MixParts(Fingerprint& print, const UiParts& parts) {
  for (const Graphic* graphic : parts.graphics) MixGraphic(print, *graphic);
  for (const Selectable* selectable : parts.selectables) MixSelectable(print, *selectable);
  for (const CanvasGroup* group : parts.groups)
    print.Mix(group->alpha)
        .Mix(group->interactable)
        .Mix(group->blocksRaycasts)
        .Mix(group->ignoreParentGroups);
  if (const LayoutGroup* group = parts.layoutGroup) {
    print.Mix(group->padding.left)
        .Mix(group->padding.right)
        .Mix(group->padding.top)
        .Mix(group->padding.bottom);
    print.Mix(group->spacing).Mix(group->childAlignment).Mix(group->childControlWidth);
    print.Mix(group->childControlHeight).Mix(group->childForceExpandWidth).Mix(group->childForceExpandHeight);
  }
  if (const LayoutElement* element = parts.layoutElement) {
    print.Mix(element->ignoreLayout).Mix(element->minWidth).Mix(element->minHeight);
    print.Mix(element->preferredWidth).Mix(element->preferredHeight).Mix(element->flexibleWidth);
    print.Mix(element->flexibleHeight);
  }
  if (const ContentSizeFitter* fitter = parts.fitter)
    print.Mix(fitter->horizontalFit).Mix(fitter->verticalFit);
  if (const Slider* slider = parts.slider) {
    print.Mix(slider->fillRect.Get()).Mix(slider->handleRect.Get()).Mix(slider->direction);
    print.Mix(slider->minValue).Mix(slider->maxValue).Mix(slider->wholeNumbers).Mix(slider->Value());
  }
}

void MixCanvas(Fingerprint& print, const Canvas& canvas) {
  print.Mix(canvas.renderMode).Mix(canvas.size);
  if (const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>()) {
    print.Mix(scaler->IsEnabled()).Mix(scaler->uiScaleMode).Mix(scaler->scaleFactor);
    print.Mix(scaler->referenceResolution).Mix(scaler->matchWidthOrHeight);
  }
  // Groups above the canvas (a faded menu root) count for every element below.
  if (const Transform* parent = canvas.GetTransform().Parent()) {
    const CanvasGroupState above = CanvasGroup::Resolve(parent->GetGameObject());
    print.Mix(above.alpha).Mix(above.interactable).Mix(above.blocksRaycasts);
  }
}

}  // namespace

std::uint64_t UiLayoutInputs::Of(const std::vector<Canvas*>& roots,
                                 const std::vector<RectTransform*>& visited) {
  Fingerprint print;
  for (const Canvas* canvas : roots) MixCanvas(print, *canvas);
  for (const RectTransform* rect : visited) MixParts(print, rect->Parts());
  return print.Value();
}

}  // namespace engine
