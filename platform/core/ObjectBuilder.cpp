/*
 * Turns JSON trees into live scene objects and back, for scenes, prefabs and copies. Building runs
 * in two passes: BuildNode creates objects and components recursively, recording ids in _ids and
 * queuing component fields in _pending; ApplyFields then reads those fields, when the ids are
 * known. A template node is built by a nested builder first and then adjusted. Copy joins both
 * directions, serializing a tree and building it again, with _externals carrying the references
 * that leave the tree. Fail logs a problem and clears _ok, and the build goes on where it can.
 */
#include "platform/core/ObjectBuilder.h"

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// Nested templates deeper than this are taken for a template that includes itself.
constexpr int kMaxTemplateDepth = 16;

// Resolves references while fields are read: a "ref" id through the builder's id map, an
// "external" index through the list of outside objects. An unknown id, an index past the end or
// any other shape gives nullptr. The map and the list are held by reference, so both must outlive
// the codec.
class BuildRefCodec final : public RefCodec {
 public:
  BuildRefCodec(const std::map<std::string, Object*>& ids, const std::vector<Ref<Object>>& externals,
                Resources* resources)
      : _ids(ids), _externals(externals), _resources(resources) {}

  Json EncodeRef(const Object*) const override { return Json(); }
  Object* DecodeRef(const Json& value) const override {
    if (!value.is_object()) return nullptr;
    if (auto ref = value.find("ref"); ref != value.end() && ref->is_string()) {
      auto it = _ids.find(ref->get<std::string>());
      return it == _ids.end() ? nullptr : it->second;
    }
    if (auto external = value.find("external"); external != value.end() && external->is_number_unsigned()) {
      const auto index = external->get<std::size_t>();
      return index < _externals.size() ? _externals[index].Get() : nullptr;
    }
    return nullptr;
  }
  Resources* GetResources() const override { return _resources; }

 private:
  const std::map<std::string, Object*>& _ids;
  const std::vector<Ref<Object>>& _externals;
  Resources* _resources;
};

class SerializeRefCodec final : public RefCodec {
 public:
  SerializeRefCodec(const std::map<const Object*, std::string>& ids, std::vector<Ref<Object>>& externals,
                    Resources* resources)
      : _ids(ids), _externals(externals), _resources(resources) {}

  Json EncodeRef(const Object* target) const override {
    if (!target) return Json();
    if (auto it = _ids.find(target); it != _ids.end()) return Json{{"ref", it->second}};
    // Each outside reference gets its own entry, even for a repeated target; starting from an
    // empty list, the first is written with index 0 and the second with index 1.
    _externals.emplace_back(const_cast<Object*>(target));
    return Json{{"external", _externals.size() - 1}};
  }
  Object* DecodeRef(const Json&) const override { return nullptr; }
  Resources* GetResources() const override { return _resources; }

 private:
  const std::map<const Object*, std::string>& _ids;
  std::vector<Ref<Object>>& _externals;
  Resources* _resources;
};

// "#<n>". Built by appending: GCC 12 reports `"#" + std::string&&` as an overlapping copy at -O2 and
// above (a false -Wrestrict, GCC bug 105651).
std::string LocalId(std::size_t number) {
  std::string id(1, '#');
  id += std::to_string(number);
  return id;
}

// Ids come from the size of the map, which only grows, so they are unique but can have gaps. For a
// root with a Transform and one more component, the object and its Transform share "#0", the map
// then holds two entries, the component gets "#2" and the first child "#3".
void AssignIds(const GameObject& object, std::map<const Object*, std::string>& ids) {
  const std::string own = LocalId(ids.size());
  ids[&object] = own;
  // The transform is written as part of its object, so a reference to it names the object; reading
  // back turns the object into the transform the field asks for.
  for (const auto& component : object.Components())
    ids[component.get()] = dynamic_cast<const Transform*>(component.get()) ? own : LocalId(ids.size());
  for (const Transform* child : object.GetTransform().Children()) AssignIds(child->GetGameObject(), ids);
}

// Writes the object and its descendants. `ids` must already cover the whole tree, as ids.at throws
// on a missing entry.
Json SerializeObject(const GameObject& object, const std::map<const Object*, std::string>& ids,
                     const RefCodec& codec) {
  const Transform& t = object.GetTransform();
  Json node = Json::object();
  node["id"] = ids.at(&object);
  node["name"] = object.Name();
  node["tag"] = object.Tag();
  node["layer"] = object.Layer();
  node["active"] = object.ActiveSelf();
  node["position"] = {t.LocalPosition().x, t.LocalPosition().y, t.LocalPosition().z};
  // The order is x, y, z, w, unlike glm's usual quaternion constructor, which takes w first.
  node["rotation"] = {t.LocalRotation().x, t.LocalRotation().y, t.LocalRotation().z, t.LocalRotation().w};
  node["scale"] = {t.LocalScale().x, t.LocalScale().y, t.LocalScale().z};
  Json components = Json::array();
  for (const auto& component : object.Components()) {
    if (dynamic_cast<const Transform*>(component.get())) continue;
    Json fields = Json::object();
    FieldVisitor visitor(FieldVisitor::Mode::Write, fields, &codec, object.Name());
    component->VisitFields(visitor);
    components.push_back(Json{{"type", std::string(component->TypeName())},
                              {"id", ids.at(component.get())},
                              {"enabled", component->IsEnabled()},
                              {"fields", std::move(fields)}});
  }
  node["components"] = std::move(components);
  Json children = Json::array();
  for (const Transform* child : t.Children())
    children.push_back(SerializeObject(child->GetGameObject(), ids, codec));
  node["children"] = std::move(children);
  return node;
}

}  // namespace

Json ObjectBuilder::Serialize(const GameObject& root, std::vector<Ref<Object>>& externals) {
  std::map<const Object*, std::string> ids;
  // All ids are assigned before anything is written; otherwise a reference to a later object in
  // the tree would be taken for an external one.
  AssignIds(root, ids);
  SerializeRefCodec codec(ids, externals, root.GetWorld().GetResources());
  return SerializeObject(root, ids, codec);
}

void ObjectBuilder::Fail(const std::string& path, const std::string& message) {
  _ok = false;
  LogError(_origin + ": object '" + path + "': " + message);
}

// A missing id is accepted, since only a target of references needs one. On a duplicate, emplace
// leaves the first holder in place and the later one is reported.
void ObjectBuilder::Remember(const Json& node, Object& target, const std::string& path) {
  auto id = node.find("id");
  if (id == node.end()) return;
  if (!id->is_string()) return Fail(path, "\"id\" must be a string");
  if (!_ids.emplace(id->get<std::string>(), &target).second)
    Fail(path, "id '" + id->get<std::string>() + "' is used twice");
}

// Serves new objects and template instances alike, so a missing name, tag, layer or active key
// leaves the current value.
void ObjectBuilder::ApplyObjectSettings(GameObject& object, const Json& node, const std::string& path) {
  Transform& t = object.GetTransform();
  FieldVisitor pose(FieldVisitor::Mode::Read, const_cast<Json&>(node), nullptr,
                    _origin + ": object '" + path + "'");
  glm::vec3 position = t.LocalPosition();
  glm::quat rotation = t.LocalRotation();
  glm::vec3 scale = t.LocalScale();
  pose("position", position)("rotation", rotation)("scale", scale);
  t.SetLocalPosition(position);
  t.SetLocalRotation(rotation);
  t.SetLocalScale(scale);
  if (auto name = node.find("name"); name != node.end() && name->is_string())
    object.SetName(name->get<std::string>());
  if (auto tag = node.find("tag"); tag != node.end() && tag->is_string())
    object.SetTag(tag->get<std::string>());
  if (auto layer = node.find("layer"); layer != node.end()) {
    // The fit check comes before get<int>, which would silently narrow a larger number. The 0..31
    // range is left to SetLayer, which logs an error and keeps the old layer.
    if (layer->is_number_integer() && detail::NumberFits<int>(*layer)) {
      object.SetLayer(layer->get<int>());
    } else if (layer->is_string() && _world.LayerFromName(layer->get<std::string>()) >= 0) {
      object.SetLayer(_world.LayerFromName(layer->get<std::string>()));
    } else {
      Fail(path, "unknown layer " + layer->dump());
    }
  }
  if (auto active = node.find("active"); active != node.end() && active->is_boolean())
    object.SetActive(active->get<bool>());
}

void ObjectBuilder::BuildComponents(GameObject& object, const Json& node, const std::string& path) {
  auto components = node.find("components");
  if (components == node.end()) return;
  if (!components->is_array()) return Fail(path, "\"components\" must be an array");
  for (const Json& entry : *components) {
    auto type = entry.find("type");
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
      Fail(path, "a component needs a \"type\"");
      continue;
    }
    std::unique_ptr<Component> component = _world.Types().Create(type->get<std::string>());
    if (!component) {
      Fail(path, "unknown component type '" + type->get<std::string>() + "'");
      continue;
    }
    // Set ahead of AddComponent, so the flag is in place when the world attaches the component.
    if (auto enabled = entry.find("enabled"); enabled != entry.end() && enabled->is_boolean())
      component->_enabled = enabled->get<bool>();
    Component& added = object.AddComponent(std::move(component));
    Remember(entry, added, path + ":" + type->get<std::string>());
    if (auto fields = entry.find("fields"); fields != entry.end()) {
      if (fields->is_object()) {
        // Queued as a pointer into `node`, so that JSON must stay alive and unchanged until
        // ApplyFields has run. Reading the fields now would miss the ids of nodes not yet built.
        _pending.push_back(
            {&added, &*fields, _origin + ": object '" + path + "' " + type->get<std::string>()});
      } else {
        Fail(path, "\"fields\" of " + type->get<std::string>() + " must be an object");
      }
    }
  }
}

GameObject* ObjectBuilder::BuildTemplateNode(const Json& node, Transform* parent, const std::string& path) {
  const Json& reference = node["template"];
  Resources* resources = _world.GetResources();
  std::shared_ptr<Prefab> prefab =
      reference.is_string() && resources ? resources->Load<Prefab>(reference.get<std::string>()) : nullptr;
  if (!prefab) {
    Fail(path, "template " + reference.dump() + " not found");
    return nullptr;
  }
  // Stops endless recursion: each nested builder runs one level deeper, and at depth 16 a further
  // template is refused.
  if (_templateDepth >= kMaxTemplateDepth) {
    Fail(path, "templates nest too deeply (does '" + prefab->path + "' include itself?)");
    return nullptr;
  }
  // The inner template has its own ids; only its root is named from outside.
  ObjectBuilder inner(_world);
  inner._templateDepth = _templateDepth + 1;
  // BuildPrefab applies the template's own fields before it returns, while `prefab` still holds
  // the JSON they point into.
  GameObject* instance = inner.BuildPrefab(*prefab);
  if (!instance) {
    _ok = false;
    return nullptr;
  }
  // Parented before the settings, so the local pose written next is relative to `parent`.
  if (parent) instance->GetTransform().SetParent(parent, false);
  ApplyObjectSettings(*instance, node, path);
  Remember(node, *instance, path);
  OverrideTemplateFields(*instance, node, path);
  return instance;
}

// Queues replacement fields for components on the instance's root object; it adds no components
// and does not reach the template's children.
void ObjectBuilder::OverrideTemplateFields(GameObject& instance, const Json& node, const std::string& path) {
  auto components = node.find("components");
  if (components == node.end()) return;
  if (!components->is_array()) return Fail(path, "\"components\" must be an array");
  for (const Json& entry : *components) {
    auto type = entry.find("type");
    auto fields = entry.find("fields");
    if (!entry.is_object() || type == entry.end() || !type->is_string() || fields == entry.end() ||
        !fields->is_object()) {
      Fail(path, "a template override needs a \"type\" and \"fields\"");
      continue;
    }
    Component* target = nullptr;
    for (const auto& component : instance.Components())
      if (component->TypeName() == type->get<std::string>()) target = component.get();
    if (!target) {
      Fail(path, "the template's root has no " + type->get<std::string>() + " to override");
      continue;
    }
    // Applied with the other fields of this content, after the template's own, so the overrides may
    // name objects of the surrounding content.
    _pending.push_back({target, &*fields, _origin + ": object '" + path + "' " + type->get<std::string>()});
  }
}

// Builds one node and, by recursion, its children; returns nullptr when no object could be made.
// `path` is the parent's place and is empty for a root, so a node "Arm" under "Body" is reported
// as "Body/Arm".
GameObject* ObjectBuilder::BuildNode(const Json& node, Transform* parent, const std::string& path) {
  if (!node.is_object()) {
    Fail(path, "an object must be a JSON object");
    return nullptr;
  }
  std::string name = "GameObject";
  if (auto given = node.find("name"); given != node.end()) {
    if (given->is_string()) {
      name = given->get<std::string>();
    } else {
      Fail(path.empty() ? name : path + "/" + name, "\"name\" must be a string, not " + given->dump());
    }
  }
  const std::string here = path.empty() ? name : path + "/" + name;
  if (node.contains("template")) return BuildTemplateNode(node, parent, here);
  GameObject& object = _world.NewObject(name, parent);
  ApplyObjectSettings(object, node, here);
  Remember(node, object, here);
  BuildComponents(object, node, here);
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      Fail(here, "\"children\" must be an array");
    } else {
      for (const Json& child : *children) BuildNode(child, &object.GetTransform(), here);
    }
  }
  return &object;
}

void ObjectBuilder::ApplyFields() {
  BuildRefCodec codec(_ids, _externals, _world.GetResources());
  for (const PendingFields& pending : _pending) {
    // Copied because the visitor takes a mutable Json, while the source is const content such as a
    // prefab's tree.
    Json fields = *pending.fields;
    FieldVisitor visitor(FieldVisitor::Mode::Read, fields, &codec, pending.context);
    pending.component->VisitFields(visitor);
  }
  _pending.clear();
}

// Meant for one build per builder: ids stay in _ids afterwards, so building the same content again
// with this one would report its ids as used twice.
GameObject* ObjectBuilder::BuildPrefab(const Prefab& prefab) {
  _origin = prefab.path;
  GameObject* root = BuildNode(prefab.root, nullptr, "");
  ApplyFields();
  return root;
}

bool ObjectBuilder::BuildScene(const SceneAsset& scene, std::vector<GameObject*>& roots) {
  _origin = scene.path;
  auto objects = scene.root.find("objects");
  if (!scene.root.is_object() || objects == scene.root.end() || !objects->is_array()) {
    LogError(_origin + ": a scene needs an \"objects\" array");
    return false;
  }
  // A root that fails is left out and the others are still built, so `roots` can hold objects even
  // when the result is false.
  for (const Json& node : *objects)
    if (GameObject* root = BuildNode(node, nullptr, "")) roots.push_back(root);
  ApplyFields();
  return _ok;
}

// Copies by way of JSON: references inside the tree lead to the new objects, while those that
// leave it lead to the original targets through _externals. The copy is created without a parent.
GameObject* ObjectBuilder::Copy(const GameObject& original) {
  _origin = "copy of '" + original.Name() + "'";
  // `tree` must live until ApplyFields has run, as the queued fields point into it.
  const Json tree = Serialize(original, _externals);
  GameObject* root = BuildNode(tree, nullptr, "");
  ApplyFields();
  return root;
}

}  // namespace engine
