#pragma once

#include <cstdint>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/PhysicsTypes.h"

namespace engine {

class PhysicsSystem;
class Rigidbody;

// Base of the collider components. A collider takes its object's layer, world pose and scale; it belongs
// to the nearest enabled Rigidbody on its object or a parent, and is static otherwise (static colliders
// may still be moved: the physics system follows their transforms every fixed step). A trigger reports
// OnTriggerEnter / OnTriggerExit to the components of both objects instead of colliding.
class Collider : public Component {
 public:
  // Content names the kind in errors about a reference that finds no collider of any shape.
  static constexpr std::string_view kTypeName = "Collider";

  bool isTrigger = false;
  glm::vec3 center{0.0f};

  void VisitFields(FieldVisitor& fields) override;
  virtual ColliderShape Shape() const = 0;

  void SetTrigger(bool trigger);
  void SetCenter(const glm::vec3& newCenter);
  Rigidbody* AttachedRigidbody() const { return _body.Get(); }
  ColliderHandle Handle() const { return _handle; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  // Subclasses call this when a size changes at run time.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;

  PhysicsSystem* System() const;

  ColliderHandle _handle;
  Ref<Rigidbody> _body;
  // What the physics world last heard, to send only changes.
  glm::vec3 _syncedPosition{0.0f};
  glm::quat _syncedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 _syncedScale{1.0f};
  int _syncedLayer = 0;
  std::uint32_t _syncedChange = 0;  // the transform's ChangeCount when last synced
  bool _syncedOnce = false;
};

}  // namespace engine
