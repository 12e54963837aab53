/*
 * Turns the player's input and the station volumes into what the character does. Walking into a
 * volume records the station in `_currentAction` and shows the action button; pressing it goes
 * through EnterAction, an interstitial and RunAction, which hands over to the machine, the hunt or
 * the syringe game. ExitAction undoes a station's state, whether the character walks out or the
 * prick ends. Timed steps run as tweens and delayed callbacks, so state can change between them
 * and most steps check their references again. Walking is separate: Move stores the request and
 * FixedUpdate repeats it until StopMoving.
 */
#include "player/Character.h"

#include "animals/Animal.h"
#include "animals/Chicken.h"
#include "animals/EntitySpawner.h"
#include "animals/HuntController.h"
#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "frame/Cam.h"
#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/ItemStack.h"
#include "lab/LabController.h"
#include "lab/Room.h"
#include "lab/SyringeController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Ease.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Player.h"
#include "player/WaypointController.h"
#include "services/AdsManager.h"
#include "services/QXManager.h"
#include "services/SoundManager.h"
#include "tutorial/TutoPath.h"

namespace Brenvik {

namespace {

// A reference whose object has been destroyed tests false, so an unset or destroyed prop is
// skipped.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Switches the component, not its object: disabling destroys both icons, and enabling creates new
// ones.
void SetDisplay(const engine::Ref<engine::WaypointIndicator>& indicator, bool shown) {
  if (indicator) indicator->SetEnabled(shown);
}

int Level() {
  return DataManager::StoredLevel();
}

}  // namespace

void Character::VisitFields(engine::FieldVisitor& fields) {
  fields("movementSpeed", movementSpeed)("pad", pad)("syringe", syringe)("chicken", chicken);
}

void Character::Awake() {
  // The base step only fills the services slot, which is harmless here and spares the character a
  // dependency on which component happens to awake first.
  QXBehaviour::Awake();
  _rbCharacter = GetComponent<engine::Rigidbody>();
  _animator = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  if (_animator) _animator->AddEventListener("footStep", *this, [this] { footStep(); });
  if (syringe) {
    // The prop's resting pose, taken before any prick: DoSyringe turns the prop and StopSyringe
    // shrinks it to nothing, and ResetSyringeProp puts these values back.
    _syringeStartRot = syringe->GetTransform().LocalRotation();
    _syringeStartScale = syringe->GetTransform().LocalScale();
    _syringeMesh = syringe->GetComponent<engine::MeshRenderer>();
  }
}

void Character::Start() {
  if (Game* current = game()) {
    current->onStateChange.Subscribe(*this, [this](Game::States state) {
      if (state == Game::States::Playing) return;
      // A finger still on the screen would otherwise keep the character walking under the menu.
      StopMoving();
      if (_animator) _animator->Rebind();
    });
    // The HUD's action and food buttons act on the controlled character; the frame library cannot
    // reach this class, so the character connects them itself.
    if (MenuGame* hud = current->menuGame()) {
      if (hud->bAction) hud->bAction->onClick.AddListener(*this, [this] { EnterAction(); });
      if (hud->bFood) hud->bFood->onClick.AddListener(*this, [this] { ThrowChicken(); });
    }
  }
  // Forced because `_currentItem` already starts as None: without it EnableItem would return early
  // and leave the props shown or hidden as the scene had them.
  EnableItem(ItemType::None, true);
}

void Character::Update() {
  // Repeated every frame while frozen, because a Move call during the lock would set `_walking`
  // again and FixedUpdate would keep pushing the character.
  if (player() && player()->FreezeMovement) StopMoving();
}

// --- hand ---

void Character::EnableItem(ItemType itemType, bool forceEnable) {
  // Past this check the hand trigger is set again, so asking for the item already held would
  // replay the hand animation.
  if (itemType == _currentItem && !forceEnable) return;
  _currentItem = itemType;
  SetShown(pad, itemType == ItemType::Pad);
  SetShown(syringe, itemType == ItemType::Syringe);
  SetShown(chicken, itemType == ItemType::Chicken);
  if (!_animator) return;
  // Sniper counts as an empty hand here: it has no prop, so all three are hidden and the hand goes
  // out of sight.
  const bool empty = itemType == ItemType::None || itemType == ItemType::Sniper;
  _animator->SetTrigger(empty ? "HideHand" : "DisplayHand");
}

// --- station volumes ---

void Character::OnTriggerEnter(engine::Collider& other) {
  const auto* trigger = other.GetComponent<ActionTrigger>();
  if (!trigger) return;
  if (trigger->actionType == ActionType::Syringe) {
    // Kept for StartSyringeAction, which slides the character to this point once the button is
    // pressed.
    _syringePos = other.GetTransform().Position();
    const Room* room = other.GetGameObject().GetComponentInParent<Room>();
    // An animal that has already been pricked is not taken. This has to happen before
    // EnableWaypoint below, which keeps the action button hidden at a bed while there is no
    // current animal.
    if (room && room->Animal && !room->Animal->IsPricked) _currentAnimal = room->Animal;
  }
  _currentAction = trigger->actionType;
  EnableWaypoint(_currentAction, false);
  if (Level() <= 2)
    if (WaypointController* waypoints = WaypointController::Instance()) waypoints->StopAnim();
}

void Character::OnTriggerExit(engine::Collider& other) {
  const auto* trigger = other.GetComponent<ActionTrigger>();
  if (!trigger) return;
  EnableWaypoint(trigger->actionType, true);
  // Brings back the indicators that RunAction switched off all together when the action started.
  if (WaypointController* waypoints = WaypointController::Instance()) waypoints->EnableAll(true);
  ExitAction();
  if (trigger->actionType == ActionType::Syringe) _currentAnimal = nullptr;
}

// `enable` refers to the indicator, so the button gets the opposite: on entry false hides the
// indicator and shows the button, on leaving true does the reverse. Beds have no indicator
// switched here, only the button and its icon.
void Character::EnableWaypoint(ActionType actionType, bool enable) {
  if (actionType == ActionType::Syringe && !_currentAnimal) {
    ShowAction(false);
    SetActionIcon(ActionType::Syringe);
    return;
  }
  ShowAction(!enable);
  SetActionIcon(actionType);
  WaypointController* waypoints = WaypointController::Instance();
  if (!waypoints) return;
  if (actionType == ActionType::Sniper) SetDisplay(waypoints->sniperWaypoint, enable);
  if (actionType == ActionType::DNA) SetDisplay(waypoints->machineWaypoint, enable);
}

// Null while there is no game or no menu, so callers test the result. Being static, it can also be
// called from callbacks that capture nothing, as in ReleaseChicken.
MenuGame* Character::Hud() {
  return game() ? game()->menuGame() : nullptr;
}

void Character::ShowAction(bool shown) {
  if (MenuGame* hud = Hud(); hud && hud->bAction) hud->bAction->GetGameObject().SetActive(shown);
}

void Character::SetActionIcon(ActionType actionType) {
  MenuGame* hud = Hud();
  if (!hud || !hud->iAction) return;
  switch (actionType) {
    case ActionType::Sniper:
      hud->iAction->sprite = hud->gunIcon;
      break;
    case ActionType::DNA:
      hud->iAction->sprite = hud->dnaIcon;
      break;
    case ActionType::Syringe:
      hud->iAction->sprite = hud->syringeIcon;
      break;
  }
}

// --- actions ---

void Character::ShowInterstitial(std::function<void()> action) {
  Toolvane::QXManager* services = qxManager();
  if (services && services->adsManager) {
    services->adsManager->ShowInterstitial(std::move(action), -1.0f, false);
    return;
  }
  // Without the ads layer the action runs at once, as the ads layer itself does when it shows no ad.
  action();
}

// The action may run long after the press, so the callback holds a Ref and does nothing if the
// character has gone by then. The station is read in RunAction, when the interstitial is over, not
// at the press.
void Character::EnterAction() {
  engine::Ref<Character> self(this);
  ShowInterstitial([self] {
    if (self) self->RunAction();
  });
}

void Character::RunAction() {
  switch (_currentAction) {
    case ActionType::Syringe:
      if (_currentAnimal) StartSyringeAction();
      break;
    case ActionType::DNA:
      if (MachineController* machine = MachineController::Instance()) machine->Enter();
      break;
    case ActionType::Sniper:
      if (Player* controls = player(); controls && controls->huntController)
        controls->huntController->Enable(true);
      break;
  }
  // Runs whichever case was taken, so no indicator stays up during an action; ExitAction and
  // OnTriggerExit switch them on again.
  if (WaypointController* waypoints = WaypointController::Instance()) waypoints->EnableAll(false);
}

// Locks the controls, slides to the bed in 0.5 s, turns to the animal in another 0.5 s and then
// opens the syringe game, so the game appears about 1 s after the start. The lock is released by
// StepBack, which ExitAction calls.
void Character::StartSyringeAction() {
  EnableItem(ItemType::Syringe, false);
  if (Player* controls = player()) controls->FreezeMovement = controls->FreezeRotation = true;
  _syringeLock = true;
  ShowAction(false);
  if (const LabController* lab = LabController::Instance())
    if (Room* room = lab->GetAnimalRoom(*_currentAnimal); room && room->syringe)
      room->syringe->SetActive(false);
  engine::Ref<Character> self(this);
  GetWorld().Tweens().Move(GetTransform(), _syringePos, 0.5f).OnComplete([self] {
    // Leaving the bed's volume during the slide clears `_currentAnimal`, so both references are
    // checked again before the animal's position is read.
    if (!self || !self->_currentAnimal) return;
    const glm::vec3 animal = self->_currentAnimal->GetTransform().Position();
    self->GetWorld().Tweens().LookAt(self->GetTransform(), animal, 0.5f).SetEase(engine::Ease::InOutSine);
    self->InvokeCallback(0.5f, [self] {
      if (self) self->ShowSyringeGame();
    });
  });
}

void Character::ShowSyringeGame() {
  SyringeController* game = SyringeController::Instance();
  if (!game || !_currentAnimal) {
    // Nothing takes over at the bed: the action ends here rather than leave the controls locked.
    engine::LogWarning("Character: no syringe game in the scene: the syringe action ends");
    ExitAction();
    return;
  }
  game->SetCurrentAnimal(_currentAnimal.Get());
  game->Display(true);
  game->PlayCursor(_currentAnimal->prickRatio, _currentAnimal->bestPrickRatio);
}

// Can run twice for one prick: StopSyringe calls it, and stepping back out of the volume calls it
// again through OnTriggerExit. The first call clears `_syringeLock` and empties the hand, so the
// second does not step back again.
void Character::ExitAction() {
  WaypointController* waypoints = WaypointController::Instance();
  // The current station's own indicator is left alone, since the character may still be standing
  // there; OnTriggerExit turns it on when the character leaves.
  if (waypoints && _currentAction != ActionType::Sniper) SetDisplay(waypoints->sniperWaypoint, true);
  if (waypoints && _currentAction != ActionType::DNA) SetDisplay(waypoints->machineWaypoint, true);
  if (_currentAction == ActionType::Syringe) {
    // Any item in the hand steps the character back out of the bed, the recipe pad as well as the
    // syringe. The syringe action's own lock counts too, so that the controls it took always come back,
    // whatever the hand holds by then.
    if (_syringeLock || _currentItem != ItemType::None) StepBack();
    _syringeLock = false;
    EnableItem(ItemType::None, false);
  }
  ShowAction(false);
}

// Moves STEP_DISTANCE against the facing over 1 s: from z = 10 with forward (0, 0, 1) the
// character ends at z = 5. The controls come back only on arrival, so player input cannot compete
// with the tween.
void Character::StepBack() {
  engine::Transform& body = GetTransform();
  const glm::vec3 target = body.Position() - STEP_DISTANCE * body.Forward();
  GetWorld().Tweens().Move(body, target, 1.0f).SetEase(engine::Ease::InOutSine).OnComplete([] {
    if (Player* controls = player()) controls->FreezeMovement = controls->FreezeRotation = false;
  });
}

// The lunge covers the same STEP_DISTANCE that StepBack later takes away, so with the facing
// unchanged the character returns to where it stood.
void Character::DoSyringe(Animal& animal) {
  engine::Transform& body = GetTransform();
  const glm::vec3 target = body.Position() + STEP_DISTANCE * body.Forward();
  engine::Ref<Character> self(this);
  // Copied now because the callback runs 0.5 s later, when the animal may no longer exist.
  const SyringeType colour = animal.syringeType;
  GetWorld().Tweens().Move(body, target, 0.5f).SetEase(engine::Ease::InOutSine).OnComplete([self, colour] {
    if (!self || !self->syringe) return;
    if (Cam* holder = cam()) {
      // The product applies the 90 degree turn about the right axis first and the camera's facing
      // second, so the prop is aimed relative to the view whichever way the camera looks.
      const glm::quat look = engine::LookRotation(holder->GetTransform().Forward()) *
                             glm::angleAxis(glm::radians(90.0f), engine::kRight);
      self->GetWorld().Tweens().Rotate(self->syringe->GetTransform(), look, 0.2f);
    }
    const MachineController* machine = MachineController::Instance();
    if (const UI_MachineButton* key = machine ? machine->GetButton(colour) : nullptr)
      self->SetSyringeMat(key->mat);
    if (auto* prick = self->syringe->GetComponent<engine::Animator>()) prick->SetTrigger("Prick");
  });
}

void Character::StopSyringe() {
  if (_currentAnimal) _currentAnimal->Prick();
  ExitAction();
  if (EntitySpawner* spawner = EntitySpawner::Instance()) spawner->RespawnEntities();
  if (syringe) {
    engine::Ref<Character> self(this);
    // ExitAction has already hidden the prop through EnableItem, so the shrink serves as a 0.5 s
    // delay before ResetSyringeProp restores the scale, refreshes the machine and moves the
    // tutorial path on.
    GetWorld().Tweens().Scale(syringe->GetTransform(), 0.0f, 0.5f).OnComplete([self] {
      if (self) self->ResetSyringeProp();
    });
  }
  // FirstPrick advances the stored level, so it is kept to players still below level 2.
  if (Level() >= 2) return;
  FirstPrick();
}

void Character::ResetSyringeProp() {
  if (!syringe) return;
  syringe->SetActive(false);
  syringe->GetTransform().SetLocalScale(_syringeStartScale);
  syringe->GetTransform().SetLocalRotation(_syringeStartRot);
  if (auto* prick = syringe->GetComponent<engine::Animator>()) prick->SetTrigger("Idle");
  if (MachineController* machine = MachineController::Instance()) machine->UpdateMachine();
  if (TutoPath* path = TutoPath::Instance()) path->NextStep();
}

void Character::FirstPrick() {
  if (MachineController* machine = MachineController::Instance(); machine && machine->doorCollider)
    machine->doorCollider->SetEnabled(true);
  if (WaypointController* waypoints = WaypointController::Instance();
      waypoints && waypoints->machineWaypoint) {
    waypoints->machineWaypoint->GetGameObject().SetActive(true);
    waypoints->AnimWaypoint(waypoints->machineWaypoint);
  }
  Toolvane::QXManager* services = qxManager();
  if (services) services->OnGameFinished(true, 0.0f);
  // The order matters for the reports: the finish goes out before the level advances, and Level()
  // is read again afterwards so that the start carries the level stored by then.
  if (DataManager* data = dataManager()) data->NextLevel();
  if (services) services->OnGameStarted(Level());
}

void Character::SetSyringeMat(const engine::RenderMaterial& mat) {
  if (!_syringeMesh) return;
  // Works on a copy of the list and replaces only the first slot; any further materials of the
  // mesh are kept.
  auto materials = _syringeMesh->Materials();
  if (materials.empty())
    materials.push_back(mat);
  else
    materials.front() = mat;
  _syringeMesh->SetMaterials(std::move(materials));
}

// --- chickens ---

void Character::ThrowChicken() {
  // Puts the prop in the hand and takes the chicken from the stock at the press, while the throw
  // follows THROW_DELAY later. ReleaseChicken waits the same delay again before unlocking the
  // button, so with 0.5 s each a press blocks the next for about 1 s. With the last chicken gone
  // the button is hidden as well.
  EnableItem(ItemType::Chicken, false);
  MenuGame* hud = Hud();
  if (hud && hud->bFood) hud->bFood->interactable = false;
  if (ItemStack* stock = ItemStack::Instance()) {
    stock->RemoveItem(ItemStack::ItemType::Chicken, 1);
    if (hud && hud->bFood)
      hud->bFood->GetGameObject().SetActive(stock->CountOf(ItemStack::ItemType::Chicken) > 0);
  }
  InvokeCallback(THROW_DELAY, [this] { ReleaseChicken(); });
}

void Character::ReleaseChicken() {
  if (chicken) {
    engine::Transform& prop = chicken->GetTransform();
    engine::GameObject* copy = GetWorld().Instantiate(*chicken, prop.Position(), prop.Rotation());
    // The hand may have been emptied since the press (walking out of the zoo hides the prop), and a copy
    // of a hidden prop would stay hidden for good, its removal timer never running: the chicken already
    // taken from the stock is thrown all the same.
    if (copy) copy->SetActive(true);
    // Hidden directly because EnableItem returns early when the hand is already None and would not
    // touch the prop.
    chicken->SetActive(false);
    EnableItem(ItemType::None, false);
    if (copy) {
      if (auto* thrown = copy->GetComponent<Chicken>()) {
        thrown->StartRemovalTimer(CHICKEN_LIFETIME);
        thrown->IsFree = true;
      }
      if (auto* body = copy->GetComponent<engine::Rigidbody>()) {
        // Has to come before the impulses, since a kinematic body does not respond to forces. An
        // impulse is divided by the mass: 10 on a body of mass 2 adds a speed of 5.
        body->SetKinematic(false);
        body->AddForce(10.0f * GetTransform().Forward(), engine::ForceMode::Impulse);
        body->AddTorque(100.0f * GetTransform().Right(), engine::ForceMode::Impulse);
      }
    }
  }
  // Outside the prop check, so the button is unlocked even when there was no prop to throw.
  InvokeCallback(THROW_DELAY, [] {
    MenuGame* hud = Hud();
    if (hud && hud->bFood) hud->bFood->interactable = true;
  });
}

// --- walking ---

void Character::Move(float ratioMovement) {
  Move(ratioMovement, GetTransform().Forward());
  // Set after the call, because the overload clears it. From then on ApplyWalk reads the current
  // forward axis at each physics step, so the walk follows the character as it turns; the overload
  // with a direction keeps that direction fixed.
  _walkAlongForward = true;
}

void Character::Move(float ratioMovement, const glm::vec3& direction) {
  _walking = true;
  _walkAlongForward = false;
  _walkRatio = ratioMovement;
  _walkDirection = direction;
  // Applied at once rather than at the next physics step, so the character responds in the frame
  // of the input.
  ApplyWalk();
  if (_animator) _animator->SetBool("Walk", true);
}

void Character::FixedUpdate() {
  if (_walking) ApplyWalk();
}

void Character::ApplyWalk() {
  if (!_rbCharacter) return;
  // The direction is not normalised here, so its length scales the speed too: a unit direction at
  // ratio 0.5 with movementSpeed 4 gives 2 units per second.
  const glm::vec3 direction = _walkAlongForward ? GetTransform().Forward() : _walkDirection;
  // Only the walk is the player's; the fall stays gravity's, so a walk off a ledge still drops.
  glm::vec3 velocity = direction * _walkRatio * movementSpeed;
  velocity.y = _rbCharacter->Velocity().y;
  _rbCharacter->SetVelocity(velocity);
}

void Character::StopMoving() {
  // Without this the next FixedUpdate would set the walking velocity again. The vertical speed is
  // kept below so that stopping in mid-air does not interrupt a fall.
  _walking = false;
  if (_animator) _animator->SetBool("Walk", false);
  if (!_rbCharacter) return;
  _rbCharacter->SetVelocity(glm::vec3(0.0f, _rbCharacter->Velocity().y, 0.0f));
  _rbCharacter->SetAngularVelocity(glm::vec3(0.0f));
}

void Character::MoveTo(const glm::vec3& worldPos, const glm::vec3& rotation, float moveTime,
                       std::function<void()> onComplete) {
  if (Player* controls = player()) controls->IsControllable = false;
  engine::Transform& body = GetTransform();
  auto& tweens = GetWorld().Tweens();
  // The current pitch is passed back in, so `rotation.x` has no effect. Both tweens last
  // `moveTime`, and the turn ends with the move.
  tweens.RotateEuler(body, glm::vec3(body.EulerAngles().x, rotation.y, rotation.z), moveTime);
  tweens.Move(body, worldPos, moveTime).OnComplete([done = std::move(onComplete)] {
    // Control is returned before `done` runs, so a callback that starts another MoveTo can take it
    // away again without this line undoing that.
    if (Player* controls = player()) controls->IsControllable = true;
    if (done) done();
  });
}

void Character::footStep() {
  Toolvane::QXManager* services = qxManager();
  if (!services || !services->soundManager) return;
  // A random pitch for each step keeps the repeated effect from sounding mechanical.
  const float pitch = GetWorld().GetRandom().Range(0.3f, 1.8f);
  services->soundManager->PlayEffect("Footstep", 0.5f, pitch, std::string_view(),
                                     Toolvane::SoundManager::DEFAULT_DELTA);
}

}  // namespace Brenvik
