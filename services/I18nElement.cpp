/*
 * Ties a Text to a translation key. Awake settles the key, shows its translation and registers
 * with I18nManager, whose SetLanguage then calls UpdateText at each switch until OnDestroy takes
 * the label off the list.
 */
#include "services/I18nElement.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "services/I18nManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {
namespace {

I18nManager* Languages() {
  QXManager* root = BaseManager::qxManager();
  return root ? root->i18nManager.Get() : nullptr;
}

}  // namespace

void I18nElement::VisitFields(engine::FieldVisitor& fields) {
  fields("key", _key)("usingRichText", usingRichText);
}

void I18nElement::Awake() {
  _text = GetComponent<engine::Text>();
  if (!_text) {
    engine::LogError("Text component not found for translation");
    return;
  }
  usingRichText = _text->richText;
  // Must come before UpdateText, which replaces the authored text with its translation; read
  // later, the key would be lost.
  if (_key.empty()) _key = _text->text;
  UpdateText();
  if (I18nManager* languages = Languages()) {
    languages->AddElement(*this);
    _registered = true;
  }
}

void I18nElement::OnDestroy() {
  // Not registered means that Awake found no Text or no manager, so there is nothing to remove.
  if (!_registered || GetWorld().IsQuitting()) return;
  if (I18nManager* languages = Languages()) languages->DelElement(*this);
}

void I18nElement::UpdateText() {
  if (!_text) return;
  const I18nManager* languages = Languages();
  _text->text = languages ? languages->GetString(_key, &GetGameObject()) : _key;
}

void I18nElement::SetKey(std::string key) {
  _key = std::move(key);
  UpdateText();
}

}  // namespace Brenvik::Toolvane
