#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "frame/QXBehaviour.h"
#include "frame/SyringeType.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Event.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace engine

namespace Brenvik {

// Every creature of the game: hunting-ground animals, the patient on a lab bed, the inert display
// copies (capture popup, pad, egg) and the zoo's dinosaurs. A brain on a repeating 0.5 s timer picks
// walking, eating and fleeing on the hunting ground, or following, chasing chickens and idling in the
// zoo ("cute" mode). The object carries a rigid body and one collider; an animator with the triggers
// "Walk", "Eat", "Idle", "Run", "Die" and "Sleep" sits among its children.
class Animal final : public QXBehaviour {
  ENGINE_COMPONENT(Animal)
  enum class State : std::int32_t { Walk = 0, Eat = 1, RunAway = 2, Cute = 3 };

  static constexpr glm::vec3 CUTE_SCALE{0.5f, 0.5f, 0.5f};
  static constexpr float LEVEL_SCALE_STEP = 0.5f;
  static constexpr float BRAIN_PERIOD = 0.5f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;

  void StartBrain();
  void UpdateBrain();
  void Wander();
  void Walk();
  void Eat();
  void Idle();
  // Flees from `point`; an animal asleep on a bed ignores it.
  void RunAway(const glm::vec3& point);
  // The dart's arrival: the stun effect 2 s later, and the death sequence.
  void Kill();
  void Die();
  // Laid on a lab bed: shown again at 1.5 scale, inert, asleep.
  void Sleep();
  // The syringe's prick: marks the animal, raises OnPricked, and disappears after half disappearDuration.
  void Prick();
  void Disappear();
  // Makes a display copy inert for good.
  void DisableBehaviour();
  void CuteBehaviour();
  void CuteScale();
  void SetLevelScale();
  void AnimRun();
  void Activate(bool activate);
  void Spawn();
  void LookAt(const glm::vec3& point);
  void SetSpeed(float speed) { _speed = speed; }

  State CurrentState() const { return _currentState; }
  // Stores the state; the state clock restarts only when the state changes.
  void SetCurrentState(State state);
  float CurrentStateDuration() const;
  bool IsDead() const { return _isDead; }
  bool IsSleeping() const { return _isSleeping; }
  float Speed() const { return _speed; }
  bool FollowsPlayer() const { return _followPlayer; }
  const glm::vec3& StartPoint() const { return _startPoint; }
  engine::ParticleSystem* HeartParticle() const { return _heartParticle.Get(); }
  engine::Transform* HeadBone() const { return _headBone.Get(); }

  bool IsPricked = false;
  std::int32_t ID = 0;
  std::int32_t Level = 1;
  // Raised by Disappear once the object has been handed to World::Destroy: handlers still see a whole
  // animal (IsDestroyQueued() is true), and references to it read as absent from the end of that phase.
  engine::Event<Animal&> OnDisappear;
  engine::Event<Animal&> OnPricked;

  // Designer values.
  float _walkSpeed = 2.0f;
  float _runSpeed = 6.0f;
  engine::AssetRef<engine::Prefab> _fxDie;
  engine::AssetRef<engine::Prefab> _fxPoof;
  engine::AssetRef<engine::Prefab> _fxHeart;
  engine::AssetRef<engine::Prefab> _fxUpgrade;
  engine::Ref<engine::ParticleSystem> _fxStun;
  engine::Ref<engine::ParticleSystem> _fxSleep;
  float _fxScale = 1.0f;
  engine::Ref<engine::Transform> _headBone;
  SyringeType syringeType = SyringeType::Red;
  std::int32_t syringeCount = 1;
  std::int32_t foodCount = 1;
  float eggDuration = 30.0f;
  float disappearDuration = 30.0f;
  float prickRatio = 0.5f;
  float bestPrickRatio = 0.1f;

 private:
  engine::Routine RunBrain(float firstDelay);
  void StopBrain();
  void Freeze();
  void TurnTo(const glm::vec3& point, float duration);
  void UpdateCuteBrain();
  void ChaseFreeChicken(float distanceToPlayer);
  void FinishDeath();
  void Trigger(const char* name);
  // Whether the state clock has run past `seconds`.
  bool StateLasted(float seconds) const;
  double Now() const;

  engine::Ref<engine::Animator> _anim;
  engine::Ref<engine::Rigidbody> _rb;
  std::vector<engine::Collider*> _nearby;  // the chicken search's list, kept between brain ticks
  engine::Ref<engine::Collider> _collider;
  double _changeStateTime = 0.0;
  State _currentState = State::Walk;
  glm::vec3 _startPoint{0.0f};
  float _speed = 0.0f;
  bool _isDead = false;
  bool _isSleeping = false;
  bool _followPlayer = false;
  engine::Ref<engine::ParticleSystem> _heartParticle;
  engine::Ref<engine::Transform> _target;
  engine::RoutineHandle _brain;
};

}  // namespace Brenvik

template <>
struct engine::EnumNames<Brenvik::Animal::State> {
  static constexpr bool kDefined = true;
  static constexpr std::array<std::string_view, 4> kNames = {"Walk", "Eat", "RunAway", "Cute"};
};
