#pragma once

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"
#include "player/ActionTrigger.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class MeshRenderer;
class RenderMaterial;
class Rigidbody;
}  // namespace engine

namespace Brenvik {

class Animal;
class MenuGame;

// The figure the player steers: walks by rigid-body velocity, holds one prop at a time, and reacts to
// the station volumes (ActionTrigger) it walks into and out of. Reached as player()->character.
class Character final : public QXBehaviour {
  ENGINE_COMPONENT(Character)
  enum class ItemType { None = 0, Pad = 1, Syringe = 2, Sniper = 3, Chicken = 4 };
  using ActionType = ActionTrigger::ActionType;

  // Game seconds between a press of the food button and the chicken leaving the hand, and again until
  // the button takes the next press.
  static constexpr float THROW_DELAY = 0.5f;
  static constexpr float CHICKEN_LIFETIME = 10.0f;
  static constexpr float STEP_DISTANCE = 5.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  // Shows the one prop of `itemType` (none for None and Sniper) and plays the hand in or out; the
  // current item again changes nothing unless `forceEnable`.
  void EnableItem(ItemType itemType, bool forceEnable);
  ItemType CurrentItem() const { return _currentItem; }
  ActionType CurrentAction() const { return _currentAction; }
  Animal* CurrentAnimal() const { return _currentAnimal.Get(); }

  // Shows the action button for a station the character stands in (enable false) or hides it when it
  // leaves (enable true), switching that station's indicator the other way.
  void EnableWaypoint(ActionType actionType, bool enable);
  // The action button: after the interstitial, starts the current station's action.
  void EnterAction();
  // Ends the current station's action.
  void ExitAction();
  // The two halves of a prick: the lunge with the syringe (coloured with the DNA machine's material for
  // the animal's colour) at `animal`, and 2 s later the prick itself.
  void DoSyringe(Animal& animal);
  void StopSyringe();
  void SetSyringeMat(const engine::RenderMaterial& mat);
  // The food button: one chicken out of the hand, the button locked until the throw is over.
  void ThrowChicken();

  // Along the character's forward axis at `ratioMovement` × movementSpeed.
  void Move(float ratioMovement);
  void Move(float ratioMovement, const glm::vec3& direction);
  void StopMoving();
  // An automatic move: turns to `rotation`'s yaw and roll and walks to `worldPos` over `moveTime`, with
  // the player's control off until it arrives.
  void MoveTo(const glm::vec3& worldPos, const glm::vec3& rotation, float moveTime,
              std::function<void()> onComplete);
  // The walk cycle's animation event.
  void footStep();

  float movementSpeed = 4.0f;
  engine::Ref<engine::GameObject> pad;
  engine::Ref<engine::GameObject> syringe;
  engine::Ref<engine::GameObject> chicken;

 private:
  static MenuGame* Hud();
  void ShowAction(bool shown);
  void SetActionIcon(ActionType actionType);
  void ShowInterstitial(std::function<void()> action);
  void RunAction();
  void StartSyringeAction();
  void ShowSyringeGame();
  void StepBack();
  void ReleaseChicken();
  void ResetSyringeProp();
  void FirstPrick();
  void ApplyWalk();

  engine::Ref<engine::Rigidbody> _rbCharacter;
  engine::Ref<engine::Animator> _animator;
  ItemType _currentItem = ItemType::None;
  glm::quat _syringeStartRot{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _syringeStartScale{1.0f};
  engine::Ref<engine::MeshRenderer> _syringeMesh;
  ActionType _currentAction = ActionType::Sniper;
  // The animal on the bed being worked on.
  engine::Ref<Animal> _currentAnimal;
  glm::vec3 _syringePos{0.0f};
  // The syringe action holds the movement and rotation lock from its start until ExitAction.
  bool _syringeLock = false;
  // The walk in progress: the pan only reports frames in which the finger moved, and ground friction
  // would otherwise slow a character whose player holds the finger still.
  bool _walking = false;
  bool _walkAlongForward = true;
  float _walkRatio = 0.0f;
  glm::vec3 _walkDirection{0.0f};
};

}  // namespace Brenvik
