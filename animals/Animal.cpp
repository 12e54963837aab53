#include "animals/Animal.h"

#include <algorithm>

#include "animals/Chicken.h"
#include "frame/Game.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "player/Character.h"
#include "player/Player.h"

namespace Brenvik {
namespace {

constexpr float kFirstThinkMin = 0.1f;
constexpr float kFirstThinkMax = 0.5f;
constexpr float kHomeRadius = 3.0f;
constexpr float kWalkBeforeEat = 1.0f;
constexpr float kEatBeforeWalk = 5.0f;
constexpr float kRunBeforeHome = 2.0f;
constexpr float kTurnDuration = 0.5f;
constexpr float kFleeDistance = 10.0f;
constexpr float kSamePoint = 0.00001f;
constexpr float kStunDelay = 2.0f;
constexpr float kDeathDelay = 4.0f;
constexpr float kSleepScale = 1.5f;
constexpr float kShrinkDuration = 0.2f;
constexpr float kPopDuration = 0.25f;
constexpr float kPlayerLostDistance = 30.0f;
constexpr float kPlayerNearDistance = 20.0f;
constexpr float kChickenSearchRadius = 100.0f;
constexpr float kFollowSpeedFactor = 2.0f;
constexpr float kChaseSpeedFactor = 3.0f;
constexpr float kFaceDuration = 0.2f;
constexpr float kCuteHeadScale = 10.0f;
constexpr float kMaxBodyScale = 3.0f;
constexpr float kGrowDuration = 1.0f;
constexpr float kSpinDuration = 0.5f;
constexpr float kUpgradeScaleFactor = 2.0f;
// Brain ticks fall on multiples of the brain period and the thresholds are multiples of it too, so a
// tick often lands exactly on a threshold; summed frame deltas must not tip such a tie either way.
constexpr double kClockTolerance = 1e-4;

Character* PlayerCharacter() {
  Player* controls = QXBehaviour::player();
  return controls ? controls->character.Get() : nullptr;
}

// The free chicken that owns `collider`, unless it has already been eaten this step.
Chicken* FreeChickenOf(const engine::Collider& collider) {
  auto* chicken = collider.GetGameObject().GetComponent<Chicken>();
  if (!chicken || !chicken->IsFree || chicken->GetGameObject().IsDestroyQueued()) return nullptr;
  return chicken;
}

}  // namespace

void Animal::VisitFields(engine::FieldVisitor& fields) {
  fields("_walkSpeed", _walkSpeed)("_runSpeed", _runSpeed)("_fxDie", _fxDie)("_fxPoof", _fxPoof)(
      "_fxHeart", _fxHeart)("_fxUpgrade", _fxUpgrade)("_fxStun", _fxStun)("_fxSleep", _fxSleep)(
      "_fxScale", _fxScale)("_headBone", _headBone)("syringeType", syringeType)("syringeCount", syringeCount)(
      "foodCount", foodCount)("eggDuration", eggDuration)("disappearDuration", disappearDuration)(
      "prickRatio", prickRatio)("bestPrickRatio", bestPrickRatio);
}

void Animal::Awake() {
  QXBehaviour::Awake();
  _anim = GetGameObject().GetComponentInChildren<engine::Animator>(true);
  _rb = GetComponent<engine::Rigidbody>();
  _collider = GetComponent<engine::Collider>();
  _startPoint = GetTransform().Position();
}

// The world starts a component only while it is enabled, so a copy disabled before its first frame
// thinks only once something enables it.
void Animal::Start() {
  StartBrain();
}

// --- brain ---

engine::Routine Animal::RunBrain(float firstDelay) {
  co_await engine::WaitSeconds(firstDelay);
  while (true) {
    UpdateBrain();
    co_await engine::WaitSeconds(BRAIN_PERIOD);
  }
}

void Animal::StartBrain() {
  StopBrain();
  // Animals spawned together spread their ticks over the period instead of all thinking in one frame.
  _brain = StartRoutine(RunBrain(GetWorld().GetRandom().Range(kFirstThinkMin, kFirstThinkMax)));
  if (_currentState != State::Cute) SetCurrentState(State::Eat);
  if (_rb) _rb->SetKinematic(false);
  if (_collider) _collider->SetEnabled(true);
  _isDead = false;
  _speed = 0.0f;
}

void Animal::StopBrain() {
  if (_brain) StopRoutine(_brain);
  _brain = {};
}

void Animal::UpdateBrain() {
  if (_currentState == State::Cute) {
    UpdateCuteBrain();
    return;
  }
  if (_currentState == State::RunAway && !StateLasted(kRunBeforeHome)) return;
  Wander();
}

void Animal::Wander() {
  const float home = glm::distance(GetTransform().Position(), _startPoint);
  if (_currentState == State::Walk) {
    if (StateLasted(kWalkBeforeEat)) Eat();
    return;
  }
  if (home > kHomeRadius) {
    TurnTo(_startPoint, kTurnDuration);
    Walk();
    return;
  }
  if (_currentState != State::Eat || StateLasted(kEatBeforeWalk)) Walk();
}

void Animal::Walk() {
  SetCurrentState(State::Walk);
  Trigger("Walk");
  _speed = _walkSpeed;
}

// Stored without the setter: the meal's clock keeps counting from the start of the walk before it.
void Animal::Eat() {
  _currentState = State::Eat;
  Trigger("Eat");
  _speed = 0.0f;
}

void Animal::Idle() {
  Trigger("Idle");
  _speed = 0.0f;
}

void Animal::SetCurrentState(State state) {
  if (state != _currentState) _changeStateTime = Now();
  _currentState = state;
}

float Animal::CurrentStateDuration() const {
  return static_cast<float>(Now() - _changeStateTime);
}

bool Animal::StateLasted(float seconds) const {
  return Now() - _changeStateTime > static_cast<double>(seconds) + kClockTolerance;
}

double Animal::Now() const {
  return GetWorld().GetTime().GameTime();
}

// --- running away and dying ---

void Animal::RunAway(const glm::vec3& point) {
  // A darted animal lies dead until the lab takes it: a body that got up and fled from the next shot
  // would run on the spot, frozen, and turn round where it lies.
  if (_isSleeping || _isDead) return;
  SetCurrentState(State::RunAway);
  Trigger("Run");
  _speed = _runSpeed;
  const glm::vec3 position = GetTransform().Position();
  const glm::vec3 away = position - point;
  const float length = glm::length(away);
  // Shot where it stands, it has no way to flee and runs on as it faces. Aiming the turn at its own
  // position instead would let the step it takes before the turn begins swing it round.
  if (length <= kSamePoint) return;
  TurnTo(position + kFleeDistance * (away / length), kTurnDuration);
}

void Animal::Kill() {
  InvokeCallback(kStunDelay, [this] {
    if (_fxStun) _fxStun->Play();
  });
  Die();
}

void Animal::Die() {
  if (_isDead) return;
  _isDead = true;
  StopBrain();
  Freeze();
  Trigger("Die");
  if (_anim) _anim->ResetTrigger("Run");
  // The game object owns the wait so that the effect still comes when the lab has meanwhile taken
  // the animal away or its object was deactivated; only the animal's destruction cancels it. A world
  // without a game (a bare test world) falls back to the animal's own timer.
  QXBehaviour* owner = game();
  if (!owner) owner = this;
  owner->InvokeCallback(kDeathDelay, [self = engine::Ref<Animal>(this)] {
    if (self) self->FinishDeath();
  });
}

void Animal::FinishDeath() {
  if (_fxDie) {
    if (engine::GameObject* fx = GetWorld().Instantiate(*_fxDie)) {
      // The template's own rotation is kept; only the place and size are the animal's.
      fx->GetTransform().SetPosition(GetTransform().Position());
      fx->GetTransform().SetLocalScale(glm::vec3(_fxScale));
    }
  }
  GetGameObject().SetActive(false);
}

void Animal::Freeze() {
  if (_rb) _rb->SetKinematic(true);
  if (_collider) _collider->SetEnabled(false);
}

// --- the lab ---

void Animal::Sleep() {
  GetGameObject().SetActive(true);
  GetTransform().SetLocalScale(glm::vec3(kSleepScale));
  SetEnabled(false);
  StopBrain();
  Freeze();
  Trigger("Sleep");
  if (_fxSleep) _fxSleep->Play();
  _isSleeping = true;
}

void Animal::Prick() {
  IsPricked = true;
  InvokeCallback(disappearDuration * 0.5f, [this] { Disappear(); });
  OnPricked.Raise(*this);
}

void Animal::Disappear() {
  engine::World& world = GetWorld();
  if (_fxPoof) world.Instantiate(*_fxPoof, GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // The tween belongs to this object's transform, so the completion never outlives the animal.
  world.Tweens().Scale(GetTransform(), 0.0f, kShrinkDuration).OnComplete([this] {
    GetWorld().Destroy(GetGameObject());
    OnDisappear.Raise(*this);
  });
}

void Animal::DisableBehaviour() {
  SetEnabled(false);
  StopBrain();
  Freeze();
  Trigger("Idle");
}

// --- the zoo ---

void Animal::CuteBehaviour() {
  SetEnabled(true);
  SetCurrentState(State::Cute);
  if (_rb) _rb->SetKinematic(false);
  if (_collider) _collider->SetEnabled(true);
  Trigger("Idle");
  if (!_fxHeart || !_headBone) return;
  engine::GameObject* heart = GetWorld().Instantiate(*_fxHeart, _headBone.Get());
  if (!heart) return;
  engine::Transform& heartTransform = heart->GetTransform();
  const glm::vec3 up = GetTransform().Up();
  heartTransform.SetPosition(heartTransform.Position() + up);
  heartTransform.SetRotation(engine::LookRotation(up));
  _heartParticle = heart->GetComponentInChildren<engine::ParticleSystem>(true);
  if (_heartParticle) _heartParticle->Stop();
}

void Animal::UpdateCuteBrain() {
  Character* character = PlayerCharacter();
  if (!character) return;
  const float distance = glm::distance(GetTransform().Position(), character->GetTransform().Position());
  if (distance >= kPlayerLostDistance) {
    if (_heartParticle) _heartParticle->Stop();
    _followPlayer = false;
    Trigger("Eat");
    _speed = 0.0f;
    return;
  }
  _followPlayer = true;
  if (_heartParticle && !_heartParticle->IsPlaying()) _heartParticle->Play();
  ChaseFreeChicken(distance);
}

void Animal::ChaseFreeChicken(float distanceToPlayer) {
  Chicken* chicken = nullptr;
  if (engine::PhysicsSystem* physics = engine::PhysicsSystem::Of(GetWorld())) {
    // Every brain tick of a following dinosaur: the list is kept, so the search allocates nothing.
    physics->OverlapSphere(GetTransform().Position(), kChickenSearchRadius, engine::kAllLayers,
                           physics->queriesHitTriggers, _nearby);
    for (engine::Collider* collider : _nearby)
      if ((chicken = FreeChickenOf(*collider))) break;
  }
  if (chicken) {
    _target = &chicken->GetTransform();
    _followPlayer = false;
    Trigger("Walk");
    _speed = kChaseSpeedFactor * _walkSpeed;
  } else if (distanceToPlayer < kPlayerNearDistance) {
    Idle();
  } else {
    Trigger("Walk");
    _speed = kFollowSpeedFactor * _walkSpeed;
  }
}

void Animal::Update() {
  if (_followPlayer) {
    if (Character* character = PlayerCharacter()) TurnTo(character->GetTransform().Position(), kFaceDuration);
  }
  if (_target) TurnTo(_target->Position(), kFaceDuration);
}

void Animal::OnTriggerEnter(engine::Collider& other) {
  if (_currentState != State::Cute) return;
  Chicken* chicken = FreeChickenOf(other);
  if (!chicken) return;
  ++Level;
  if (_fxUpgrade) {
    engine::GameObject* fx =
        GetWorld().Instantiate(*_fxUpgrade, GetTransform().Position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (fx) fx->GetTransform().SetLocalScale(kUpgradeScaleFactor * GetTransform().LocalScale());
  }
  SetLevelScale();
  GetWorld().Destroy(chicken->GetGameObject());
}

void Animal::CuteScale() {
  engine::TweenManager& tweens = GetWorld().Tweens();
  tweens.Scale(GetTransform(), CUTE_SCALE, kPopDuration);
  if (_headBone) tweens.Scale(*_headBone, kCuteHeadScale, kPopDuration);
  SetLevelScale();
}

void Animal::SetLevelScale() {
  // Levels below 1 (never stored, but a field can hold them) are sized as level 1.
  const int level = std::max(Level, 1);
  const float body = std::min(
      level <= 1 ? CUTE_SCALE.x : CUTE_SCALE.x + LEVEL_SCALE_STEP * static_cast<float>(level), kMaxBodyScale);
  int head = static_cast<int>(kCuteHeadScale) / (level <= 1 ? level : 2 * level);
  if (head < 2) head = 1;
  engine::TweenManager& tweens = GetWorld().Tweens();
  engine::Transform& transform = GetTransform();
  tweens.Scale(transform, body, kGrowDuration).SetEase(engine::Ease::OutBack);
  if (_headBone)
    tweens.Scale(*_headBone, static_cast<float>(head), kGrowDuration).SetEase(engine::Ease::OutBack);
  tweens.RotateEuler(transform, transform.EulerAngles() + glm::vec3(0.0f, 180.0f, 0.0f), kSpinDuration)
      .SetEase(engine::Ease::Linear)
      .SetLoops(1, engine::LoopType::Incremental);
}

// --- operations for scripted scenes ---

void Animal::AnimRun() {
  Trigger("Run");
}

void Animal::Activate(bool activate) {
  engine::TweenManager& tweens = GetWorld().Tweens();
  engine::Transform& transform = GetTransform();
  tweens.Kill(transform);
  engine::GameObject& object = GetGameObject();
  if (activate) {
    if (object.ActiveSelf()) return;
    object.SetActive(true);
    tweens.Scale(transform, 1.0f, kPopDuration).OnComplete([this] { StartBrain(); });
    return;
  }
  if (!object.ActiveSelf()) return;
  tweens.Scale(transform, 0.0f, kPopDuration).OnComplete([this] {
    GetGameObject().SetActive(false);
    StopBrain();
  });
}

void Animal::Spawn() {
  engine::Transform& transform = GetTransform();
  transform.SetPosition(_startPoint);
  GetGameObject().SetActive(true);
  transform.SetLocalScale(glm::vec3(0.0f));
  GetWorld().Tweens().Scale(transform, 1.0f, kPopDuration).SetEase(engine::Ease::OutBack);
  StartBrain();
}

void Animal::LookAt(const glm::vec3& point) {
  TurnTo(point, kTurnDuration);
}

void Animal::TurnTo(const glm::vec3& point, float duration) {
  GetWorld().Tweens().LookAt(GetTransform(), point, duration);
}

void Animal::Trigger(const char* name) {
  if (_anim) _anim->SetTrigger(name);
}

// --- movement ---

void Animal::FixedUpdate() {
  if (!_rb || _rb->isKinematic) return;
  const glm::vec3 ahead = GetTransform().Forward() * _speed;
  _rb->SetVelocity({ahead.x, _rb->Velocity().y, ahead.z});
}

}  // namespace Brenvik
