#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Text;
}

namespace Brenvik::Toolvane {

// Put on a label beside its Text: the text authored in content is the translation key, and the label
// shows that key's text in the current language from its creation on, refreshed at every switch.
// `key` may also be set in content; it is kept with copies, whose text is already translated.
class I18nElement final : public engine::Component {
  ENGINE_COMPONENT(I18nElement)

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void OnDestroy() override;

  // Shows the translation of the key.
  void UpdateText();
  // Changes the key and shows its translation.
  void SetKey(std::string key);
  const std::string& Key() const { return _key; }
  engine::Text* Label() const { return _text.Get(); }

  // Whether the label sets its text with rich-text tags.
  bool usingRichText = false;

 private:
  std::string _key;
  engine::Ref<engine::Text> _text;
  bool _registered = false;
};

}  // namespace Brenvik::Toolvane
