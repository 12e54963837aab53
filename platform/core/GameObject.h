#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {

class Transform;
class World;

// A scene object: a name, a tag, a layer, an active switch, a Transform (always its first component)
// and further components. Objects are created and destroyed only through their World, which owns them.
class GameObject final : public Object {
 public:
  ~GameObject() override;

  World& GetWorld() const { return *_world; }
  Transform& GetTransform() const;

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer);

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    return static_cast<T&>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Component& AddComponent(std::unique_ptr<Component> component);

  template <class T>
  T* GetComponent() const {
    for (const auto& component : _components)
      if (auto* typed = As<T>(component.get()); typed && !component->_destroyQueued) return typed;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components)
      if (auto* typed = As<T>(component.get()); typed && !component->_destroyQueued) found.push_back(typed);
    return found;
  }
  // Depth first, this object first; inactive objects are skipped unless asked for.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
  bool IsDestroyQueued() const { return _destroyQueued; }

  // `component` as a T, or nullptr. A final type is matched by its exact type, which is what a
  // dynamic_cast to it would find, at a fraction of the cost: lookups run on every frame's paths.
  template <class T>
  static T* As(Component* component) {
    if constexpr (std::is_final_v<T>) {
      return typeid(*component) == typeid(T) ? static_cast<T*>(component) : nullptr;
    } else {
      return dynamic_cast<T*>(component);
    }
  }

 private:
  friend class World;
  friend class Transform;
  GameObject(World& world, std::string name);

  World* _world;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyQueued = false;
  bool _dontDestroyOnLoad = false;
  std::size_t _slot = 0;  // place in the world's object list
  std::vector<std::unique_ptr<Component>> _components;
};

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}

}  // namespace engine

#include "platform/core/Transform.h"

namespace engine {

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (T* own = GetComponent<T>()) return own;
  for (Transform* child : GetTransform().Children())
    if (T* found = child->GetGameObject().GetComponentInChildren<T>(includeInactive)) return found;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> found;
  if (!includeInactive && !_activeInHierarchy) return found;
  for (T* own : GetComponents<T>()) found.push_back(own);
  for (Transform* child : GetTransform().Children())
    for (T* below : child->GetGameObject().GetComponentsInChildren<T>(includeInactive))
      found.push_back(below);
  return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &GetTransform(); t; t = t->Parent())
    if (T* found = t->GetGameObject().template GetComponent<T>()) return found;
  return nullptr;
}

}  // namespace engine
