/*
 * Keeps the chosen language in QXDataManager and turns keys into texts through the tables of
 * I18nResourcesManager. Awake publishes the manager on the QXManager root and, when no language is
 * stored yet, maps the device's language to a code and stores it. SetLanguage stores the code
 * first and then has each registered label fetch its text again, which leads back through
 * GetString to the stored code. Without a data manager the language is "EN"; without tables a
 * lookup returns the key.
 */
#include "services/I18nManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "services/I18nElement.h"
#include "services/I18nResourcesManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/ServicesEnvironment.h"

namespace Brenvik::Toolvane {
namespace {

struct LanguageCode {
  std::string_view code;
  std::string_view isoCodes;  // ISO 639 codes and English names, lower case, separated by spaces
};

// Every supported device language and its code; anything else (Hindi among them) is "EN".
constexpr std::array<LanguageCode, 35> kCodes{{
    {"AF", "af afrikaans"},
    {"AR", "ar arabic"},
    {"BG", "bg bulgarian"},
    {"CS", "cs czech"},
    {"DA", "da danish"},
    {"DE", "de german"},
    {"EL", "el greek"},
    {"ES", "es eu ca spanish basque catalan"},
    {"ET", "et estonian"},
    {"FI", "fi finnish"},
    {"FO", "fo faroese"},
    {"FR", "fr french"},
    {"HU", "hu hungarian"},
    {"IN", "id in indonesian"},
    {"IS", "is icelandic"},
    {"IT", "it italian"},
    {"IW", "he iw hebrew"},
    {"JA", "ja japanese"},
    {"KO", "ko korean"},
    {"LT", "lt lithuanian"},
    {"LV", "lv latvian"},
    {"NL", "nl dutch"},
    {"NO", "no nb nn norwegian"},
    {"PL", "pl polish"},
    {"PT", "pt portuguese"},
    {"RO", "ro romanian"},
    {"RU", "ru be uk russian belarusian ukrainian"},
    {"SH", "sh sr hr bs serbocroatian serbo-croatian"},
    {"SK", "sk slovak"},
    {"SL", "sl slovenian"},
    {"SV", "sv swedish"},
    {"TH", "th thai"},
    {"TR", "tr turkish"},
    {"VI", "vi vietnamese"},
    {"ZH", "zh chinese chinesesimplified chinesetraditional"},
}};

// Compares whole words only, so "in" is found in "id in indonesian" as a word of its own, never as
// the start of "indonesian".
bool WordListHas(std::string_view list, std::string_view word) {
  for (std::size_t start = 0; start < list.size();) {
    // After the last word find returns npos; capping it at the list's size lets start pass the end
    // and stop the loop. Uncapped, npos + 1 would wrap to 0 and begin again.
    const std::size_t end = std::min(list.find(' ', start), list.size());
    if (list.substr(start, end - start) == word) return true;
    start = end + 1;
  }
  return false;
}

std::string LowerCase(std::string_view text) {
  std::string lower(text);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which bytes beyond ASCII can have as plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
  return lower;
}

}  // namespace

void I18nManager::VisitFields(engine::FieldVisitor& fields) {
  fields("i18NResourcesManager", i18NResourcesManager);
}

std::string I18nManager::MapSystemLanguage(std::string_view systemLanguage) {
  const std::string lower = LowerCase(systemLanguage);
  // "pt-br", "zh_Hant", "Chinese (Simplified)": the language is the part before the region or script.
  const std::string language = lower.substr(0, lower.find_first_of("-_ ("));
  // The full name is tried as well, because a name can itself contain a separator:
  // "Serbo-Croatian" is cut to "serbo", which is in no list, but "serbo-croatian" gives "SH".
  // "pt-br" is already found as "pt".
  for (const LanguageCode& entry : kCodes)
    if (WordListHas(entry.isoCodes, language) || WordListHas(entry.isoCodes, lower))
      return std::string(entry.code);
  return std::string(DEFAULT_LANGUAGE);
}

void I18nManager::Awake() {
  // Labels find the manager through this pointer, so it is set before SetLanguage can refresh any
  // of them.
  if (QXMANAGER) QXMANAGER->i18nManager = this;
  if (!i18NResourcesManager) i18NResourcesManager = GetComponent<I18nResourcesManager>();
  QXDataManager* data = QXMANAGER ? QXMANAGER->dataManager.Get() : nullptr;
  // A stored choice wins over the device's language, even when that choice has no table.
  if (data && data->HasLanguage()) return;
  // Stored even without a table: lookups then show the keys and GetLanguage reports "EN".
  SetLanguage(MapSystemLanguage(SystemLanguage()));
}

std::string I18nManager::SystemLanguage() const {
  const auto* environment = GetWorld().GetSystem<ServicesEnvironment>();
  // An empty name matches no entry, so without the environment system the first language is "EN".
  return environment ? environment->SystemLanguage() : std::string();
}

std::string I18nManager::StoredLanguage() const {
  const QXDataManager* data = QXMANAGER ? QXMANAGER->dataManager.Get() : nullptr;
  return data ? data->GetLanguage() : std::string(DEFAULT_LANGUAGE);
}

std::string I18nManager::GetLanguage() const {
  std::string stored = StoredLanguage();
  if (i18NResourcesManager && i18NResourcesManager->GetStrings(stored)) return stored;
  return std::string(DEFAULT_LANGUAGE);
}

void I18nManager::SetLanguage(std::string_view lang) {
  // Stored before the refresh, since UpdateText reads the language back from the data manager; the
  // other way round, labels would show the old one.
  if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->SetLanguage(lang);
  std::erase_if(_elements, [](const engine::Ref<I18nElement>& element) { return !element; });
  // A refresh may create or destroy labels; walk a copy.
  const auto elements = _elements;
  // Each reference is tested again because refreshing one label may have destroyed another that
  // was alive when the copy was made.
  for (const auto& element : elements)
    if (element) element->UpdateText();
  onChange.Raise();
}

std::string I18nManager::GetString(std::string_view key, const engine::Object* debugObject) const {
  if (!i18NResourcesManager) return std::string(key);
  return i18NResourcesManager->GetString(key, StoredLanguage(), debugObject);
}

std::string I18nManager::GetFormat(std::string_view key, const std::vector<std::string>& args,
                                   const engine::Object* debugObject) const {
  std::string text = GetString(key, debugObject);
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // The search goes on behind the inserted text, so an argument that contains its own mark
    // cannot loop forever. "Close in {0}" with "5" has the mark at 9, becomes "Close in 5", and
    // the search resumes at 10.
    for (auto at = text.find(mark); at != std::string::npos; at = text.find(mark, at + args[i].size()))
      text.replace(at, mark.size(), args[i]);
  }
  return text;
}

engine::UiSprite I18nManager::GetLangSprite(std::string_view lang) const {
  return i18NResourcesManager ? i18NResourcesManager->GetSprite(lang) : engine::UiSprite{};
}

std::vector<std::string> I18nManager::Languages() const {
  std::vector<std::string> codes;
  if (i18NResourcesManager)
    for (const auto& [code, table] : i18NResourcesManager->i18ns) codes.push_back(code);
  return codes;
}

void I18nManager::AddElement(I18nElement& i18n) {
  // A label is kept once however often it is added, so a switch does not refresh it twice.
  for (const auto& element : _elements)
    if (element.Get() == &i18n) return;
  _elements.emplace_back(&i18n);
}

void I18nManager::DelElement(I18nElement& i18n) {
  // Also drops references whose label is already gone.
  std::erase_if(_elements, [&i18n](const engine::Ref<I18nElement>& element) {
    return !element || element.Get() == &i18n;
  });
}

}  // namespace Brenvik::Toolvane
