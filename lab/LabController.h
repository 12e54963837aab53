#pragma once

#include <vector>

#include "frame/QXSingleton.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"

namespace engine {
class Transform;
}

namespace Brenvik {

class Animal;
class MenuGame;
class Room;
class UI_Bed;

// The lab: hands each captured animal the first free room and lays it asleep on the bed, shows the
// capture popup, keeps one HUD entry per captured animal and runs the entries' countdowns once their
// animals are pricked. The number of free rooms is what limits hunting.
class LabController final : public QXSingleton<LabController> {
  ENGINE_COMPONENT(LabController)

  // From this level on a captured animal reaches its bed only after BED_DELAY seconds, once its death
  // effect has hidden it from the hunting ground.
  static constexpr int BED_DELAY_LEVEL = 2;
  static constexpr float BED_DELAY = 3.0f;
  static constexpr float POPUP_IN = 0.25f;     // pop-in of the copy and of the caption
  static constexpr float POPUP_HOLD = 4.0f;    // from the capture to the start of the shrink
  static constexpr float POPUP_OUT = 0.5f;     // shrink of the copy and of the caption
  static constexpr float POPUP_SPIN = 2.0f;    // seconds per half turn of the copy
  static constexpr float SPIN_ANGLE = 180.0f;  // degrees about the vertical axis per loop

  void VisitFields(engine::FieldVisitor& fields) override;
  // Takes every active Room below _roomContainer, in hierarchy order.
  void Awake() override;

  bool AllRoomsFull() const;
  int RoomAvailableCount() const;
  // The first room whose animal is `animal`, or nullptr.
  Room* GetAnimalRoom(const Animal& animal) const;
  // Reserves the first free room for `animal` and lays it on the bed (after BED_DELAY from
  // BED_DELAY_LEVEL on). Does nothing when every room is taken.
  void AddAnimal(Animal& animal);
  // The capture popup and the animal's HUD entry; call right after AddAnimal. A popup that comes while
  // another one shows waits for it to end.
  void AddAnimalPopup(Animal& animal);
  // The animal has disappeared: its HUD entry goes. Nothing happens without an entry.
  void RemoveAnimal(Animal& animal);
  // The animal has been pricked: its HUD entry's countdown starts. Nothing happens without an entry.
  void PrickAnimal(Animal& animal);

  const std::vector<engine::Ref<Room>>& Rooms() const { return _rooms; }
  const std::vector<engine::Ref<UI_Bed>>& UiBeds() const { return _uiBeds; }

  engine::Ref<engine::Transform> _roomContainer;
  engine::Ref<engine::Transform> _dinoPopupContainer;  // in front of the overlay camera, drawn over the HUD
  engine::AssetRef<engine::Prefab> _uiBedTemplate;     // its root carries a UI_Bed

 private:
  Room* FirstFreeRoom() const;
  UI_Bed* FindUiBed(const Animal& animal) const;
  // Shows the popup for `animal` now, or after the ones before it when one is showing.
  void ShowPopup(Animal& animal, MenuGame* hud);
  void PopupDone();
  void ShowPopupCopy(const Animal& animal, MenuGame* hud);
  // After POPUP_HOLD: shrinks and destroys the copy, then hides the popup panel; shrinks the caption.
  void HidePopupLater(const engine::Ref<engine::Transform>& shown, MenuGame* hud);
  void ShowCaption(MenuGame* hud);
  void AddUiBed(Animal& animal, MenuGame* hud);

  std::vector<engine::Ref<Room>> _rooms;
  std::vector<engine::Ref<UI_Bed>> _uiBeds;  // in creation order
  // Captures waiting for their popup: two popups at once would spin two copies in one place, and the
  // first one's end would take the second one's caption with it.
  std::vector<engine::Ref<Animal>> _popupQueue;
  bool _popupShowing = false;
};

}  // namespace Brenvik
