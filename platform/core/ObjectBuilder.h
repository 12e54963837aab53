#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/core/Fields.h"

namespace engine {

class World;
struct Prefab;
struct SceneAsset;

// Builds live objects from the content object format and writes live objects in it. Copies of live
// objects go through the same format, so a copy and a template instance are built by the same code.
// Creation steps are not run here: the world delivers them once the whole tree exists.
class ObjectBuilder {
 public:
  explicit ObjectBuilder(World& world) : _world(world) {}

  GameObject* BuildPrefab(const Prefab& prefab);
  bool BuildScene(const SceneAsset& scene, std::vector<GameObject*>& roots);
  GameObject* Copy(const GameObject& original);

  // The object tree in content form; references into the tree become local ids, references out of
  // it are listed in `externals` and written as their index there.
  static Json Serialize(const GameObject& root, std::vector<Ref<Object>>& externals);

 private:
  struct PendingFields {
    Component* component;
    const Json* fields;
    std::string context;
  };

  GameObject* BuildNode(const Json& node, Transform* parent, const std::string& path);
  GameObject* BuildTemplateNode(const Json& node, Transform* parent, const std::string& path);
  void ApplyObjectSettings(GameObject& object, const Json& node, const std::string& path);
  // "components" beside "template": field values for components of the instance's root.
  void OverrideTemplateFields(GameObject& instance, const Json& node, const std::string& path);
  void BuildComponents(GameObject& object, const Json& node, const std::string& path);
  void Remember(const Json& node, Object& target, const std::string& path);
  void ApplyFields();
  void Fail(const std::string& path, const std::string& message);

  World& _world;
  std::string _origin;  // the content file, for error lines
  std::map<std::string, Object*> _ids;
  std::vector<Ref<Object>> _externals;
  std::vector<PendingFields> _pending;
  int _templateDepth = 0;
  bool _ok = true;
};

}  // namespace engine
