// Every translated label of the game, in every shipped language, fits its rectangle: set in the game's
// real fonts, at the size best fit gives it, wrapped where the label wraps. The labels are found, not
// listed, so labels added later are checked by the same test: the whole main scene (HUD, menus, popups,
// signs), the services root (settings panel, language list, consent window) and the house ads' banner
// and overlays.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/FontTextMeasurer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Font.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/GdprManager.h"
#include "services/HouseAdOverlay.h"
#include "services/I18nElement.h"
#include "services/I18nManager.h"
#include "services/LangSelector.h"
#include "services/QXManager.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using Brenvik::Toolvane::I18nElement;
using Brenvik::Toolvane::I18nManager;

std::string LabelPath(const engine::GameObject& object) {
  std::string path = object.Name();
  for (engine::Transform* parent = object.GetTransform().Parent(); parent; parent = parent->Parent())
    path = parent->GetGameObject().Name() + "/" + path;
  return path;
}

// Canvas units to the pixels fonts are set in: the screen canvas's scale, 1 on world-space boards.
float LabelPixelScale(engine::Text& text) {
  engine::Canvas* canvas = text.GetRectTransform().RootCanvas();
  return canvas && !canvas->IsWorldSpace() ? canvas->ScaleFactor() : 1.0f;
}

// Empty when the text fits, else what overflows.
std::string LabelOverflow(engine::Text& text, engine::TextMeasurer& measurer) {
  const glm::vec2 size = text.GetRectTransform().Size();
  const float scale = LabelPixelScale(text);
  const float fontSize = text.FittedFontSize(measurer, scale, size);
  engine::UiTextStyle style;
  style.font = text.font;
  style.fontSize = fontSize * scale;
  style.bold = text.fontStyle == engine::UiFontStyle::Bold;
  style.rich = text.richText;
  style.wrapWidth = text.wrap ? size.x * scale : 0.0f;
  style.lineSpacing = text.lineSpacing;
  const glm::vec2 measured = measurer.Measure(text.text, style) / scale;
  if (measured.x <= size.x + 0.5f && measured.y <= size.y + 0.5f) return {};
  std::ostringstream out;
  out << "\"" << text.text << "\" needs " << measured.x << " x " << measured.y << " in " << size.x << " x "
      << size.y << " at size " << fontSize;
  return out.str();
}

}  // namespace

TEST(TextFit, EveryTranslatedLabelFitsInEveryShippedLanguage) {
  frametest::MainSceneWorld app;
  ASSERT_TRUE(app.LoadMainScene());
  app.Run(2);
  I18nManager& i18n = *app.Root()->i18nManager;
  // The house ads build their overlays when they show; one of each kind joins the check.
  for (const bool rewarded : {false, true})
    Brenvik::Toolvane::HouseAdOverlay::Create(
        app.World(), nullptr, {.title = "HOUSE_AD_TITLE", .rewarded = rewarded, .duration = 15});
  app.Root()->gdprManager->Show();
  app.Run(120);  // long enough for the house banner to show its strip

  auto font = engine::Font::LoadDefault();
  ASSERT_NE(font, nullptr);
  cladeworks::FontTextMeasurer measurer(std::shared_ptr<engine::Font>(std::move(font)));
  std::vector<I18nElement*> labels = app.World().FindObjectsOfType<I18nElement>(true);
  ASSERT_GE(labels.size(), 30u) << "the HUD, menus, signs, popups, settings panel and ads";
  const std::vector<std::string> languages = i18n.Languages();
  ASSERT_GE(languages.size(), 12u);

  // Labels in panels that were never open have not woken yet: their text is still the key, which they
  // translate when they first show.
  struct Entry {
    engine::Text* text;
    std::string key;
    std::string path;
  };
  std::vector<Entry> entries;
  for (I18nElement* label : labels) {
    engine::Text* text = label->GetComponent<engine::Text>();
    ASSERT_NE(text, nullptr) << LabelPath(label->GetGameObject());
    entries.push_back(
        {text, label->Key().empty() ? text->text : label->Key(), LabelPath(label->GetGameObject())});
  }
  EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const Entry& entry) {
    return entry.path.find("Strip") != std::string::npos;
  })) << "the banner's title is among them";

  for (const std::string& lang : languages) {
    i18n.SetLanguage(lang);
    for (const Entry& entry : entries) {
      entry.text->text = i18n.GetString(entry.key);
      EXPECT_NE(entry.text->text, entry.key) << lang << ": no text for " << entry.key;
      const std::string problem = LabelOverflow(*entry.text, measurer);
      EXPECT_TRUE(problem.empty()) << lang << " " << entry.key << " at " << entry.path << ": " << problem;
    }
    // The language list shows each language's own name, and the house ads' count-downs are formatted
    // in code: both are checked with their longest texts.
    for (auto* entry : app.World().FindObjectsOfType<Brenvik::Toolvane::LangSelector>(true))
      if (entry->tName) {
        EXPECT_TRUE(LabelOverflow(*entry->tName, measurer).empty()) << entry->Lang();
      }
    for (auto* overlay : app.World().FindObjectsOfType<Brenvik::Toolvane::HouseAdOverlay>(true))
      for (const char* key : {"HOUSE_AD_REWARD_IN", "HOUSE_AD_CLOSE_IN", "HOUSE_AD_REWARD_EARNED"}) {
        overlay->Countdown()->text = i18n.GetFormat(key, {"30"});
        EXPECT_TRUE(LabelOverflow(*overlay->Countdown(), measurer).empty()) << lang << " " << key;
      }
  }
}
