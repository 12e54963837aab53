#pragma once

#include <glm/glm.hpp>

#include "frame/QXBehaviour.h"
#include "platform/core/AssetRef.h"
#include "platform/core/Prefab.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {
class Collider;
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace Brenvik {

class Animal;

// The sniper station. In scope mode the camera zooms in, the HUD's scope panel replaces the main one and
// the player aims by turning; each shot casts a ray from the centre of the camera. A hit on an animal
// sends a sleeping dart, and 2.2 s after the shot the animal goes to the lab's first free room. Every
// shot that hits anything startles the hunting ground. The player holds this as huntController.
class HuntController final : public QXBehaviour {
  ENGINE_COMPONENT(HuntController)

  static constexpr float SCOPE_FIELD_OF_VIEW = 60.0f;
  static constexpr float NORMAL_FIELD_OF_VIEW = 90.0f;
  static constexpr float SHOT_RANGE = 1000.0f;
  static constexpr float DART_FLIGHT = 0.2f;
  // How long the hit marker shows round the cross-hairs after a shot that darts an animal.
  static constexpr float HIT_MARKER_TIME = 0.4f;
  static constexpr float HAND_OVER_DELAY = 2.0f;  // after the dart's arrival
  static constexpr float RECOIL_PITCH = 2.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  // Enters or leaves scope mode; entering is refused while every lab room is taken.
  void Enable(bool enable);
  void Shoot();
  // Draws the player's attention to the cancel button after the first capture.
  void TutoExit();

  bool CanShoot() const { return _canShoot; }
  bool IsAiming() const { return _aiming; }

  engine::LayerMask mask = engine::kAllLayers;
  engine::Ref<engine::ParticleSystem> fxShoot;
  engine::AssetRef<engine::Prefab> fxHit;
  engine::AssetRef<engine::Prefab> arrowTemplate;
  engine::Ref<engine::Collider> doorCollider;

 private:
  void EnterScope();
  void LeaveScope();
  void SendDart(Animal& animal, const glm::vec3& point);
  void DartArrived();
  void HandOver();
  void Recoil();
  void FlashHitMarker();
  void LockSniperPost();
  void UnlockSniperPost();

  bool _canShoot = true;
  bool _aiming = false;
  // The shot in transit: where it hit, whom, and the dart flying there.
  glm::vec3 _hitPoint{0.0f};
  engine::Ref<Animal> _hitAnimal;
  engine::Ref<engine::GameObject> _dart;
};

}  // namespace Brenvik
