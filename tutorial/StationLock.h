#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

namespace Brenvik {

// A sign at a station that says why the station does not work: it shows exactly while the door's
// trigger is off, which is how the first game keeps a station closed (so it follows every rule that
// opens or shuts the door without knowing any of them), or, with `whenBedsFull`, while every lab bed is
// taken, when the sniper post has nowhere to send a capture and its scope stays shut.
class StationLock final : public QXBehaviour {
  ENGINE_COMPONENT(StationLock)

  void VisitFields(engine::FieldVisitor& fields) override;
  void LateUpdate() override;

  engine::Ref<engine::Collider> door;  // may be absent
  bool whenBedsFull = false;
  engine::Ref<engine::GameObject> sign;  // the padlock and its one-line reason
};

}  // namespace Brenvik
