#pragma once

#include <cstddef>
#include <string_view>
#include <type_traits>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace engine {

class Collider;
class FieldVisitor;
class GameObject;
class Transform;
class World;

// Declares a component type's name, which content files and copies use to recreate it.
// Put it first in the class body; it leaves the access at public.
#define ENGINE_COMPONENT(Class)                                                                    \
 public:                                                                                           \
  static constexpr std::string_view kTypeName = #Class;                                            \
  std::string_view TypeName() const override {                                                     \
    return kTypeName;                                                                              \
  }                                                                                                \
  unsigned FrameHooks() const override {                                                           \
    return ::engine::Component::HookBits(&Class::FixedUpdate, &Class::Update, &Class::LateUpdate); \
  }

// Base of everything attached to a GameObject. The world calls the hooks below; see docs/architecture.md
// for the exact order within a frame.
//   Awake        creation step: once, when the component first sits on an object that is active in the
//                hierarchy (at once for an active object, deferred until activation otherwise).
//   OnEnable /   whenever the component becomes enabled on an active object / stops being so.
//   OnDisable
//   Start        once, before the component's first Update or FixedUpdate.
//   Update, FixedUpdate, LateUpdate    per frame, per physics step, late in the frame.
//   OnTriggerEnter / OnTriggerExit     trigger contacts, delivered after the physics step.
//   OnApplicationPause / OnApplicationQuit
//   OnDestroy    when the world destroys the component (only if it had awoken).
class Component : public Object {
 public:
  ~Component() override;

  virtual std::string_view TypeName() const = 0;

  // Which of the per-frame hooks the type declares (itself or a base between it and Component): the
  // world calls a hook only on the components that have it, so components that do not tick cost nothing.
  enum FrameHook : unsigned {
    kFixedUpdateHook = 1,
    kUpdateHook = 2,
    kLateUpdateHook = 4,
    kAllFrameHooks = 7
  };
  virtual unsigned FrameHooks() const { return kAllFrameHooks; }
  template <class Fixed, class Frame, class Late>
  static constexpr unsigned HookBits(Fixed, Frame, Late) {
    using Base = void (Component::*)();
    return (std::is_same_v<Fixed, Base> ? 0u : kFixedUpdateHook) |
           (std::is_same_v<Frame, Base> ? 0u : kUpdateHook) |
           (std::is_same_v<Late, Base> ? 0u : kLateUpdateHook);
  }
  // Designer fields: the single list that copying, content loading and debug dumps go through.
  virtual void VisitFields(FieldVisitor& fields);

  GameObject& GetGameObject() const { return *_gameObject; }
  // False only while a component is being made, before it joins an object.
  bool HasGameObject() const { return _gameObject != nullptr; }
  Transform& GetTransform() const;
  World& GetWorld() const;

  bool IsEnabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and on an object that is active in the hierarchy.
  bool IsActiveAndEnabled() const;
  bool IsDestroyQueued() const { return _destroyQueued; }

  template <class T>
  T* GetComponent() const;

  // Starts a routine owned by this component; its body runs up to its first wait before this returns.
  // Refused (with a warning, empty handle) when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnDestroy() {}

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class ObjectBuilder;
  friend class World;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableDelivered = false;  // OnEnable ran and OnDisable is owed
  bool _destroyQueued = false;
  std::size_t _dispatchIndex = 0;  // place in the world's list of every component
  unsigned _hooks = 0;             // FrameHooks(), read once when attached
  std::size_t _hookIndex[3] = {};  // places in the world's FixedUpdate, Update and LateUpdate lists
};

}  // namespace engine
