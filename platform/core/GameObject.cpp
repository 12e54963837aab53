/*
 * Carries out a scene object's changes: a layer is range-checked and stored here, while activation
 * and new components go on to the owning World.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

Transform& GameObject::GetTransform() const {
  return static_cast<Transform&>(*_components.front());
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    LogError("layer " + std::to_string(layer) + " of '" + _name + "' is outside 0..31; kept " +
             std::to_string(_layer));
    return;
  }
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  // The world hears of real changes only.
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->OnActiveChanged(*this);
}

Component& GameObject::AddComponent(std::unique_ptr<Component> component) {
  // Taken before the move empties `component`, which must not be null since it is dereferenced
  // here.
  Component& added = *component;
  _world->Attach(*this, std::move(component));
  return added;
}

}  // namespace engine
