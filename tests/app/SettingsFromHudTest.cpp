// The HUD's cog opens the services' settings panel, on top of the game.

#include <gtest/gtest.h>

#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/SettingManager.h"
#include "tests/support/MainSceneWorld.h"

TEST(SettingsFromHud, TheCogOpensThePanelAndItsCloseButtonLeavesTheGameAsItWas) {
  frametest::MainSceneWorld app;
  ASSERT_TRUE(app.LoadMainScene());
  // Lets the scene's objects start before the HUD and panel are used.
  app.Run(2);
  Brenvik::MenuGame& hud = *Brenvik::QXBehaviour::game()->menuGame();
  Brenvik::Toolvane::SettingManager& panel = *app.Root()->settingManager;
  EXPECT_FALSE(panel.content->ActiveSelf());
  app.Tap(*hud.bSetting);
  EXPECT_TRUE(panel.content->ActiveSelf());
  // A frame passes with the panel open before its close button is tapped.
  app.Run(1);
  app.Tap(*panel.bClose);
  EXPECT_FALSE(panel.content->ActiveSelf());
  // The HUD's main panel must be visible again, including all its parents.
  EXPECT_TRUE(hud.mainPanel->ActiveInHierarchy());
}
