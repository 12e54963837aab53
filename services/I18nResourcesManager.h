#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/ui/UiSprite.h"

namespace engine {
class Object;
}

namespace Brenvik::Toolvane {

// The interface text tables and the language flags. Each text resource under "I18n/" is one language's
// table (a JSON object of key → text), named by the language code; "I18nBase/" + the same code, when it
// exists, supplies defaults for keys the language's own file lacks. A file that is not such an object is
// reported and left out, so the language picker never offers a language without a table.
class I18nResourcesManager final : public engine::Component {
  ENGINE_COMPONENT(I18nResourcesManager)

  using Table = std::map<std::string, std::string, std::less<>>;

  static constexpr std::string_view TABLES = "I18n";
  static constexpr std::string_view BASES = "I18nBase/";
  static constexpr std::string_view FLAGS = "Sprites/I18n/";
  static constexpr int FLAG_WIDTH = 96;
  static constexpr int FLAG_HEIGHT = 64;

  void Awake() override;
  // Reads every table again (what Awake does).
  void LoadTables();

  // The table of `lang`, or nullptr.
  const Table* GetStrings(std::string_view lang) const;
  // The text of `key` in `lang`, or `key` with an error line.
  std::string GetString(std::string_view key, std::string_view lang, const engine::Object* debugObject) const;
  // The flag of `lang`, or an empty sprite when there is none.
  engine::UiSprite GetSprite(std::string_view lang) const;

  std::map<std::string, Table, std::less<>> i18ns;
};

}  // namespace Brenvik::Toolvane
