/*
 * Boils the values that the layout pass depends on down to one 64-bit number, so that two passes
 * can be compared cheaply. Collect gathers pointers to the root canvases, the groups above them
 * and the parts of the visited rectangles. Fingerprint then reads the current fields through those
 * pointers, so it can be called repeatedly after one Collect. The pointers are not owned and must
 * stay valid until the next Collect.
 */
#include "platform/ui/UiLayoutInputs.h"

#include <cstring>
#include <functional>
#include <string_view>
#include <type_traits>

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

// Mixes values in word by word (texts through the standard hash): it runs every frame, so it must be
// cheap, and it only has to tell a change from no change.
class Print {
 public:
  // The fold runs left to right and each step depends on the one before, so the order of the
  // arguments is part of the result.
  template <class... Values>
  void Mix(const Values&... values) {
    (One(values), ...);
  }
  std::uint64_t Value() const { return _hash; }

 private:
  template <class T>
  void One(const T& value) {
    // Values are read as raw bytes, which is only meaningful for trivially copyable types. Strings
    // take the overload below, which hashes their contents.
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    std::size_t i = 0;
    for (; i + sizeof(std::uint64_t) <= sizeof(T); i += sizeof(std::uint64_t)) {
      std::uint64_t word;
      std::memcpy(&word, bytes + i, sizeof(word));
      Word(word);
    }
    // The remaining bytes go into a zeroed word, so no stray memory gets in. A 12-byte value gives
    // one full word and one holding its last 4 bytes; a bool gives a single word.
    if (i < sizeof(T)) {
      std::uint64_t word = 0;
      std::memcpy(&word, bytes + i, sizeof(T) - i);
      Word(word);
    }
  }
  void One(const std::string& text) { Word(std::hash<std::string>{}(text)); }
  // Unsigned arithmetic wraps, and the multiplier is odd, so from the same state two different
  // words always lead to two different states.
  void Word(std::uint64_t word) { _hash = (_hash ^ word) * 0x100000001b3ull + 0x9e3779b97f4a7c15ull; }

  std::uint64_t _hash = 1469598103934665603ull;
};

// Takes the fields that bear on size and placement. An image's uvRect and fill settings are left
// out because AppendCommands reads them when drawing; a graphic of another kind adds nothing.
void MixGraphic(Print& print, Graphic& graphic) {
  if (const Text* text = GameObject::As<Text>(&graphic)) {
    print.Mix(text->text, text->font, text->fontSize, text->fontStyle, text->alignment, text->richText);
    print.Mix(text->wrap, text->lineSpacing, text->resizeTextForBestFit, text->minSize, text->maxSize);
  } else if (const UiImage* image = GameObject::As<UiImage>(&graphic)) {
    print.Mix(image->sprite.path, image->sprite.size, image->type, image->preserveAspect);
  }
}

// Colours and the pressed state belong here because the layout pass also refreshes the tint. The
// target graphic is mixed in as an address, so pointing at another object changes the result.
void MixSelectable(Print& print, const Selectable& selectable) {
  const UiColorBlock& colors = selectable.colors;
  print.Mix(selectable.interactable, selectable.transition, colors.normalColor, colors.pressedColor);
  print.Mix(colors.disabledColor, colors.colorMultiplier, selectable.targetGraphic.Get(),
            selectable.IsPressed());
}

void MixGroup(Print& print, const CanvasGroup& group) {
  print.Mix(group.alpha, group.interactable, group.blocksRaycasts, group.ignoreParentGroups);
}

void MixParts(Print& print, const UiParts& parts) {
  for (Graphic* graphic : parts.graphics) MixGraphic(print, *graphic);
  for (const Selectable* selectable : parts.selectables) MixSelectable(print, *selectable);
  for (const CanvasGroup* group : parts.groups) MixGroup(print, *group);
  if (const LayoutGroup* group = parts.layoutGroup) {
    const UiPadding& padding = group->padding;
    print.Mix(padding.left, padding.right, padding.top, padding.bottom, group->spacing,
              group->childAlignment);
    print.Mix(group->childControlWidth, group->childControlHeight, group->childForceExpandWidth,
              group->childForceExpandHeight);
  }
  if (const LayoutElement* element = parts.layoutElement) {
    print.Mix(element->ignoreLayout, element->minWidth, element->minHeight, element->preferredWidth);
    print.Mix(element->preferredHeight, element->flexibleWidth, element->flexibleHeight);
  }
  if (const ContentSizeFitter* fitter = parts.fitter) print.Mix(fitter->horizontalFit, fitter->verticalFit);
  // The value is included because the pass positions the fill and handle from it.
  if (const Slider* slider = parts.slider) {
    print.Mix(slider->fillRect.Get(), slider->handleRect.Get(), slider->direction, slider->minValue);
    print.Mix(slider->maxValue, slider->wholeNumbers, slider->Value());
  }
}

void MixCanvas(Print& print, const Canvas& canvas) {
  print.Mix(canvas.renderMode, canvas.size);
  if (const CanvasScaler* scaler = canvas.GetComponent<CanvasScaler>()) {
    // The enabled flag is mixed in as well, so switching the scaler on or off shows up even when
    // its settings stay the same.
    print.Mix(scaler->IsEnabled(), scaler->uiScaleMode, scaler->scaleFactor, scaler->referenceResolution);
    print.Mix(scaler->matchWidthOrHeight);
  }
}

}  // namespace

void UiLayoutInputs::Collect(const std::vector<Canvas*>& roots, const std::vector<RectTransform*>& visited) {
  _roots = roots;
  _parts.clear();
  // Keeps the address of each element's parts, not a copy, so later edits to their components are
  // seen.
  for (const RectTransform* rect : visited) _parts.push_back(&rect->Parts());
  // Groups above a canvas (a faded menu root) count for every element below it.
  _groupsAbove.clear();
  // Starts at the parent, since the layout pass visits the canvas object itself and its own groups
  // come with its parts. A group above two canvases is listed twice, which does no harm as the
  // list stays the same between calls.
  for (const Canvas* canvas : roots)
    for (const Transform* t = canvas->GetTransform().Parent(); t; t = t->Parent())
      for (const auto& component : t->GetGameObject().Components())
        if (const auto* group = GameObject::As<CanvasGroup>(component.get())) _groupsAbove.push_back(group);
}

// Compare results only within one run of the program: they contain addresses and std::hash values,
// which may differ in the next.
std::uint64_t UiLayoutInputs::Fingerprint() const {
  Print print;
  for (const Canvas* canvas : _roots) MixCanvas(print, *canvas);
  for (const CanvasGroup* group : _groupsAbove) MixGroup(print, *group);
  for (const UiParts* parts : _parts) MixParts(print, *parts);
  return print.Value();
}

}  // namespace engine
