/*
 * Fills one language entry and makes it tappable. Init stores the code, takes the flag and name
 * from the i18n services, then registers a tap handler that sets the language and runs the
 * caller's callback. Button, icon and label are each optional; missing services leave the visuals
 * untouched while the button is still wired.
 */
#include "services/LangSelector.h"

#include "platform/core/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/I18nManager.h"
#include "services/I18nResourcesManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void LangSelector::VisitFields(engine::FieldVisitor& fields) {
  fields("bLang", bLang)("icon", icon)("tName", tName);
}

void LangSelector::Init(std::string lang, std::function<void()> onChoose) {
  _lang = std::move(lang);
  QXManager* root = BaseManager::qxManager();
  I18nManager* i18n = root ? root->i18nManager.Get() : nullptr;
  if (icon && i18n) icon->sprite = i18n->GetLangSprite(_lang);
  if (tName && i18n && i18n->i18NResourcesManager) {
    // The language's name as its own speakers write it, whatever the current language.
    const auto* table = i18n->i18NResourcesManager->GetStrings(_lang);
    // With no table this iterator is a placeholder, never compared because the table test below
    // short-circuits.
    const auto name = table ? table->find(LANGUAGE_NAME) : decltype(table->end()){};
    tName->text = table && name != table->end() ? name->second : _lang;
  }
  if (!bLang) return;
  // Without this, a second Init would stack handlers and one tap would run both callbacks.
  bLang->onClick.RemoveAllListeners();
  bLang->onClick.AddListener(*this, [this, onChoose = std::move(onChoose)] {
    QXManager* current = BaseManager::qxManager();
    // The language changes before onChoose runs, so the callback already works with the new one.
    if (current && current->i18nManager) current->i18nManager->SetLanguage(_lang);
    if (onChoose) onChoose();
  });
}

}  // namespace Brenvik::Toolvane
