/*
 * Drives the in-game debug window through taps and typed text, as a tester would, and checks both
 * what is visible and what reaches the preferences store. The base fixture starts the app and
 * shows the settings panel; a derived one marks the tools as unlocked in the store beforehand and
 * opens the window straight away. The tests cover the unlock code, the tools that ask for a value,
 * tools added by other code, the ad network's test screen and the forced A/B group. The last of
 * them builds its own world because it needs changed configuration content.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ADataManager.h"
#include "services/AdsManager.h"
#include "services/HouseAdDebugScreen.h"
#include "services/HouseAdNetwork.h"
#include "services/QXDataManager.h"
#include "services/SettingManager.h"
#include "services/SettingsDebugWindow.h"
#include "tests/services/PanelTestWorld.h"

namespace {

using Brenvik::Toolvane::SettingsDebugWindow;
using servicestest::PanelSetup;
using servicestest::PanelTestWorld;
using servicestest::PreparedContent;

// An empty reference counts as inactive, so a check for a closed window also passes when the
// object is not there at all.
bool Active(const engine::Ref<engine::GameObject>& object) {
  return object && object->ActiveInHierarchy();
}

// The debug window, opened from the settings panel by two quick taps on the version label.
class DebugWindowTest : public testing::Test {
 protected:
  // The setup is handed on so that a derived fixture can fill the store before the app starts. One
  // frame runs before the settings panel is shown.
  explicit DebugWindowTest(PanelSetup setup = {}) : app(std::move(setup)) {
    app.Run(1);
    app.Root().settingManager->Show();
  }

  void Open() {
    app.Tap(*settings().bVersion);
    app.Tap(*settings().bVersion);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(window().GetGameObject().ActiveSelf());
  }
  // Taps a field (focusing it, which opens the keyboard) and types `text` after clearing it.
  void Type(const engine::Ref<engine::InputField>& field, const std::string& text) {
    app.Run(1);
    app.TapAt(field->GetComponent<engine::RectTransform>()->ScreenRect().Center());
    // The field and the keyboard each hold a text, so both are emptied. With only one cleared,
    // earlier input could end up mixed with the new text.
    field->SetText("");
    app.World().GetSystem<engine::InputSystem>()->GetKeyboard().SetText("");
    app.Type(text);
  }

  Brenvik::Toolvane::SettingManager& settings() { return *app.Root().settingManager; }
  SettingsDebugWindow& window() { return *settings().debugWindow; }

  PanelTestWorld app;
};

TEST_F(DebugWindowTest, TheUnlockCodeOpensTheToolsForGoodAndAWrongOneTurnsRed) {
  Open();
  EXPECT_TRUE(Active(window().pwdPopup));
  EXPECT_FALSE(Active(window().cheatsWindow));
  // One reference serves the whole test: the colour is read again after each step, while the text
  // component stays the same.
  engine::Text& typed = *window().pwdInput->textComponent;

  Type(window().pwdInput, "cladeworks");
  app.Tap(*window().bPwdOk);
  EXPECT_EQ(typed.color, SettingsDebugWindow::TEXT_WRONG) << "the code is case-sensitive";
  EXPECT_TRUE(Active(window().pwdPopup));
  // The right code followed by a space. The black colour is checked before OK is tapped, so it is
  // the typing that resets it and not the next attempt.
  Type(window().pwdInput, "CLADEWORKS ");
  EXPECT_EQ(typed.color, SettingsDebugWindow::TEXT_OK) << "typing turns the text black again";
  app.Tap(*window().bPwdOk);
  EXPECT_EQ(typed.color, SettingsDebugWindow::TEXT_WRONG) << "no trimming";
  // Neither of the two wrong attempts may leave the unlocked mark in the store.
  EXPECT_FALSE(app.Root().dataManager->GetDebugWindowOpened());

  Type(window().pwdInput, "CLADEWORKS");
  app.Tap(*window().bPwdOk);
  EXPECT_FALSE(Active(window().pwdPopup));
  EXPECT_TRUE(Active(window().cheatsWindow));
  // The mark is kept as 1 under this key. UnlockedDebugWindowTest writes the same value up front
  // to skip the code.
  EXPECT_EQ(app.Store().GetInt("DEBUG_OPENED1", 0), 1);

  app.Tap(*window().bClose);
  EXPECT_FALSE(window().GetGameObject().ActiveSelf());
  app.Run(30);
  Open();
  EXPECT_TRUE(Active(window().cheatsWindow)) << "unlocked: straight to the tools";
  EXPECT_FALSE(Active(window().pwdPopup));
}

// Unlocked already (an earlier launch typed the code).
class UnlockedDebugWindowTest : public DebugWindowTest {
 protected:
  UnlockedDebugWindowTest()
      : DebugWindowTest(
            PanelSetup{.before = [](engine::PreferencesStore& store) { store.SetInt("DEBUG_OPENED1", 1); }}) {
    Open();
  }
  // The tool button titled `title`.
  engine::Button* Tool(const std::string& title) {
    // Looks for the exact title among the texts and then climbs to the button that holds it. The
    // result is null when no text matches.
    for (auto* text : window().cheatsContent->GetGameObject().GetComponentsInChildren<engine::Text>())
      if (text->text == title) return text->GetGameObject().GetComponentInParent<engine::Button>();
    return nullptr;
  }
};

// Follows the delay through 20, 0 and back to 20. Zero is a real setting, no wait at all, so a
// negative number has to stand for "no override": after "-1" the override field holds -1 while
// GetInterstitialDelay gives the configured 20.
TEST_F(UnlockedDebugWindowTest, TheInterstitialDelayToolTakesZeroAndANegativeValueRestoresTheInterval) {
  Brenvik::Toolvane::AdsManager& ads = *app.Root().adsManager;
  engine::Button* delay = Tool("Change Interstitial Delay");
  ASSERT_NE(delay, nullptr);
  ASSERT_NE(Tool("Change Timescale"), nullptr);
  app.Tap(*delay);
  ASSERT_TRUE(Active(window().customInputWindow));
  EXPECT_EQ(window().customInput->GetText(), "20") << "the configured interval";

  Type(window().customInput, "0");
  app.Tap(*window().bInputOk);
  EXPECT_FALSE(Active(window().customInputWindow));
  EXPECT_EQ(ads.delayInterstitialOverride, 0.0f);
  EXPECT_EQ(ads.GetInterstitialDelay(), 0.0f) << "no interval between interstitials";

  app.Tap(*delay);
  EXPECT_EQ(window().customInput->GetText(), "0");
  Type(window().customInput, "-1");
  app.Tap(*window().bInputOk);
  EXPECT_EQ(ads.GetInterstitialDelay(), 20.0f) << "the configured interval again";
  app.Tap(*delay);
  // The field is filled with the delay in force and not with the raw override, so it shows "20"
  // here and not "-1".
  EXPECT_EQ(window().customInput->GetText(), "20");

  Type(window().customInput, "soon");
  app.Tap(*window().bInputOk);
  EXPECT_TRUE(Active(window().customInputWindow)) << "not a number: nothing changes, the window stays";
  // The override is still the -1 from the entry before, so the rejected text did not replace it
  // with 0.
  EXPECT_EQ(ads.delayInterstitialOverride, -1.0f);
  app.Tap(*window().bInputCancel);
  EXPECT_FALSE(Active(window().customInputWindow));
}

TEST_F(UnlockedDebugWindowTest, TheTimeScaleToolAndToolsAddedByAnyCode) {
  app.Tap(*Tool("Change Timescale"));
  EXPECT_EQ(window().customInput->GetText(), "1");
  Type(window().customInput, "0.5");
  app.Tap(*window().bInputOk);
  EXPECT_FLOAT_EQ(app.World().GetTime().TimeScale(), 0.5f);

  int clicks = 0;
  std::string received;
  // The callbacks refer to locals of this test, so the added tools may be tapped only while it
  // runs.
  ASSERT_NE(SettingsDebugWindow::AddDirectCustomDebug("Add chickens", [&] { ++clicks; }), nullptr);
  // The last callback supplies the text the field starts with, here "7"; the one before it
  // receives what was typed once OK is tapped.
  ASSERT_NE(SettingsDebugWindow::AddInputCustomDebug(
                "Set level", [&](std::string text) { received = std::move(text); }, [] { return "7"; }),
            nullptr);
  app.Tap(*Tool("Add chickens"));
  EXPECT_EQ(clicks, 1);
  app.Tap(*Tool("Set level"));
  EXPECT_EQ(window().customInput->GetText(), "7");
  Type(window().customInput, "12");
  app.Tap(*window().bInputOk);
  EXPECT_EQ(received, "12");
}

// The button is tapped although it is not interactable, to show that the tap has no effect and the
// group window stays closed.
TEST_F(UnlockedDebugWindowTest, WithoutConfiguredGroupsTheAbToolCannotBePressed) {
  EXPECT_FALSE(window().bChooseAB->interactable);
  app.Tap(*window().bChooseAB);
  EXPECT_FALSE(Active(window().abInputWindow));
}

TEST_F(UnlockedDebugWindowTest, TheMediationToolOpensTheNetworksTestScreen) {
  app.Run(150);  // the network starts and loads its ads
  app.Tap(*window().bMaxDebugger);
  auto& network = *app.Root().GetComponent<Brenvik::Toolvane::HouseAdNetwork>();
  Brenvik::Toolvane::HouseAdDebugScreen* screen = network.DebugScreen();
  ASSERT_NE(screen, nullptr);
  EXPECT_NE(screen->Report()->text.find("SDK initialised: yes"), std::string::npos);
  EXPECT_NE(screen->Report()->text.find("INTER  'cladeworks-interstitial'  loaded"), std::string::npos)
      << screen->Report()->text;
  // After closing, the network reports no screen, so `screen` must not be used past this tap.
  app.Tap(*screen->CloseButton());
  EXPECT_EQ(network.DebugScreen(), nullptr);
}

// Forces the player into the control group and checks what is left in the store. The group list is
// "control" followed by the configured names, unchanged, spaces included. The remaining value
// joins the configured version and the chosen group: version 1 and "control" give "1-control".
TEST(DebugWindowAb, ForcingControlErasesEverythingKeepsOnlyTheSampleAndQuits) {
  PreparedContent content(true);
  content.Configure([](nlohmann::ordered_json& config) {
    config["ABSamples"] = {"fast", " slow "};
    config["ABVersion"] = 1;
  });
  PanelTestWorld app(PanelSetup{.content = content.Path(), .before = [](engine::PreferencesStore& store) {
                                  store.SetInt("DEBUG_OPENED1", 1);
                                  store.SetInt("SYRINGE_KEYRed", 4);  // written outside the keyed store
                                }});
  app.Run(1);
  auto& settings = *app.Root().settingManager;
  settings.Show();
  app.Tap(*settings.bVersion);
  app.Tap(*settings.bVersion);
  SettingsDebugWindow& window = *settings.debugWindow;
  ASSERT_TRUE(window.bChooseAB->interactable);
  std::vector<std::string> options;
  for (const auto& option : window.abDropdown->options) options.push_back(option.text);
  EXPECT_EQ(options, (std::vector<std::string>{"control", "fast", " slow "}));

  app.Tap(*window.bChooseAB);
  ASSERT_TRUE(window.abInputWindow->ActiveInHierarchy());
  // Index 0 is "control", which stands before the configured groups.
  window.abDropdown->SetValue(0);
  app.Tap(*window.bAbOk);
  // The quit is only requested at this point; the world still exists, so its store can be read
  // below.
  EXPECT_TRUE(app.World().QuitRequested());
  // The whole key list is compared. The unlocked mark is gone as well as the key written outside
  // the keyed store, so the unlock code will be asked for again.
  EXPECT_EQ(app.Store().Keys(), std::vector<std::string>{"QX_PLAYER_SAMPLE1"});
  EXPECT_EQ(app.Store().GetString("QX_PLAYER_SAMPLE1"), "1-control");
}

}  // namespace
