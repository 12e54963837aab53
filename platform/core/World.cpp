/*
 * Builds scene objects, takes their components from Awake to OnDestroy and drives the systems
 * around them. Flags on a component record the steps it has had, so creation, activation and
 * enabling can overlap without repeating one. While _buildDepth is above 0 those steps wait, and
 * DeliverActivation makes up for them after the build. Destroy fills a queue that FlushDestroyed
 * works off; destruction leaves null holes in the lists, which CompactLists closes once the
 * frame's index-based passes are over.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/core/ObjectBuilder.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

namespace engine {

// _routines and _tweens are handed _time and _random, so those must stay declared before them in
// the class. Layers not named below, such as 3, keep an empty name.
World::World(WorldOptions options)
    : _types(options.types ? std::move(options.types) : std::make_shared<TypeRegistry>()),
      _resources(std::move(options.resources)),
      _random(options.seed),
      _routines(_time),
      _tweens(_time, _random),
      _screenSize(options.screenSize),
      _layerNames(32) {
  _layerNames[0] = "Default";
  _layerNames[1] = "TransparentFX";
  _layerNames[2] = "Ignore Raycast";
  _layerNames[4] = "Water";
  _layerNames[5] = "UI";
}

void World::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) _layerNames[static_cast<std::size_t>(layer)] = std::move(name);
}

// The lowest matching layer wins. An empty name is refused, as it would otherwise match the first
// unnamed layer.
int World::LayerFromName(std::string_view name) const {
  for (std::size_t i = 0; i < _layerNames.size(); ++i)
    if (!name.empty() && _layerNames[i] == name) return static_cast<int>(i);
  return -1;
}

const std::string& World::LayerName(int layer) const {
  static const std::string kNone;
  return layer >= 0 && layer < 32 ? _layerNames[static_cast<std::size_t>(layer)] : kNone;
}

// With the constructor's names, Water (4) and UI (5) give 16 | 32 = 48.
int World::LayerMask(std::initializer_list<std::string_view> names) const {
  int mask = 0;
  for (std::string_view name : names)
    if (const int layer = LayerFromName(name); layer >= 0) mask |= 1 << layer;
  return mask;
}

// The roots are copied because DestroyNow takes each one out of _roots during the loop.
World::~World() {
  _tornDown = true;
  const std::vector<Transform*> roots = _roots;
  for (Transform* root : roots)
    if (root->IsAlive()) DestroyNow(root->GetGameObject());
  FlushDestroyed();
  // Systems go last: components may still talk to them while they are destroyed.
  _systems.clear();
}

// --- creation ---

GameObject& World::NewObject(std::string name, Transform* parent) {
  std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
  GameObject& object = *owned;
  NoteStructureChange();
  object._instanceId = ++_nextInstanceId;
  object._slot = _objects.size();
  _objects.push_back(std::move(owned));

  // The Transform does not go through Attach: it counts as awoken from the start and stays out of
  // _dispatch and the hook lists, which is why Release skips Unlist for it.
  auto transform = std::make_unique<Transform>();
  transform->_gameObject = &object;
  transform->_instanceId = ++_nextInstanceId;
  transform->_awoken = true;
  Transform& placed = *transform;
  object._components.push_back(std::move(transform));

  if (parent) {
    placed._parent = parent;
    parent->_children.push_back(&placed);
    object._activeInHierarchy = parent->GetGameObject()._activeInHierarchy;
  } else {
    _roots.push_back(&placed);
  }
  return object;
}

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  return NewObject(std::move(name), parent);
}

// Awake and OnEnable run here if the object is active and no build is running. Otherwise _awoken
// stays false, and DeliverActivation or OnActiveChanged delivers them later.
void World::Attach(GameObject& object, std::unique_ptr<Component> owned) {
  Component& component = *owned;
  NoteStructureChange();
  component._gameObject = &object;
  component._instanceId = ++_nextInstanceId;
  component._dispatchIndex = _dispatch.size();
  _dispatch.push_back(&component);
  component._hooks = component.FrameHooks();
  // Bit n of the mask stands for list n: a mask of 6 (binary 110) means Update and LateUpdate
  // without FixedUpdate. The stored index lets Unlist clear the entry without a search.
  for (std::size_t hook = 0; hook < 3; ++hook) {
    if ((component._hooks & (1u << hook)) == 0) continue;
    component._hookIndex[hook] = _hookLists[hook].size();
    _hookLists[hook].push_back(&component);
  }
  object._components.push_back(std::move(owned));
  if (_buildDepth > 0 || !object._activeInHierarchy) return;
  component._awoken = true;
  component.Awake();
  if (object._activeInHierarchy && component._enabled && !component._destroyQueued)
    EnableComponent(component);
}

// The flag goes up before OnEnable, so a nested call from the hook returns at once. A component
// switched off and on before its Start is queued twice; RunPendingStarts skips the second entry.
void World::EnableComponent(Component& component) {
  if (component._enableDelivered) return;
  NoteStructureChange();
  component._enableDelivered = true;
  component.OnEnable();
  if (!component._started) _pendingStart.emplace_back(&component);
}

void World::DisableComponent(Component& component) {
  if (!component._enableDelivered) return;
  NoteStructureChange();
  component._enableDelivered = false;
  component.OnDisable();
}

// Lists parents before children. Cutting the branch at an inactive object loses nothing, as no
// object below it can be active.
void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out, bool includeInactive) const {
  if (!includeInactive && !root._activeInHierarchy) return;
  out.push_back(&root);
  for (Transform* child : root.GetTransform()._children)
    CollectSubtree(child->GetGameObject(), out, includeInactive);
}

// The objects are collected before the first hook runs, so children made by a hook are not
// visited. The active flag is read again for each component, because a hook may switch the object
// off halfway.
void World::DeliverActivation(GameObject& root) {
  std::vector<GameObject*> objects;
  CollectSubtree(root, objects, false);
  for (GameObject* object : objects) {
    // Index loop: a creation step may add components to its own object.
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      if (!object->_activeInHierarchy) break;
      Component& component = *object->_components[i];
      if (!component._awoken) {
        component._awoken = true;
        component.Awake();
      }
      if (object->_activeInHierarchy && component._enabled && !component._destroyQueued)
        EnableComponent(component);
    }
  }
}

void World::DeliverDeactivation(GameObject& object) {
  for (std::size_t i = 0; i < object._components.size(); ++i) {
    Component& component = *object._components[i];
    DisableComponent(component);
    _routines.StopAll(component);
  }
}

// Stops where the state does not change, since the objects below then keep theirs too. Example:
// activating a parent whose child has _activeSelf false leaves the child at false, so its branch
// is skipped.
void World::RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& changed) {
  const bool active = object._activeSelf && parentActive;
  if (active == object._activeInHierarchy) return;
  object._activeInHierarchy = active;
  changed.push_back(&object);
  for (Transform* child : object.GetTransform()._children)
    RefreshActive(child->GetGameObject(), active, changed);
}

// RefreshActive settles the flags of the whole branch before a hook runs, so hooks see the final
// state of their relatives. During a build, just the flags change.
void World::OnActiveChanged(GameObject& object) {
  NoteStructureChange();
  const Transform* parent = object.GetTransform()._parent;
  std::vector<GameObject*> changed;
  RefreshActive(object, parent ? parent->GetGameObject()._activeInHierarchy : true, changed);
  if (_buildDepth > 0) return;
  for (GameObject* each : changed) {
    if (each->_activeInHierarchy) {
      for (std::size_t i = 0; i < each->_components.size() && each->_activeInHierarchy; ++i) {
        Component& component = *each->_components[i];
        if (!component._awoken) {
          component._awoken = true;
          component.Awake();
        }
        if (each->_activeInHierarchy && component._enabled && !component._destroyQueued)
          EnableComponent(component);
      }
    } else {
      DeliverDeactivation(*each);
    }
  }
}

// --- copies and templates ---

GameObject* World::Place(GameObject* copy, Transform* parent, const glm::vec3* position,
                         const glm::quat* rotation) {
  // The callers raised _buildDepth, and both ways out of here must lower it; a missed decrement
  // would hold back later creation hooks for good.
  if (!copy) {
    --_buildDepth;
    return nullptr;
  }
  Transform& transform = copy->GetTransform();
  // Parent first, then the pose, then the hooks, so Awake finds the copy in its final place.
  if (parent) transform.SetParent(parent, false);
  if (position) transform.SetPosition(*position);
  if (rotation) transform.SetRotation(*rotation);
  --_buildDepth;
  if (_buildDepth == 0) DeliverActivation(*copy);
  return copy;
}

GameObject* World::Instantiate(const Prefab& prefab, Transform* parent) {
  ++_buildDepth;
  return Place(ObjectBuilder(*this).BuildPrefab(prefab), parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const Prefab& prefab, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  ++_buildDepth;
  return Place(ObjectBuilder(*this).BuildPrefab(prefab), parent, &position, &rotation);
}

GameObject* World::Instantiate(const GameObject& original, Transform* parent) {
  ++_buildDepth;
  GameObject* copy = ObjectBuilder(*this).Copy(original);
  if (copy && !parent) {
    // Without a parent the copy stands where the original stands in the world.
    copy->GetTransform().SetPositionAndRotation(original.GetTransform().Position(),
                                                original.GetTransform().Rotation());
  }
  return Place(copy, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
  ++_buildDepth;
  return Place(ObjectBuilder(*this).Copy(original), parent, &position, &rotation);
}

// Hooks wait until the roots are built, so an Awake in the first root can already find objects of
// the last. What was built is activated even when BuildScene reports failure; the caller learns
// that from the result.
bool World::LoadScene(const SceneAsset& scene) {
  const std::vector<Transform*> roots = _roots;
  for (Transform* root : roots)
    if (root->IsAlive() && !root->GetGameObject()._dontDestroyOnLoad) DestroyNow(root->GetGameObject());
  FlushDestroyed();
  ++_buildDepth;
  std::vector<GameObject*> built;
  const bool ok = ObjectBuilder(*this).BuildScene(scene, built);
  --_buildDepth;
  for (GameObject* root : built) DeliverActivation(*root);
  return ok;
}

// The mark goes on the topmost ancestor, because LoadScene looks at roots alone.
void World::DontDestroyOnLoad(GameObject& object) {
  object.GetTransform().Root().GetGameObject()._dontDestroyOnLoad = true;
}

// --- destruction ---

void World::Destroy(GameObject& object) {
  if (!object.IsAlive() || object._destroyQueued) return;
  NoteStructureChange();
  object._destroyQueued = true;
  _destroyQueue.emplace_back(&object);
}

void World::Destroy(Component& component) {
  if (dynamic_cast<Transform*>(&component)) {
    LogError("a Transform cannot be destroyed on its own; destroy its object '" +
             component.GetGameObject().Name() + "' instead");
    return;
  }
  if (!component.IsAlive() || component._destroyQueued) return;
  NoteStructureChange();
  component._destroyQueued = true;
  _destroyQueue.emplace_back(&component);
}

void World::DestroyImmediate(GameObject& object) {
  if (object.IsAlive()) DestroyNow(object);
}

// Loops because OnDisable and OnDestroy may queue more. The batch is moved out first, so such
// additions cannot disturb the loop over it.
void World::FlushDestroyed() {
  while (!_destroyQueue.empty()) {
    std::vector<Ref<Object>> batch = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (const Ref<Object>& entry : batch) {
      Object* target = entry.Get();
      if (!target) continue;
      if (auto* object = dynamic_cast<GameObject*>(target)) {
        DestroyNow(*object);
      } else {
        DestroyComponentNow(*static_cast<Component*>(target));
      }
    }
  }
}

// Goes through the subtree in stages: OnDisable for the active objects, then OnDestroy, then
// unlinking and freeing. The hooks come before the freeing, so they can still reach their
// relatives.
void World::DestroyNow(GameObject& root) {
  NoteStructureChange();
  std::vector<GameObject*> subtree;
  CollectSubtree(root, subtree, true);
  for (GameObject* object : subtree)
    if (object->_activeInHierarchy) DeliverDeactivation(*object);
  for (GameObject* object : subtree) {
    object->_activeInHierarchy = false;
    for (std::size_t i = 0; i < object->_components.size(); ++i) {
      Component& component = *object->_components[i];
      if (component._awoken && component.IsAlive()) component.OnDestroy();
    }
  }
  Transform& transform = root.GetTransform();
  if (transform._parent) {
    auto& siblings = transform._parent->_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), &transform), siblings.end());
    transform._parent = nullptr;
    transform.MarkChanged();
  } else {
    RemoveRoot(transform);
  }
  // Collect again: an OnDestroy may have added children, and they go with their parent.
  subtree.clear();
  CollectSubtree(root, subtree, true);
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) Release(**it);
}

// Lowers the liveness flags before the memory goes. The slot is set to null and not erased,
// because erasing would shift the objects behind it and make their _slot wrong.
void World::Release(GameObject& object) {
  for (auto& component : object._components) {
    component->_liveness->alive = false;
    _routines.StopAll(*component);
    if (component.get() != &object.GetTransform()) Unlist(*component);
  }
  object._liveness->alive = false;
  object.GetTransform()._children.clear();
  _objects[object._slot].reset();
  _compactPending = true;
}

void World::DestroyComponentNow(Component& component) {
  NoteStructureChange();
  GameObject& object = component.GetGameObject();
  DisableComponent(component);
  if (component._awoken) component.OnDestroy();
  component._liveness->alive = false;
  _routines.StopAll(component);
  Unlist(component);
  auto& list = object._components;
  list.erase(
      std::remove_if(list.begin(), list.end(), [&](const auto& owned) { return owned.get() == &component; }),
      list.end());
}

void World::RemoveRoot(Transform& transform) {
  _roots.erase(std::remove(_roots.begin(), _roots.end(), &transform), _roots.end());
}

// Writes null and does not erase: a Dispatch further up the call stack may be walking this list,
// and the stored indexes of the other components must stay right.
void World::Unlist(Component& component) {
  _dispatch[component._dispatchIndex] = nullptr;
  for (std::size_t hook = 0; hook < 3; ++hook)
    if (component._hooks & (1u << hook)) _hookLists[hook][component._hookIndex[hook]] = nullptr;
  _compactPending = true;
}

void World::CompactLists() {
  // Only destruction leaves holes; a frame that destroyed nothing has nothing to compact.
  if (!_compactPending) return;
  _compactPending = false;
  // Erasing keeps the order, so components still run as created, and the indexes are rewritten.
  // Example: A, null, C becomes A, C, and C's index drops from 2 to 1.
  std::erase_if(_objects, [](const auto& object) { return !object; });
  for (std::size_t i = 0; i < _objects.size(); ++i) _objects[i]->_slot = i;
  std::erase(_dispatch, nullptr);
  for (std::size_t i = 0; i < _dispatch.size(); ++i) _dispatch[i]->_dispatchIndex = i;
  for (std::size_t hook = 0; hook < 3; ++hook) {
    std::vector<Component*>& list = _hookLists[hook];
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->_hookIndex[hook] = i;
  }
}

// --- queries ---

std::vector<GameObject*> World::AllObjects(bool includeInactive) const {
  std::vector<GameObject*> objects;
  for (Transform* root : _roots) CollectSubtree(root->GetGameObject(), objects, includeInactive);
  return objects;
}

GameObject* World::Find(std::string_view name) const {
  for (GameObject* object : AllObjects(false))
    if (object->Name() == name) return object;
  return nullptr;
}

std::vector<GameObject*> World::FindGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (GameObject* object : AllObjects(false))
    if (object->CompareTag(tag)) found.push_back(object);
  return found;
}

// --- the frame ---

void World::RunPendingStarts() {
  while (!_pendingStart.empty()) {
    std::vector<Ref<Component>> batch = std::move(_pendingStart);
    _pendingStart.clear();
    for (const Ref<Component>& entry : batch) {
      Component* component = entry.Get();
      // A component that is switched off now is dropped from the queue. Its _started stays false,
      // so EnableComponent queues it again when it is next enabled.
      if (!component || component->_started || !component->IsActiveAndEnabled()) continue;
      component->_started = true;
      component->Start();
    }
  }
}

// Walks by index, because a hook may add to the list and move its storage, which would break
// iterators. Null entries are components destroyed since the last compaction.
template <class Hook>
void World::Dispatch(std::vector<Component*>& list, Hook hook) {
  // Components added during the pass wait for the next one (and for their Start).
  const std::size_t count = list.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = list[i];
    if (!component || !component->_started || !component->_enabled) continue;
    if (!component->_gameObject->_activeInHierarchy) continue;
    hook(*component);
  }
}

void World::EndPhase() {
  FlushDestroyed();
}

void World::Step(float realDelta) {
  // A quit request alone does not stop a step; Run checks for it between frames.
  if (_tornDown || _quitting) return;
  realDelta = std::max(0.0f, realDelta);
  ++_time._frameCount;
  if (_paused) {
    // In the background only the systems run (input, to hear of the resume; saving; the network), so no
    // game code runs and no game time passes, as on a phone where the app is suspended. The time away
    // reaches the first frame after the resume as part of its unscaled delta.
    _pausedRealTime += realDelta;
    for (auto& system : _systems) system->BeginFrame(*this);
    EndPhase();
    if (_paused) {
      for (auto& system : _systems) system->EndFrame(*this);
      EndPhase();
      CompactLists();
      return;
    }
    // A system's BeginFrame has just lifted the pause, so this step goes on as a normal frame. Its
    // realDelta is already in _pausedRealTime; passing 0 avoids counting it twice.
    AdvanceTime(0.0f);
  } else {
    // After a resume from outside the frame (SetPaused between steps) the time away arrives here.
    AdvanceTime(realDelta);
    for (auto& system : _systems) system->BeginFrame(*this);
    EndPhase();
  }

  RunPendingStarts();
  const double fixedStep = _time._fixedDeltaTime;
  _time._fixedAccumulator += _time._deltaTime;
  // Runs the fixed steps that fit and carries the rest over: a step of 0.02 and a delta of 0.05
  // give two runs and leave 0.01. The 1e-7 admits a step that rounding left just short. A step of
  // 0 would never end the loop.
  while (fixedStep > 0.0 && _time._fixedAccumulator + 1e-7 >= fixedStep) {
    _time._fixedAccumulator -= fixedStep;
    _time._fixedTime += fixedStep;
    _time._inFixedStep = true;
    Dispatch(_hookLists[0], [](Component& component) { component.FixedUpdate(); });
    for (auto& system : _systems) system->FixedStep(*this, _time._fixedDeltaTime);
    _time._inFixedStep = false;
    EndPhase();
    // Components made in this fixed step get their Start in time for the next one.
    RunPendingStarts();
  }

  RunPendingStarts();
  Dispatch(_hookLists[1], [](Component& component) { component.Update(); });
  EndPhase();

  _routines.Run();
  EndPhase();

  _tweens.Run();
  EndPhase();

  Dispatch(_hookLists[2], [](Component& component) { component.LateUpdate(); });
  EndPhase();

  for (auto& system : _systems) system->Render(*this);
  EndPhase();
  for (auto& system : _systems) system->EndFrame(*this);
  EndPhase();
  CompactLists();
}

// Game time takes the clamped, scaled delta. Example: realDelta 0.5 after 3 seconds away, with a
// maximum of 0.1 and a scale of 2, gives 3.5 unscaled and 0.2 game seconds.
void World::AdvanceTime(float realDelta) {
  // The real time stepped in the background reaches unscaled time only: game time does not pass away.
  const auto away = static_cast<float>(_pausedRealTime);
  _pausedRealTime = 0.0;
  _time._unscaledDeltaTime = realDelta + away;
  _time._unscaledTime += realDelta + away;
  _time._deltaTime = std::min(realDelta, _time._maximumDeltaTime) * _time._timeScale;
  _time._gameTime += _time._deltaTime;
}

void World::Run(int frames, float delta) {
  for (int i = 0; i < frames && !_quitRequested && !_quitting; ++i) Step(delta);
}

// The count is fixed before the loop, so components that a hook creates miss this call. Components
// hear of the change before the systems do.
void World::SetPaused(bool paused) {
  if (_paused == paused) return;
  _paused = paused;
  const std::size_t count = _dispatch.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _dispatch[i];
    if (component && component->_awoken && component->_gameObject->_activeInHierarchy)
      component->OnApplicationPause(paused);
  }
  for (auto& system : _systems) system->OnPause(*this, paused);
  FlushDestroyed();
}

// Components and systems are told while the objects still exist. Roots kept across scene loads are
// destroyed too, and once _quitting is set, further steps return at once.
void World::Quit() {
  if (_quitting) return;
  const std::size_t count = _dispatch.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = _dispatch[i];
    if (component && component->_awoken && component->_gameObject->_activeInHierarchy)
      component->OnApplicationQuit();
  }
  _quitting = true;
  for (auto& system : _systems) system->OnQuit(*this);
  const std::vector<Transform*> roots = _roots;
  for (Transform* root : roots)
    if (root->IsAlive()) DestroyNow(root->GetGameObject());
  FlushDestroyed();
  CompactLists();
}

}  // namespace engine
