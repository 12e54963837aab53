#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Time.h"
#include "platform/core/TweenManager.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/WorldSystem.h"

namespace engine {

class Resources;
struct Prefab;
struct SceneAsset;

struct WorldOptions {
  std::shared_ptr<const TypeRegistry> types{};  // component types content may name; Transform is built in
  std::shared_ptr<Resources> resources{};       // may be null: then no content loads
  std::uint64_t seed = 0x5eed;
  glm::ivec2 screenSize{1248, 2688};
};

// Owns every scene object and runs the frame. One frame, in order (World::Step):
//   1. systems' BeginFrame (input)
//   2. pending Start calls, then each due fixed step: FixedUpdate of every component, then the
//      systems' FixedStep (physics and its trigger events)
//   3. pending Start calls, then Update of every component
//   4. routines and timed callbacks
//   5. tweens
//   6. LateUpdate of every component
//   7. systems' Render
//   8. systems' EndFrame (saving, polling)
// Destroy() only queues: queued objects and components are destroyed at the end of the phase in which
// Destroy was called (after each of steps 2 to 6, and after 8), and read as absent from then on.
// Components run in the order they were created in. While the app is paused (in the background) a step
// runs only the systems' BeginFrame and EndFrame: no game code runs and no game time passes.
class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects ---
  GameObject& CreateGameObject(std::string name = "GameObject", Transform* parent = nullptr);
  // Deep copies of a template or of a live object (components, designer values, children). References
  // between the copied objects point at the copies; references to anything else are kept. The copies'
  // creation steps run before this returns. nullptr (with a log line) when the template is broken.
  GameObject* Instantiate(const Prefab& prefab, Transform* parent = nullptr);
  GameObject* Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
  GameObject* Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                          Transform* parent = nullptr);
  // Loads a scene: destroys every root object not kept across scenes, then builds the scene's objects.
  bool LoadScene(const SceneAsset& scene);
  void DontDestroyOnLoad(GameObject& object);

  void Destroy(GameObject& object);
  void Destroy(Component& component);
  // Destroys at once. For set-up and tear-down code, never from inside a component's hooks.
  void DestroyImmediate(GameObject& object);
  // Destroys everything queued so far.
  void FlushDestroyed();

  const std::vector<Transform*>& Roots() const { return _roots; }
  // Objects in hierarchy order (roots in order, each followed by its descendants).
  std::vector<GameObject*> AllObjects(bool includeInactive = false) const;
  GameObject* Find(std::string_view name) const;
  std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    for (GameObject* object : AllObjects(includeInactive))
      if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    for (GameObject* object : AllObjects(includeInactive))
      for (T* component : object->GetComponents<T>()) found.push_back(component);
    return found;
  }
  // The same list, kept until the scene's structure changes (StructureVersion): for lookups made every
  // frame (the main camera, the light, the canvases). Valid until the next structural change; do not
  // change the scene while walking it.
  template <class T>
  const std::vector<T*>& ObjectsOfType(bool includeInactive = false) const {
    std::unique_ptr<TypedListBase>& slot = _typedLists[includeInactive ? 1 : 0][std::type_index(typeid(T))];
    if (!slot) slot = std::make_unique<TypedList<T>>();
    auto& list = static_cast<TypedList<T>&>(*slot);
    if (list.version != _structureVersion) {
      list.items = FindObjectsOfType<T>(includeInactive);
      list.version = _structureVersion;
    }
    return list.items;
  }

  // --- frame ---
  // Runs one frame with `realDelta` seconds of real time since the previous one.
  void Step(float realDelta);
  // Runs `frames` frames of `delta` seconds each (headless runs and tests).
  void Run(int frames, float delta);
  void SetPaused(bool paused);
  bool IsPaused() const { return _paused; }
  // Tells every component the app is quitting, then destroys everything.
  void Quit();
  bool IsQuitting() const { return _quitting; }
  // Set by a request to close the app (the window's close button, a quit button); the driver stops.
  void RequestQuit() { _quitRequested = true; }
  bool QuitRequested() const { return _quitRequested; }

  Time& GetTime() { return _time; }
  const Time& GetTime() const { return _time; }
  RoutineScheduler& Routines() { return _routines; }
  TweenManager& Tweens() { return _tweens; }
  Random& GetRandom() { return _random; }
  Resources* GetResources() const { return _resources.get(); }
  const std::shared_ptr<Resources>& SharedResources() const { return _resources; }
  const TypeRegistry& Types() const { return *_types; }
  // Layer names, for content that names layers; index = layer number.
  void SetLayerName(int layer, std::string name);
  int LayerFromName(std::string_view name) const;
  const std::string& LayerName(int layer) const;
  // A mask with the bits of the named layers set (unknown names are skipped).
  int LayerMask(std::initializer_list<std::string_view> names) const;

  // Rises whenever objects or components are created, destroyed, enabled, disabled, activated,
  // deactivated, reparented or reordered: what caches of the scene's shape compare against.
  std::uint64_t StructureVersion() const { return _structureVersion; }
  void NoteStructureChange() { ++_structureVersion; }
  // Rises whenever a UI rectangle changes, or the local position of a transform that one places
  // (Transform::SetLayoutWatched): with the structure version, what the UI layout compares against.
  std::uint64_t LayoutVersion() const { return _layoutVersion; }
  void NoteLayoutChange() { ++_layoutVersion; }

  // Whether anybody will see this frame's picture. The render system says so at the start of each frame
  // (headless frames without a requested screenshot are not drawn); without one every frame counts.
  bool IsFrameDrawn() const { return _frameDrawn; }
  void SetFrameDrawn(bool drawn) { _frameDrawn = drawn; }

  glm::ivec2 ScreenSize() const { return _screenSize; }
  void SetScreenSize(glm::ivec2 size) { _screenSize = size; }

  // --- systems ---
  template <class T>
  T& AddSystem(std::unique_ptr<T> system) {
    T& added = *system;
    _systems.push_back(std::move(system));
    return added;
  }
  template <class T>
  T* GetSystem() const {
    // Components ask for their system on every call; a final system type is matched by its exact type.
    for (const auto& system : _systems) {
      if constexpr (std::is_final_v<T>) {
        const WorldSystem& entry = *system;  // named: clang warns of a call inside typeid
        if (typeid(entry) == typeid(T)) return static_cast<T*>(system.get());
      } else if (auto* typed = dynamic_cast<T*>(system.get())) {
        return typed;
      }
    }
    return nullptr;
  }

 private:
  struct TypedListBase {
    virtual ~TypedListBase() = default;
    std::uint64_t version = 0;
  };
  template <class T>
  struct TypedList final : TypedListBase {
    std::vector<T*> items;
  };

  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class ObjectBuilder;

  GameObject& NewObject(std::string name, Transform* parent);
  void Attach(GameObject& object, std::unique_ptr<Component> component);
  // Creation and enable steps owed to the components of `root`'s subtree, in hierarchy order.
  void DeliverActivation(GameObject& root);
  void DeliverDeactivation(GameObject& root);
  void RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed);
  void OnActiveChanged(GameObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void RunPendingStarts();
  template <class Hook>
  void Dispatch(std::vector<Component*>& list, Hook hook);
  void Unlist(Component& component);
  void DestroyNow(GameObject& object);
  void DestroyComponentNow(Component& component);
  void Release(GameObject& object);
  void EndPhase();
  void AdvanceTime(float realDelta);
  void CompactLists();
  void RemoveRoot(Transform& transform);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool includeInactive) const;
  GameObject* Place(GameObject* copy, Transform* parent, const glm::vec3* position,
                    const glm::quat* rotation);

  std::shared_ptr<const TypeRegistry> _types;
  std::shared_ptr<Resources> _resources;
  Time _time;
  Random _random;
  RoutineScheduler _routines;
  TweenManager _tweens;
  glm::ivec2 _screenSize;
  std::vector<std::string> _layerNames;

  std::vector<std::unique_ptr<GameObject>> _objects;  // slots; null once destroyed, compacted per frame
  std::vector<Transform*> _roots;
  std::vector<Component*> _dispatch;  // every non-Transform component, in creation order
  // The components that have each per-frame hook, in creation order: FixedUpdate, Update, LateUpdate.
  std::vector<Component*> _hookLists[3];
  bool _compactPending = false;  // something was destroyed since the lists were last compacted
  std::vector<Ref<Component>> _pendingStart;
  std::vector<Ref<Object>> _destroyQueue;
  std::vector<std::unique_ptr<WorldSystem>> _systems;
  std::uint64_t _nextInstanceId = 0;
  std::uint64_t _structureVersion = 1;
  std::uint64_t _layoutVersion = 1;
  // ObjectsOfType's lists by type, active objects only [0] and all [1].
  mutable std::unordered_map<std::type_index, std::unique_ptr<TypedListBase>> _typedLists[2];
  int _buildDepth = 0;  // while > 0, objects are being built and their creation steps wait
  bool _paused = false;
  bool _frameDrawn = true;
  double _pausedRealTime = 0.0;  // real seconds stepped in the background, owed to the next frame
  bool _quitting = false;
  bool _quitRequested = false;
  bool _tornDown = false;
};

}  // namespace engine
