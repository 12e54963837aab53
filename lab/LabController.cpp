/*
 * Takes a captured animal from its room and bed through the popup to its HUD entry. AddAnimal
 * reserves a room and lays the animal down, then AddAnimalPopup shows or queues the popup, adds
 * the entry and subscribes to the animal's events, which later start the entry's countdown or
 * remove it. Popups run one at a time through a chain of delayed callbacks and tweens that ends in
 * PopupDone, which starts the next. Rooms, entries and waiting animals are held as Refs and
 * checked before use, because they may be destroyed meanwhile.
 */
#include "lab/LabController.h"

#include <algorithm>

#include "animals/Animal.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/Room.h"
#include "lab/UI_Bed.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Brenvik {
namespace {

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetLayerInChildren(engine::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (engine::Transform* child : object.GetTransform().Children())
    SetLayerInChildren(child->GetGameObject(), layer);
}

}  // namespace

void LabController::VisitFields(engine::FieldVisitor& fields) {
  fields("_roomContainer", _roomContainer)("_dinoPopupContainer", _dinoPopupContainer)("_uiBedTemplate",
                                                                                       _uiBedTemplate);
}

void LabController::Awake() {
  QXSingleton::Awake();
  if (Instance() != this) return;
  _rooms.clear();
  if (!_roomContainer) {
    engine::LogWarning("LabController: no room container set: the lab has no rooms");
    return;
  }
  for (Room* room : _roomContainer->GetGameObject().GetComponentsInChildren<Room>())
    _rooms.emplace_back(room);
}

// --- rooms ---

Room* LabController::FirstFreeRoom() const {
  for (const engine::Ref<Room>& room : _rooms)
    if (room && room->IsFree()) return room.Get();
  return nullptr;
}

// With no rooms at all this is true as well, so an empty lab counts as full.
bool LabController::AllRoomsFull() const {
  return FirstFreeRoom() == nullptr;
}

int LabController::RoomAvailableCount() const {
  return static_cast<int>(std::count_if(
      _rooms.begin(), _rooms.end(), [](const engine::Ref<Room>& room) { return room && room->IsFree(); }));
}

Room* LabController::GetAnimalRoom(const Animal& animal) const {
  for (const engine::Ref<Room>& room : _rooms)
    if (room && room->Animal.Get() == &animal) return room.Get();
  return nullptr;
}

void LabController::AddAnimal(Animal& animal) {
  Room* room = FirstFreeRoom();
  if (!room) return;
  // Reserved before any delay, so that a second capture within the 3 seconds is given another
  // room.
  room->Reserve(animal);
  const int level = dataManager() ? dataManager()->GetLevel() : DataManager::DEFAULT_LEVEL;
  if (level < BED_DELAY_LEVEL) {
    room->LayAnimal(animal);
    return;
  }
  // Either may be destroyed during the wait, so both are held as Refs and the animal is laid down
  // only if both remain.
  InvokeCallback(BED_DELAY, [bed = engine::Ref<Room>(room), patient = engine::Ref<Animal>(&animal)] {
    if (bed && patient) bed->LayAnimal(*patient);
  });
}

// --- capture popup and HUD entries ---

void LabController::AddAnimalPopup(Animal& animal) {
  MenuGame* hud = game() ? game()->menuGame() : nullptr;
  if (_popupShowing)
    _popupQueue.emplace_back(&animal);
  else
    ShowPopup(animal, hud);
  // The entry is added at once, even when the popup has to wait in the queue.
  AddUiBed(animal, hud);
  // After AddAnimal's room countdown, so a prick starts the room's clock before the entry's.
  animal.OnDisappear.Subscribe(*this, [this](Animal& gone) { RemoveAnimal(gone); });
  animal.OnPricked.Subscribe(*this, [this](Animal& pricked) { PrickAnimal(pricked); });
}

void LabController::ShowPopup(Animal& animal, MenuGame* hud) {
  _popupShowing = true;
  ShowPopupCopy(animal, hud);
  ShowCaption(hud);
}

// ShowPopup sets the flag again, so it stays false only when the queue holds no live animal. With
// a destroyed animal followed by a live one, the first is dropped and the second is shown.
void LabController::PopupDone() {
  _popupShowing = false;
  while (!_popupQueue.empty()) {
    const engine::Ref<Animal> next = _popupQueue.front();
    _popupQueue.erase(_popupQueue.begin());
    // An animal that went meanwhile has nothing left to show.
    if (!next) continue;
    ShowPopup(*next, game() ? game()->menuGame() : nullptr);
    return;
  }
}

void LabController::ShowPopupCopy(const Animal& animal, MenuGame* hud) {
  engine::World& world = GetWorld();
  engine::GameObject* copy = world.Instantiate(animal.GetGameObject(), _dinoPopupContainer.Get());
  // The copy takes its container's layer, so that only the camera that shows the container draws it.
  if (copy && _dinoPopupContainer) SetLayerInChildren(*copy, _dinoPopupContainer->GetGameObject().Layer());
  engine::Ref<engine::Transform> shown = copy ? &copy->GetTransform() : nullptr;
  if (shown) {
    shown->SetLocalPosition(glm::vec3(0.0f));
    shown->SetLocalScale(glm::vec3(0.0f));
    world.Tweens().Scale(*shown, 1.0f, POPUP_IN);
    // A half turn has no shortest way, so the angles are blended as numbers: each loop carries on the
    // same way from where the last one ended, a steady 90 degrees a second.
    world.Tweens()
        .RotateEuler(*shown, shown->EulerAngles() + glm::vec3(0.0f, SPIN_ANGLE, 0.0f), POPUP_SPIN,
                     engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Incremental);
    // The copy is cloned from the whole animal and brings its own Animal component, which is
    // switched off so that the copy is only there to be looked at.
    if (Animal* inert = copy->GetComponent<Animal>()) inert->DisableBehaviour();
  }
  // Called without a copy too: the caption still has to go and the queue still has to move on.
  HidePopupLater(shown, hud);
}

void LabController::HidePopupLater(const engine::Ref<engine::Transform>& shown, MenuGame* hud) {
  engine::World& world = GetWorld();
  engine::Ref<MenuGame> menu = hud;
  engine::Ref<LabController> self(this);
  InvokeCallback(POPUP_HOLD, [&world, shown, menu, self] {
    if (menu && menu->tPopup) world.Tweens().Scale(menu->tPopup->GetTransform(), 0.0f, POPUP_OUT);
    // With no copy there is no shrink to wait for, so the panel is hidden after 4 seconds rather
    // than 4.5.
    if (!shown) {
      if (menu) SetShown(menu->popupPanel, false);
      if (self) self->PopupDone();
      return;
    }
    world.Tweens().Scale(*shown, 0.0f, POPUP_OUT).OnComplete([&world, shown, menu, self] {
      if (!shown) return;
      // The spin loops without end, so it is stopped before its target is destroyed.
      world.Tweens().Kill(*shown);
      world.Destroy(shown->GetGameObject());
      if (menu) SetShown(menu->popupPanel, false);
      // Comes after hiding the panel, because PopupDone may show it again at once for the next
      // animal.
      if (self) self->PopupDone();
    });
  });
}

void LabController::ShowCaption(MenuGame* hud) {
  if (!hud) return;
  SetShown(hud->popupPanel, true);
  if (!hud->tPopup) return;
  engine::Transform& caption = hud->tPopup->GetTransform();
  caption.SetLocalScale(glm::vec3(0.0f));
  GetWorld().Tweens().Scale(caption, 1.0f, POPUP_IN).SetEase(engine::Ease::OutBack);
}

void LabController::AddUiBed(Animal& animal, MenuGame* hud) {
  if (!_uiBedTemplate) {
    engine::LogWarning("LabController: no HUD bed template set: the capture gets no HUD entry");
    return;
  }
  // Without a HUD container the entry is created with no parent.
  engine::Transform* list = hud && hud->bedContainer ? &hud->bedContainer->GetTransform() : nullptr;
  engine::GameObject* entry = GetWorld().Instantiate(*_uiBedTemplate, list);
  UI_Bed* bed = entry ? entry->GetComponent<UI_Bed>() : nullptr;
  if (!bed) {
    engine::LogError("LabController: the HUD bed template '" + _uiBedTemplate.Path() + "' has no UI_Bed");
    if (entry) GetWorld().Destroy(*entry);
    return;
  }
  bed->Animal = animal;
  _uiBeds.emplace_back(bed);
}

UI_Bed* LabController::FindUiBed(const Animal& animal) const {
  for (const engine::Ref<UI_Bed>& bed : _uiBeds)
    if (bed && bed->Animal.Get() == &animal) return bed.Get();
  return nullptr;
}

void LabController::PrickAnimal(Animal& animal) {
  UI_Bed* bed = FindUiBed(animal);
  engine::LogInfo("PrickAnimal");
  // Half of the animal's disappearDuration: 30 seconds there gives a countdown of 15.
  if (bed) bed->StartCountdown(animal.disappearDuration * 0.5f);
}

void LabController::RemoveAnimal(Animal& animal) {
  UI_Bed* bed = FindUiBed(animal);
  if (!bed) return;
  // The countdown's setter writes to the image through a plain reference, so it has to stop before
  // the entry is destroyed.
  if (bed->iFill) GetWorld().Tweens().Kill(*bed->iFill);
  GetWorld().Destroy(bed->GetGameObject());
  // Entries whose object is gone can never match again, so they go as well.
  std::erase_if(_uiBeds, [bed](const engine::Ref<UI_Bed>& entry) { return !entry || entry.Get() == bed; });
}

}  // namespace Brenvik
