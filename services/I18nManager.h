#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiSprite.h"
#include "services/BaseManager.h"

namespace engine {
class Object;
}

namespace Brenvik::Toolvane {

class I18nElement;
class I18nResourcesManager;

// The interface language: the player's stored choice, or at the first launch the device's language
// mapped to one of the language codes. Looks texts up by key and keeps every registered label showing
// the current language: a switch refreshes them all at once and then raises onChange.
class I18nManager final : public BaseManager {
  ENGINE_COMPONENT(I18nManager)

  static constexpr std::string_view DEFAULT_LANGUAGE = "EN";

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;

  // The stored language when it has a table, else "EN".
  std::string GetLanguage() const;
  // Stores `lang`, refreshes every registered label, raises onChange.
  void SetLanguage(std::string_view lang);
  // The text of `key` in the stored language; `key` itself when there is none (with an error line when
  // the language has a table without the key).
  std::string GetString(std::string_view key, const engine::Object* debugObject = nullptr) const;
  // GetString with "{0}", "{1}", … replaced by `args` in order.
  std::string GetFormat(std::string_view key, const std::vector<std::string>& args,
                        const engine::Object* debugObject = nullptr) const;
  engine::UiSprite GetLangSprite(std::string_view lang) const;
  engine::UiSprite GetCurrentSprite() const { return GetLangSprite(GetLanguage()); }
  // The codes that have a table, in the tables' order.
  std::vector<std::string> Languages() const;

  void AddElement(I18nElement& i18n);
  void DelElement(I18nElement& i18n);
  std::size_t ElementCount() const { return _elements.size(); }

  // The language code of a device language ("ca", "pt-br", "zh-hant"): the table of the supported
  // languages, "EN" for anything else.
  static std::string MapSystemLanguage(std::string_view systemLanguage);

  engine::Ref<I18nResourcesManager> i18NResourcesManager;
  engine::Event<> onChange;

 private:
  std::string StoredLanguage() const;
  std::string SystemLanguage() const;

  std::vector<engine::Ref<I18nElement>> _elements;
};

}  // namespace Brenvik::Toolvane
