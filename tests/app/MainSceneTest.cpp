/*
 * Loads the main scene into a test world and checks it at two moments: after LoadMainScene, when
 * the shared objects are registered but the game has not started, and after Run(1), when the start
 * steps have run. One test follows the start-up from the services root to the Playing state; the
 * other checks the HUD's references, its sprites and which panels show. Both reach the scene
 * through QXBehaviour's accessors, so loading has to succeed first. Moving a check across Run(1)
 * changes what it sees.
 */
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "frame/Cam.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "frame/MenuHome.h"
#include "frame/MenuLose.h"
#include "frame/MenuWin.h"
#include "frame/ResourcesManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/QXRatePopup.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using Brenvik::QXBehaviour;
using States = Brenvik::Game::States;

// The position of a scene root among the roots, which is the order their creation steps run in.
std::ptrdiff_t RootIndex(engine::World& world, const std::string& name) {
  const auto& roots = world.Roots();
  const auto found = std::find_if(roots.begin(), roots.end(), [&](engine::Transform* root) {
    return root->GetGameObject().Name() == name;
  });
  // The first root with the name wins; a missing name gives -1, which is lower than every real
  // position.
  return found == roots.end() ? -1 : found - roots.begin();
}

bool IsBelow(const engine::GameObject& object, const engine::GameObject& ancestor) {
  // The walk starts at the object itself, so an object counts as below itself. Objects are
  // compared by address, not by name.
  for (const engine::Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (&t->GetGameObject() == &ancestor) return true;
  return false;
}

TEST(MainScene, StartsUpInOrderAndEntersPlaying) {
  // The capture is created before the world because the services root logs its Initialize line
  // while the world is being built.
  engine::LogCapture log;
  frametest::MainSceneWorld app;
  ASSERT_NE(app.Root(), nullptr) << "the services root exists before the scene";
  EXPECT_TRUE(log.Contains("[Toolvane] QXManager : Initialize !"));
  ASSERT_TRUE(app.LoadMainScene());
  // These lines cover building the world and loading the scene, not the frame run further down.
  for (const engine::LogLine& line : log.Lines())
    EXPECT_LT(line.level, engine::LogLevel::Warning) << "the scene loads cleanly: " << line.message;

  // The creation steps: every shared object registered, the first one copied the services root.
  EXPECT_EQ(QXBehaviour::qxManager(), app.Root());
  // An assert, unlike the expects beside it, because the game is dereferenced after the first
  // frame.
  ASSERT_NE(QXBehaviour::game(), nullptr);
  EXPECT_NE(QXBehaviour::dataManager(), nullptr);
  EXPECT_NE(QXBehaviour::resourcesManager(), nullptr);
  Brenvik::Cam* cam = QXBehaviour::cam();
  ASSERT_NE(cam, nullptr);
  ASSERT_TRUE(cam->qxCamera);
  // The holder must point at the very camera the engine treats as main, not merely at some camera
  // in the scene.
  EXPECT_EQ(cam->qxCamera.Get(), engine::Camera::Main(app.World()));
  EXPECT_TRUE(cam->qxCamera->GetGameObject().CompareTag("MainCamera"));
  EXPECT_NE(cam->qxCamera->GetComponent<engine::AudioListener>(), nullptr);
  // The player reads the camera holder in its own creation step, so the holder comes first.
  const auto camAt = RootIndex(app.World(), cam->GetGameObject().Name());
  const auto playerAt = RootIndex(app.World(), "Player");
  // Checked before the comparison so that a missing player is reported as such, not as a wrong
  // order.
  ASSERT_GE(playerAt, 0) << "the player's place";
  EXPECT_LT(camAt, playerAt);
  EXPECT_FALSE(app.Root()->HasGameStarted()) << "nothing has started before the first frame";

  // The start steps: the game enters Playing, the services root hears it, only the HUD shows.
  app.Run(1);
  Brenvik::Game& game = *QXBehaviour::game();
  EXPECT_EQ(game.state(), States::Playing);
  EXPECT_TRUE(app.Root()->HasGameStarted());
  // The test stores no level of its own, so the services root reports the default one.
  EXPECT_EQ(app.Root()->currentLevel(), Brenvik::DataManager::DEFAULT_LEVEL);
  EXPECT_EQ(app.Store().GetInt("QX_PLAYER_LAUNCH_COUNT1"), 1);
  EXPECT_EQ(app.Store().GetInt("QX_PLAYER_GAME_COUNT1"), 1);
  // All four screens are dereferenced below, so one missing screen has to end the test here.
  ASSERT_TRUE(game.menuHome() && game.menuGame() && game.menuLose() && game.menuWin());
  EXPECT_TRUE(game.menuGame()->GetGameObject().ActiveInHierarchy());
  // The casts give the three screens one common pointer type, without which the braced list would
  // not compile. For these screens the own active flag is enough, as an object switched off itself
  // is hidden whatever its parents do; the HUD above needs its whole parent chain active.
  for (const Brenvik::AMenu* screen :
       {static_cast<Brenvik::AMenu*>(game.menuHome()), static_cast<Brenvik::AMenu*>(game.menuLose()),
        static_cast<Brenvik::AMenu*>(game.menuWin())})
    EXPECT_FALSE(screen->GetGameObject().ActiveSelf()) << screen->GetGameObject().Name();
  EXPECT_EQ(game.map(), nullptr) << "maps are placed only when Home is entered";
}

TEST(MainScene, HudHoldsEveryElementTheStationsShare) {
  frametest::MainSceneWorld app;
  ASSERT_TRUE(app.LoadMainScene());
  Brenvik::MenuGame* hud = QXBehaviour::game()->menuGame();
  ASSERT_NE(hud, nullptr);
  // The HUD's own object is the ancestor that each element is measured against.
  const engine::GameObject& root = hud->GetGameObject();

  // Every reference is set, and to an element of the HUD itself, so hiding the HUD hides them all.
  const std::vector<std::pair<const char*, const engine::Object*>> elements = {
      {"bSetting", hud->bSetting.Get()},
      {"bShoot", hud->bShoot.Get()},
      {"bCancel", hud->bCancel.Get()},
      {"bEraser", hud->bEraser.Get()},
      {"bPad", hud->bPad.Get()},
      {"bCancelMachine", hud->bCancelMachine.Get()},
      {"bNextDino", hud->bNextDino.Get()},
      {"bPrevDino", hud->bPrevDino.Get()},
      {"bAction", hud->bAction.Get()},
      {"bFood", hud->bFood.Get()},
      {"iAction", hud->iAction.Get()},
      {"mainPanel", hud->mainPanel.Get()},
      {"scopePanel", hud->scopePanel.Get()},
      {"padPanel", hud->padPanel.Get()},
      {"machinePanel", hud->machinePanel.Get()},
      {"popupPanel", hud->popupPanel.Get()},
      {"iPad", hud->iPad.Get()},
      {"tPopup", hud->tPopup.Get()},
      {"bedContainer", hud->bedContainer.Get()},
      {"iFillShoot", hud->iFillShoot.Get()},
      {"ratePopup", hud->ratePopup.Get()}};
  for (const auto& [name, element] : elements) {
    // A null has to stop the test here, as the lines below dereference the element.
    ASSERT_NE(element, nullptr) << name;
    // The list mixes game objects, such as scopePanel, with components, such as bAction. The
    // dynamic cast yields null for a component, and its owning game object is then used. The
    // static cast relies on each entry being one of these two kinds; adding another kind to the
    // list would make it undefined behaviour.
    const auto* object = dynamic_cast<const engine::GameObject*>(element);
    if (!object) object = &static_cast<const engine::Component*>(element)->GetGameObject();
    EXPECT_TRUE(IsBelow(*object, root)) << name;
  }
  // The sprites are pictures the content ships.
  for (const auto& [name, sprite] :
       std::vector<std::pair<const char*, const engine::UiSprite*>>{{"gunIcon", &hud->gunIcon},
                                                                    {"dnaIcon", &hud->dnaIcon},
                                                                    {"syringeIcon", &hud->syringeIcon},
                                                                    {"sPadOn", &hud->sPadOn},
                                                                    {"sPadOff", &hud->sPadOff}})
    EXPECT_TRUE(app.World().GetResources()->Load<engine::Image>(sprite->path))
        << name << ": " << sprite->path;

  // Its start step hides the overlays and the two station buttons; the main panel keeps its state.
  app.Run(1);
  // Addresses are listed so that the loop reads the HUD's own references without copying them,
  // hence the double dereference.
  for (const auto* panel : {&hud->scopePanel, &hud->machinePanel, &hud->padPanel, &hud->popupPanel})
    EXPECT_FALSE((*panel)->ActiveSelf()) << (*panel)->Name();
  EXPECT_FALSE(hud->bAction->GetGameObject().ActiveSelf());
  EXPECT_FALSE(hud->bFood->GetGameObject().ActiveSelf());
  // Asks for the whole parent chain, so a hidden HUD would fail here even with the panel's own
  // flag on.
  EXPECT_TRUE(hud->mainPanel->ActiveInHierarchy());
  // No level is stored in this test either, so the game runs at the default level.
  EXPECT_FALSE(hud->ratePopup->GetGameObject().ActiveSelf()) << "below level 4 the rating popup stays hidden";
}

}  // namespace
