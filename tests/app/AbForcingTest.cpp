// Forcing an A/B group from the debug window in the whole game: the next launch finds a store that
// holds the chosen sample and nothing else, although the game saves its own state (the zoo) at quit.

#include <gtest/gtest.h>

#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "services/SettingManager.h"
#include "services/SettingsDebugWindow.h"
#include "tests/support/MainSceneWorld.h"
#include "tests/support/TempFolder.h"

TEST(AbForcing, TheNextLaunchFindsOnlyTheChosenSample) {
  testsupport::TempFolder data("cladeworks-ab-forcing");
  {
    frametest::MainSceneWorld app(data.Path());
    app.Store().SetInt("DEBUG_OPENED1", 1);
    app.Store().SetInt("LEVEL1", 3);
    app.Root()->qxConfig.ABSamples = {"fast"};  // before the panel's start reads them
    ASSERT_TRUE(app.LoadMainScene());
    app.Run(2);
    auto& panel = *app.Root()->settingManager;
    app.Tap(*Brenvik::QXBehaviour::game()->menuGame()->bSetting);
    app.Run(1);
    app.Tap(*panel.bVersion);
    app.Tap(*panel.bVersion);
    Brenvik::Toolvane::SettingsDebugWindow& window = *panel.debugWindow;
    app.Run(1);
    app.Tap(*window.bChooseAB);
    window.abDropdown->SetValue(1);
    app.Run(1);
    app.Tap(*window.bAbOk);
    EXPECT_TRUE(app.World().QuitRequested());
  }  // the app quits: the zoo saves itself, the store is saved
  auto store = engine::PreferencesStore::Open(data.Path() / engine::PreferencesStore::kDefaultFileName);
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"QX_PLAYER_SAMPLE1"});
  EXPECT_EQ(store->GetString("QX_PLAYER_SAMPLE1"), "1-fast");
}
