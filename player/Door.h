#pragma once

#include <vector>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace Brenvik {

// A door that opens for the character and the animals passing through its trigger volume and closes
// once the last of them has left (or has been destroyed inside).
class Door final : public QXBehaviour {
  ENGINE_COMPONENT(Door)

  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

  int PassersInside() const { return static_cast<int>(_inside.size()); }

 private:
  static bool IsPasser(const engine::Collider& other);
  void Fire(const char* trigger);
  void DropGone();

  engine::Ref<engine::Animator> _anim;
  std::vector<engine::Ref<engine::GameObject>> _inside;
};

}  // namespace Brenvik
