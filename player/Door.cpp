/*
 * Opens a door for characters and animals and closes it when the last one has left. `_inside`
 * holds each passer once, and the animator is triggered only when the list gains its first entry
 * or becomes empty.
 */
#include "player/Door.h"

#include <algorithm>

#include "animals/Animal.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "player/Character.h"

namespace Brenvik {

void Door::Awake() {
  QXBehaviour::Awake();
  _anim = GetGameObject().GetComponentInChildren<engine::Animator>(true);
}

bool Door::IsPasser(const engine::Collider& other) {
  return other.GetComponent<Character>() != nullptr || other.GetComponent<Animal>() != nullptr;
}

void Door::OnTriggerEnter(engine::Collider& other) {
  if (!IsPasser(other)) return;
  // Destroyed passers go first, or they would still count below and keep the size from being 1.
  DropGone();
  engine::Ref<engine::GameObject> passer(other.GetGameObject());
  // A passer with several colliders can enter more than once; it is listed only the first time.
  if (std::find(_inside.begin(), _inside.end(), passer) != _inside.end()) return;
  _inside.push_back(passer);
  if (_inside.size() == 1) Fire("Open");
}

void Door::OnTriggerExit(engine::Collider& other) {
  if (!IsPasser(other)) return;
  const engine::Ref<engine::GameObject> passer(other.GetGameObject());
  const auto found = std::find(_inside.begin(), _inside.end(), passer);
  if (found == _inside.end()) return;
  _inside.erase(found);
  DropGone();
  // Closing on whoever is still in the doorway would shut the door on them.
  if (_inside.empty()) Fire("Close");
}

void Door::Update() {
  // A passer destroyed inside never reports leaving.
  if (_inside.empty()) return;
  DropGone();
  if (_inside.empty()) Fire("Close");
}

void Door::DropGone() {
  std::erase_if(_inside, [](const engine::Ref<engine::GameObject>& passer) { return !passer; });
}

void Door::Fire(const char* trigger) {
  if (_anim) _anim->SetTrigger(trigger);
}

}  // namespace Brenvik
