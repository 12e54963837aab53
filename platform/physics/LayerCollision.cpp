/*
 * Sends one layer pair's setting to the physics world on waking, or logs a warning if there is no
 * PhysicsSystem. Awake is the only sender here, so changing the fields later does nothing by
 * itself.
 */
#include "platform/physics/LayerCollision.h"

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsSystem.h"

namespace engine {

void LayerCollision::VisitFields(FieldVisitor& fields) {
  fields("layerA", layerA)("layerB", layerB)("collide", collide);
}

void LayerCollision::Awake() {
  PhysicsSystem* physics = PhysicsSystem::Of(GetWorld());
  if (!physics) {
    LogWarning("layer collision on '" + GetGameObject().Name() +
               "' has no physics: the world has no PhysicsSystem");
    return;
  }
  physics->GetPhysicsWorld().SetLayersCollide(layerA, layerB, collide);
}

}  // namespace engine
