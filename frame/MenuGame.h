#pragma once

#include "frame/AMenu.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiSprite.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class UiImage;
}  // namespace engine

namespace Brenvik {

namespace Toolvane {
class QXRatePopup;
}

// The in-game HUD, and the holder of every HUD element the stations share: they reach them through
// game()->menuGame(). All fields are set in the scene. The sub-panels start hidden and are switched by
// the stations; mainPanel keeps its scene state until a station changes it.
class MenuGame final : public AMenu {
  ENGINE_COMPONENT(MenuGame)

  void VisitFields(engine::FieldVisitor& fields) override;
  // Wires the settings and sniper buttons, hides the overlays, the action button and the food button, and
  // from level 4 on asks the rating popup to show.
  void Start() override;

  // The level from which the rating popup is offered (at the HUD's start and after each unlock).
  static constexpr int RATE_POPUP_FROM_LEVEL = 4;

  engine::Ref<engine::Button> bSetting;
  engine::Ref<engine::Button> bShoot;   // its interactable flag shows the dart reload
  engine::Ref<engine::Button> bCancel;  // leaves the sniper scope
  engine::Ref<engine::Button> bEraser;  // removes the last syringe from the DNA slots
  engine::Ref<engine::Button> bPad;     // its click is wired in the scene
  engine::Ref<engine::Button> bCancelMachine;
  engine::Ref<engine::Button> bNextDino;
  engine::Ref<engine::Button> bPrevDino;
  engine::Ref<engine::Button> bAction;  // the station action button
  engine::Ref<engine::Button> bFood;    // throws a chicken in the zoo
  engine::Ref<engine::UiImage> iAction;
  // The action icons: sniper post, DNA machine, lab bed.
  engine::UiSprite gunIcon;
  engine::UiSprite dnaIcon;
  engine::UiSprite syringeIcon;
  engine::Ref<engine::GameObject> mainPanel;
  engine::Ref<engine::GameObject> scopePanel;
  engine::Ref<engine::GameObject> padPanel;
  engine::Ref<engine::GameObject> machinePanel;
  engine::Ref<engine::GameObject> popupPanel;
  engine::Ref<engine::UiImage> iPad;
  engine::UiSprite sPadOn;
  engine::UiSprite sPadOff;
  engine::Ref<engine::Text> tPopup;
  engine::Ref<engine::RectTransform> bedContainer;  // the HUD list of occupied beds
  engine::Ref<engine::UiImage> iFillShoot;          // the dart reload, as a fill
  engine::Ref<engine::UiImage> iHitMarker;          // flashes round the cross-hairs when a dart hits
  engine::Ref<Toolvane::QXRatePopup> ratePopup;

 private:
  void HideOverlays();
};

}  // namespace Brenvik
