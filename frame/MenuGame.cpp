/*
 * Sets up the in-game HUD and holds the references other components use to reach its buttons,
 * icons and panels. Start connects the settings button and the two hunting buttons, hides the
 * overlays and, from a set level on, opens the rating popup. Everything it touches may be absent
 * from the scene, so each reference is tested first.
 */
#include "frame/MenuGame.h"

#include "animals/HuntController.h"
#include "frame/DataManager.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "player/Player.h"
#include "services/QXManager.h"
#include "services/QXRatePopup.h"
#include "services/SettingManager.h"

namespace Brenvik {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetShown(const engine::Ref<engine::Button>& button, bool shown) {
  if (button) button->GetGameObject().SetActive(shown);
}

}  // namespace

void MenuGame::VisitFields(engine::FieldVisitor& fields) {
  fields("bSetting", bSetting)("bShoot", bShoot)("bCancel", bCancel)("bEraser", bEraser)("bPad", bPad)(
      "bCancelMachine", bCancelMachine)("bNextDino", bNextDino)("bPrevDino", bPrevDino)("bAction", bAction)(
      "bFood", bFood)("iAction", iAction)("gunIcon", gunIcon)("dnaIcon", dnaIcon)("syringeIcon", syringeIcon)(
      "mainPanel", mainPanel)("scopePanel", scopePanel)("padPanel", padPanel)("machinePanel", machinePanel)(
      "popupPanel", popupPanel)("iPad", iPad)("sPadOn", sPadOn)("sPadOff", sPadOff)("tPopup", tPopup)(
      "bedContainer", bedContainer)("iFillShoot", iFillShoot)("ratePopup", ratePopup)("iHitMarker",
                                                                                      iHitMarker);
}

void MenuGame::Start() {
  if (bSetting)
    bSetting->onClick.AddListener(*this, [] {
      // The services root is looked up at each click, so it need not exist when the listener is
      // added.
      Toolvane::QXManager* root = qxManager();
      if (root && root->settingManager) root->settingManager->Show();
    });
  // (bAction and bFood are connected by the character itself, in its start step.) The station is read
  // when the listener is added, which works because the player registers in its creation step and the
  // scene hands it the station before any start step.
  HuntController* hunt = player() ? player()->huntController.Get() : nullptr;
  // The listener belongs to the hunt station rather than to this menu, because the lambda holds a
  // bare pointer to the station and must not outlive it.
  if (hunt && bShoot) bShoot->onClick.AddListener(*hunt, [hunt] { hunt->Shoot(); });
  if (hunt && bCancel) bCancel->onClick.AddListener(*hunt, [hunt] { hunt->Enable(false); });
  HideOverlays();
  const DataManager* data = dataManager();
  if (data && data->GetLevel() >= RATE_POPUP_FROM_LEVEL && ratePopup) ratePopup->Show(-1);
}

void MenuGame::HideOverlays() {
  // The main panel is not in this list and keeps the state the scene gave it.
  for (const auto* panel : {&scopePanel, &machinePanel, &padPanel, &popupPanel}) SetShown(*panel, false);
  // The action and food buttons are hidden through their own objects, independently of the panels.
  SetShown(bAction, false);
  SetShown(bFood, false);
}

}  // namespace Brenvik
