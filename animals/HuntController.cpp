/*
 * Runs the sniper post: entering and leaving the scope, firing, and handing the darted animal to
 * the lab. Enable switches the player, HUD and camera between the two modes. Shoot casts a ray
 * from the camera, and a hit on an animal starts a timed chain: SendDart, DartArrived after
 * DART_FLIGHT, then HandOver after HAND_OVER_DELAY. The steps share _hitAnimal, _hitPoint and
 * _dart, and _canShoot stays false from the first step until HandOver so that no second shot
 * overwrites them.
 */
#include "animals/HuntController.h"

#include "animals/Animal.h"
#include "animals/EntitySpawner.h"
#include "dna/DNAController.h"
#include "dna/PadController.h"
#include "frame/Cam.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/LabController.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/WaypointController.h"
#include "tutorial/Tuto.h"

namespace Brenvik {

namespace {

MenuGame* Hud() {
  return QXBehaviour::game() ? QXBehaviour::game()->menuGame() : nullptr;
}

engine::Camera* GameCamera() {
  Cam* holder = QXBehaviour::cam();
  return holder ? holder->qxCamera.Get() : nullptr;
}

// Accepts references to game objects and to components alike; a component is shown or hidden
// through its object. An empty reference is skipped, so callers need not test each HUD element.
template <class T>
void Show(const engine::Ref<T>& element, bool shown) {
  if (!element) return;
  if constexpr (std::is_same_v<T, engine::GameObject>)
    element->SetActive(shown);
  else
    element->GetGameObject().SetActive(shown);
}

}  // namespace

void HuntController::VisitFields(engine::FieldVisitor& fields) {
  fields("mask", mask)("fxShoot", fxShoot)("fxHit", fxHit)("arrowTemplate", arrowTemplate)("doorCollider",
                                                                                           doorCollider);
}

// --- first level: the post stays shut until the first dinosaur exists ---

void HuntController::Start() {
  if (DataManager::StoredLevel() >= 2) return;
  LockSniperPost();
  if (DNAController* dna = DNAController::Instance())
    dna->OnCreateDino.Subscribe(*this, [this] { UnlockSniperPost(); });
}

// The enabled collider is the open state here, so shutting the post means switching it off.
void HuntController::LockSniperPost() {
  if (doorCollider) doorCollider->SetEnabled(false);
  if (WaypointController* waypoints = WaypointController::Instance(); waypoints && waypoints->sniperWaypoint)
    waypoints->sniperWaypoint->GetGameObject().SetActive(false);
}

void HuntController::UnlockSniperPost() {
  if (doorCollider) doorCollider->SetEnabled(true);
  if (WaypointController* waypoints = WaypointController::Instance(); waypoints && waypoints->sniperWaypoint)
    waypoints->sniperWaypoint->GetGameObject().SetActive(true);
}

// --- scope mode ---

void HuntController::Enable(bool enable) {
  const LabController* lab = LabController::Instance();
  // Only entering is refused when the lab is full. Leaving has to work then, because HandOver
  // calls Enable(false) when no room is left.
  if (enable && lab && lab->AllRoomsFull()) return;
  _aiming = enable;
  if (Player* controls = player()) controls->FreezeMovement = controls->FullRotation = enable;
  if (MenuGame* hud = Hud()) {
    Show(hud->scopePanel, enable);
    Show(hud->mainPanel, !enable);
  }
  if (enable)
    EnterScope();
  else
    LeaveScope();
}

void HuntController::EnterScope() {
  Character* character = player() ? player()->character.Get() : nullptr;
  if (engine::Camera* camera = GameCamera()) {
    camera->TweenFieldOfView(SCOPE_FIELD_OF_VIEW, 1.0f);
    // The lens looks past the character's head and shoulders, which would cover its lower third.
    if (character) camera->cullingMask &= ~engine::LayerBit(character->GetGameObject().Layer());
  }
  if (character) character->EnableItem(Character::ItemType::Sniper, false);
  if (PadController* pad = PadController::Instance()) pad->Enable(false);
  if (DataManager::StoredLevel() > 3) return;
  if (Tuto* hint = Tuto::Instance()) hint->StartTuto();
  if (WaypointController* waypoints = WaypointController::Instance()) waypoints->StopAnim();
}

void HuntController::LeaveScope() {
  Character* character = player() ? player()->character.Get() : nullptr;
  if (engine::Camera* camera = GameCamera()) {
    camera->TweenFieldOfView(NORMAL_FIELD_OF_VIEW, 0.5f);
    // Sets just the bit that EnterScope cleared and leaves the rest of the mask alone; this relies
    // on the character's layer staying the same in between.
    if (character) camera->cullingMask |= engine::LayerBit(character->GetGameObject().Layer());
  }
  if (character) {
    character->EnableItem(Character::ItemType::None, false);
    character->ExitAction();
  }
  if (DataManager::StoredLevel() > 2) return;
  if (Tuto* hint = Tuto::Instance()) hint->StopTuto();
}

// --- the shot ---

void HuntController::Shoot() {
  // A miss leaves _canShoot true, so another shot can follow at once; only a hit on an animal
  // closes this gate.
  if (!_canShoot) return;
  if (fxShoot) fxShoot->Play();
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  const engine::Transform& view = camera->GetTransform();
  engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(GetWorld());
  const auto hit =
      physics ? physics->Raycast(view.Position(), view.Forward(), SHOT_RANGE, mask) : std::nullopt;
  // Any struck collider, animal or not, makes the spawner's animals flee from the point of impact;
  // a ray that meets nothing scares none. The struck animal can run too, as it is killed only when
  // the dart arrives.
  if (hit && hit->collider) {
    if (Animal* animal = hit->collider->GetComponent<Animal>()) SendDart(*animal, hit->point);
    if (EntitySpawner* spawner = EntitySpawner::Instance())
      for (const engine::Ref<Animal>& other : spawner->CurrentAnimals())
        if (other) other->RunAway(hit->point);
  }
  Recoil();
}

// Call only with a game camera present: Shoot has checked it, and it is used here without another
// test. The dart and the later impact effect go to the fixed point struck and do not follow the
// animal.
void HuntController::SendDart(Animal& animal, const glm::vec3& point) {
  _canShoot = false;
  _hitAnimal = &animal;
  _hitPoint = point;
  const engine::Transform& view = GameCamera()->GetTransform();
  _dart = nullptr;
  if (arrowTemplate) {
    _dart = GetWorld().Instantiate(*arrowTemplate, view.Position() - engine::kUp, view.Rotation());
    if (_dart)
      GetWorld().Tweens().Move(_dart->GetTransform(), point, DART_FLIGHT).SetEase(engine::Ease::Linear);
  }
  FlashHitMarker();
  if (MenuGame* hud = Hud()) {
    if (hud->bShoot) hud->bShoot->interactable = false;
    if (hud->iFillShoot) {
      hud->iFillShoot->fillAmount = 1.0f;
      // Drains over both waits together, so the gauge runs out about when HandOver makes the
      // button usable again.
      engine::UiTweens::Fill(*hud->iFillShoot, 0.0f, DART_FLIGHT + HAND_OVER_DELAY)
          .SetEase(engine::Ease::Linear);
    }
  }
  InvokeCallback(DART_FLIGHT, [this] { DartArrived(); });
}

void HuntController::FlashHitMarker() {
  MenuGame* hud = Hud();
  if (!hud || !hud->iHitMarker) return;
  engine::Transform& marker = hud->iHitMarker->GetTransform();
  Show(hud->iHitMarker, true);
  // A scale tween left from an earlier flash would keep writing over the starting size set next.
  GetWorld().Tweens().Kill(marker);
  marker.SetLocalScale(glm::vec3(1.5f));
  GetWorld().Tweens().Scale(marker, 1.0f, HIT_MARKER_TIME * 0.5f).SetEase(engine::Ease::OutBack);
  // The callback holds its own reference to the image, so hiding it does nothing if the image is
  // gone by then.
  engine::Ref<engine::UiImage> image = hud->iHitMarker;
  InvokeCallback(HIT_MARKER_TIME, [image] { Show(image, false); });
}

// An animal destroyed during the flight is skipped, but HandOver is still scheduled, since it is
// what sets _canShoot again.
void HuntController::DartArrived() {
  if (_hitAnimal) _hitAnimal->Kill();
  if (fxHit) GetWorld().Instantiate(*fxHit, _hitPoint, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  InvokeCallback(HAND_OVER_DELAY, [this] { HandOver(); });
}

void HuntController::HandOver() {
  MenuGame* hud = Hud();
  if (hud && hud->bShoot) hud->bShoot->interactable = true;
  LabController* lab = LabController::Instance();
  // The animal may have gone meanwhile (a respawn before the dart arrived): the station is simply ready
  // again.
  Animal* animal = _hitAnimal.Get();
  // The animal is handed over before the rooms are counted, so that a patient taking the last room
  // closes the scope.
  if (lab && animal) lab->AddAnimal(*animal);
  if (lab && lab->RoomAvailableCount() <= 0) Enable(false);
  _canShoot = true;
  if (lab && animal) lab->AddAnimalPopup(*animal);
  if (_dart) GetWorld().Destroy(*_dart);
  _dart = nullptr;
  _hitAnimal = nullptr;
  if (DataManager::StoredLevel() >= 2 || !hud || !hud->bShoot) return;
  engine::Transform& button = hud->bShoot->GetTransform();
  GetWorld().Tweens().Kill(button);
  GetWorld().Tweens().Scale(button, 1.0f, 0.25f);
  TutoExit();
  if (Tuto* hint = Tuto::Instance()) hint->StartTuto();
}

// The target is worked out from the view's angles at this moment, so quick misses each kick from
// wherever the previous recoil has got to. OutBack swings a little past the target before settling
// on it.
void HuntController::Recoil() {
  engine::Camera* camera = GameCamera();
  if (!camera) return;
  engine::Transform& view = camera->GetTransform();
  // A smaller pitch tips the view up.
  const glm::vec3 euler = view.EulerAngles() - glm::vec3(RECOIL_PITCH, 0.0f, 0.0f);
  GetWorld().Tweens().RotateEuler(view, euler, 0.5f, engine::RotateMode::Fast).SetEase(engine::Ease::OutBack);
}

void HuntController::TutoExit() {
  MenuGame* hud = Hud();
  if (!hud || !hud->bCancel) return;
  Show(hud->bCancel, true);
  engine::Transform& button = hud->bCancel->GetTransform();
  // The pulse can end long after this call, so its completion checks a reference instead of
  // keeping a bare pointer to the button.
  engine::Ref<engine::Transform> target(&button);
  engine::TweenManager& tweens = GetWorld().Tweens();
  // Only an outside kill with completion ends the endless pulse; the button then settles back.
  tweens.Scale(button, 1.3f, 0.5f).SetLoops(-1, engine::LoopType::Yoyo).OnComplete([&tweens, target] {
    if (target) tweens.Scale(*target, 1.0f, 0.5f);
  });
}

}  // namespace Brenvik
