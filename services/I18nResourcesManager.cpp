/*
 * Loads the text tables into i18ns, keyed by resource name, and answers lookups from them.
 * LoadTables parses each language's file and fills its gaps from the base file of the same name.
 * GetString then falls back to the key itself wherever a table, an entry or its text is missing,
 * so a label always has something to show.
 */
#include "services/I18nResourcesManager.h"

#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/AResourcesManager.h"

namespace Brenvik::Toolvane {
namespace {

// A JSON object of strings; nothing when the text is anything else.
std::optional<I18nResourcesManager::Table> ParseTable(const engine::TextAsset& asset, std::string_view name) {
  const auto json = engine::Resources::ParseJsonText(asset.text, name);
  if (!json || !json->is_object()) {
    engine::LogError("[QXManager.i18nManager] '" + std::string(name) + "' is not a JSON object of texts");
    return std::nullopt;
  }
  I18nResourcesManager::Table table;
  for (const auto& [key, value] : json->items()) {
    if (!value.is_string()) {
      engine::LogError("[QXManager.i18nManager] '" + std::string(name) + "': the value of \"" + key +
                       "\" is not a text");
      // One value that is not a string rejects the whole table, not just its own entry.
      return std::nullopt;
    }
    table.emplace(key, value.get<std::string>());
  }
  return table;
}

}  // namespace

void I18nResourcesManager::Awake() {
  LoadTables();
}

void I18nResourcesManager::LoadTables() {
  // A reload starts from nothing, so languages whose file has gone disappear, and pointers handed
  // out earlier by GetStrings become invalid.
  i18ns.clear();
  for (const auto& [name, asset] : AResourcesManager::LoadDictionary<engine::TextAsset>(TABLES)) {
    auto table = ParseTable(*asset, std::string(TABLES) + "/" + name);
    // Skipped before the base is read: a base file alone does not make a language.
    if (!table) continue;
    const std::string basePath = std::string(BASES) + name;
    // merge takes over only keys the table lacks. A key present with an empty text counts as
    // present, so the base does not fill it.
    if (const auto base = AResourcesManager::Load<engine::TextAsset>(basePath)) {
      // The language's own texts win over its base.
      if (auto defaults = ParseTable(*base, basePath)) table->merge(*defaults);
    }
    i18ns[name] = std::move(*table);
  }
}

const I18nResourcesManager::Table* I18nResourcesManager::GetStrings(std::string_view lang) const {
  const auto found = i18ns.find(lang);
  return found == i18ns.end() ? nullptr : &found->second;
}

std::string I18nResourcesManager::GetString(std::string_view key, std::string_view lang,
                                            const engine::Object* debugObject) const {
  const Table* table = GetStrings(lang);
  if (!table) return std::string(key);
  const auto found = table->find(key);
  // An entry with an empty text shows the key too, but without the error line, which is kept for
  // keys that are absent.
  if (found != table->end() && !found->second.empty()) return found->second;
  if (found == table->end()) {
    // The log has no object context to attach `debugObject` to; the line stays exactly as tools grep it.
    (void)debugObject;
    engine::LogError("[QXManager.i18nManager] Couldn't find the " + std::string(lang) +
                     " translation for \"" + std::string(key) + "\"");
  }
  return std::string(key);
}

engine::UiSprite I18nResourcesManager::GetSprite(std::string_view lang) const {
  const std::string path = std::string(FLAGS) + std::string(lang);
  const auto resources = AResourcesManager::BoundResources();
  // Checked first so that callers get an empty sprite, not one whose path leads nowhere.
  if (!resources || !resources->Exists(path)) return {};
  return engine::UiSprite{.path = path, .size = {FLAG_WIDTH, FLAG_HEIGHT}};
}

}  // namespace Brenvik::Toolvane
