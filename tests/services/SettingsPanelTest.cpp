/*
 * Plays through the settings panel as a user would, with scripted taps that pass through input, UI
 * events and layout before they reach a button. A tap is checked at both ends: in the stored
 * preference and in what the player notices, such as tint, sound, vibration or language. The
 * fixture opens the shipped panel before each of its tests. The later tests build their own
 * worlds, because screen size, language tables and switches must be fixed before the services
 * start.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/ADataManager.h"
#include "services/I18nManager.h"
#include "services/LangSelector.h"
#include "services/QXDataManager.h"
#include "services/SettingManager.h"
#include "services/SettingsDebugWindow.h"
#include "services/SoundManager.h"
#include "services/VibrationManager.h"
#include "tests/services/PanelTestWorld.h"

namespace {

using Brenvik::Toolvane::ADataManager;
using Brenvik::Toolvane::SettingManager;
using servicestest::PanelSetup;
using servicestest::PanelTestWorld;
using servicestest::PreparedContent;

// An empty reference counts as not shown. Activity is asked of the whole hierarchy, so a button
// under a hidden parent is not shown either.
bool Shown(const engine::Ref<engine::Button>& button) {
  return button && button->GetGameObject().ActiveInHierarchy();
}

// Reads the image on the button's own object, which must carry one.
glm::vec4 TintOf(const engine::Ref<engine::Button>& button) {
  return button->GetComponent<engine::UiImage>()->color;
}

// The shipped panel, opened as the HUD's cog opens it.
class SettingsPanelTest : public testing::Test {
 protected:
  // One frame runs before the panel opens, so the services have had their first update.
  SettingsPanelTest() {
    app.Run(1);
    panel.Show();
  }

  // Must stay the first member: the two references below are taken from its root while the fixture
  // is being built.
  PanelTestWorld app;
  SettingManager& panel = *app.Root().settingManager;
  Brenvik::Toolvane::QXDataManager& data = *app.Root().dataManager;
};

TEST_F(SettingsPanelTest, SwitchesToggleTheStoredValuesAndTheirTint) {
  ASSERT_TRUE(panel.content->ActiveSelf());
  for (auto* button : {&panel.bSoundEffect, &panel.bSoundMusic, &panel.bVibration}) {
    ASSERT_TRUE(Shown(*button));
    EXPECT_EQ(TintOf(*button), SettingManager::COLOR_ON);
  }
  app.Tap(*panel.bSoundEffect);
  EXPECT_FALSE(data.GetSoundEffect());
  EXPECT_EQ(app.Store().GetInt("SOUNDEFFECT1", -1), 0);
  EXPECT_EQ(TintOf(panel.bSoundEffect), SettingManager::COLOR_OFF);
  // The neighbouring switch keeps its tint, so a tap changes one switch and not the row.
  EXPECT_EQ(TintOf(panel.bSoundMusic), SettingManager::COLOR_ON);

  // Turning vibration off plays nothing (the switch is already off); turning it on plays a light impact.
  auto& haptics = app.Root().vibrationManager->Facility();
  app.Tap(*panel.bVibration);
  EXPECT_FALSE(data.GetVibration());
  EXPECT_EQ(haptics.PlayCount(), 0);
  app.Tap(*panel.bVibration);
  EXPECT_TRUE(data.GetVibration());
  ASSERT_EQ(haptics.PlayCount(), 1);
  EXPECT_EQ(haptics.RecentPlays().back().preset, engine::HapticPreset::Light);

  app.Tap(*panel.bClose);
  EXPECT_FALSE(panel.content->ActiveSelf());
  panel.Show();
  // On the 540 by 1170 screen this is the horizontal middle, 70 pixels below the top edge.
  app.TapAt({270.0f, 1100.0f});  // the dark backdrop above the window
  EXPECT_FALSE(panel.content->ActiveSelf());
}

TEST_F(SettingsPanelTest, MusicFollowsItsSwitchFromThePanel) {
  Brenvik::Toolvane::SoundManager& sound = *app.Root().soundManager;
  sound.PlayMusic("Lab");
  engine::AudioSource* music = sound.GetMusicAudiosource();
  // The pointer is reused after both taps, so the same source must be paused and resumed, not
  // replaced.
  ASSERT_NE(music, nullptr);
  app.Tap(*panel.bSoundMusic);
  EXPECT_TRUE(music->IsPaused()) << "off pauses the track";
  app.Tap(*panel.bSoundMusic);
  EXPECT_FALSE(music->IsPaused()) << "on resumes the paused track";
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SettingsPanelTest, TwoTapsOnTheVersionWithinAThirdOfASecondOpenTheDebugWindow) {
  // Asks for the window's own active flag at each call, independent of whether its parents are
  // shown.
  auto debug = [&] { return panel.debugWindow->GetGameObject().ActiveSelf(); };
  EXPECT_EQ(panel.tVersion->text, panel.VersionText());
  EXPECT_TRUE(panel.tVersion->text.starts_with("v2.6.0  sdk2.6.0"));

  app.Tap(*panel.bVersion);
  EXPECT_FALSE(debug()) << "one tap";
  app.Run(21 - 2);  // the next tap's click lands 0.35 s after this one
  app.Tap(*panel.bVersion);
  EXPECT_FALSE(debug()) << "0.35 s apart";
  app.Run(12 - 2);  // 0.2 s
  app.Tap(*panel.bVersion);
  EXPECT_TRUE(debug()) << "every tap's time counts: 0.2 s after the second";

  // Closed by hand, so that the last check can only pass if the window opens again.
  panel.debugWindow->GetGameObject().SetActive(false);
  // Half a second of quiet keeps the next tap from pairing with the one that opened the window.
  app.Run(30);
  app.Tap(*panel.bVersion);
  app.Run(15 - 2);
  app.Tap(*panel.bVersion);
  EXPECT_TRUE(debug()) << "0.25 s apart";
}

TEST_F(SettingsPanelTest, ThePrivacyButtonOpensThePrivacyPage) {
  engine::LogCapture capture;
  // The opened page is recognised by its log line.
  app.Tap(*panel.bDataPrivacy);
  EXPECT_TRUE(capture.Contains("[System] open URL https://cladeworks.example/privacy"));
}

TEST_F(SettingsPanelTest, TheLanguageListOffersEveryTableAndAChoiceRelabelsThePanel) {
  ASSERT_TRUE(Shown(panel.bLang));
  EXPECT_EQ(panel.bLang->GetComponent<engine::UiImage>()->sprite.path, "Sprites/I18n/EN");
  app.Tap(*panel.bLang);
  ASSERT_TRUE(panel.langsContent->ActiveSelf());
  const auto languages = app.Root().i18nManager->Languages();
  // One entry per language and none extra: with an English table present, the template entry
  // itself serves as English.
  ASSERT_EQ(panel.langSelectors.size(), languages.size());
  EXPECT_EQ(panel.langSelectors.front()->Lang(), "EN") << "the template entry is English";
  Brenvik::Toolvane::LangSelector* japanese = nullptr;
  for (const auto& entry : panel.langSelectors)
    if (entry->Lang() == "JA") japanese = entry.Get();
  ASSERT_NE(japanese, nullptr);
  EXPECT_EQ(japanese->tName->text, "日本語");
  EXPECT_EQ(japanese->icon->sprite.path, "Sprites/I18n/JA");

  // Passing true includes inactive objects in the search. The pointer is taken before the language
  // changes, so the later check proves that the existing label was rewritten in place.
  auto* title = panel.content->GetComponentInChildren<engine::Text>(true);
  ASSERT_NE(title, nullptr);
  // This one tap has to store the choice, close the list, swap the picker's flag and relabel the
  // panel.
  app.Tap(*japanese->bLang);
  EXPECT_EQ(ADataManager::GetString("LANGUAGE", ""), "JA");
  EXPECT_FALSE(panel.langsContent->ActiveSelf());
  EXPECT_EQ(panel.bLang->GetComponent<engine::UiImage>()->sprite.path, "Sprites/I18n/JA");
  EXPECT_EQ(title->text, "設定");
  panel.Show();
  EXPECT_FALSE(panel.langsContent->ActiveSelf()) << "the list is closed when the panel opens";
}

TEST(SettingsCanvas, LandscapeMatchesWithWeightPointSixNinePortraitMatchesTheWidth) {
  // The wide screen gets 0.69, and both upright ones get 0, which scales by width alone.
  for (const auto& [screen, weight] : std::vector<std::pair<glm::ivec2, float>>{
           {{1920, 1080}, 0.69f}, {{1080, 1920}, 0.0f}, {{540, 1170}, 0.0f}}) {
    // The screen size is fixed when the world is built, so each case needs a new one.
    PanelTestWorld app(PanelSetup{.screen = screen});
    EXPECT_FLOAT_EQ(app.Root().settingManager->canvasScaler->matchWidthOrHeight, weight) << screen.x;
  }
}

// A copy of the content with only the language tables given and, optionally, every switch disabled.
PanelSetup Prepared(const PreparedContent& content, std::vector<std::string> languages, bool switches) {
  // Writes one minimal table per code, for instance {"LANGUAGE_NAME": "DE"} into DE.json. The
  // prepared folder starts without tables, so these are the only languages found.
  for (const std::string& code : languages)
    std::ofstream(content.Path() / "I18n" / (code + ".json")) << R"({"LANGUAGE_NAME": ")" + code + R"("})";
  // With switches true the shipped configuration stays as it was copied.
  if (!switches)
    content.Configure([](nlohmann::ordered_json& config) {
      config["Vibration"] = config["SoundEffect"] = config["SoundMusic"] = false;
    });
  // Only the path is handed on, so the prepared content must outlive the world built from this
  // setup.
  return PanelSetup{.content = content.Path()};
}

TEST(SettingsLanguages, OnlyEnglishHidesThePickerAndNoFeatureHidesTheWholeRow) {
  // Declared before the world, so its folder is deleted last.
  PreparedContent content;
  PanelTestWorld app(Prepared(content, {"EN"}, false));
  app.Run(1);
  SettingManager& panel = *app.Root().settingManager;
  panel.Show();
  app.Run(1);
  EXPECT_FALSE(panel.bLang->GetGameObject().ActiveSelf());
  EXPECT_FALSE(panel.bSoundEffect->GetGameObject().ActiveSelf());
  // With one language and all three switches disabled the row has nothing to offer, so its
  // container is hidden as well.
  EXPECT_FALSE(panel.panelBts->ActiveSelf());
}

TEST(SettingsLanguages, WithoutEnglishTheTemplateEntryKeepsItsOwnContent) {
  PreparedContent content;
  PanelTestWorld app(Prepared(content, {"DE", "FR"}, true));
  app.Run(1);
  SettingManager& panel = *app.Root().settingManager;
  EXPECT_TRUE(panel.panelBts->ActiveSelf());
  // No English table claims the template here, so it stays in the list beside DE and FR: 1 + 2 =
  // 3.
  ASSERT_EQ(panel.langSelectors.size(), 3u) << "the template and a copy per language";
  EXPECT_EQ(panel.langSelectors[0]->Lang(), "") << "never initialised";
  // The text comes from the panel asset, since no table for EN was written.
  EXPECT_EQ(panel.langSelectors[0]->tName->text, "EN") << "its authored text";
  EXPECT_EQ(panel.langSelectors[1]->Lang(), "DE");
  EXPECT_EQ(panel.langSelectors[2]->Lang(), "FR");
}

}  // namespace
