#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace Brenvik::Toolvane {

// One entry of the settings panel's language list: the language's flag (and its own name, when the
// entry has a label for it); a tap switches the interface to that language.
class LangSelector final : public engine::Component {
  ENGINE_COMPONENT(LangSelector)

  // The key each table holds its own language's name under.
  static constexpr std::string_view LANGUAGE_NAME = "LANGUAGE_NAME";

  void VisitFields(engine::FieldVisitor& fields) override;

  // Binds the entry to `lang`; earlier listeners of bLang are dropped. `onChoose` may be empty.
  void Init(std::string lang, std::function<void()> onChoose);
  const std::string& Lang() const { return _lang; }

  engine::Ref<engine::Button> bLang;
  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::Text> tName;

 private:
  std::string _lang;
};

}  // namespace Brenvik::Toolvane
