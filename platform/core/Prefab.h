#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A template: scene objects described as data (a root object with components, designer values and
// children; see docs/architecture.md for the format). Instantiating it builds live objects.
struct Prefab {
  static constexpr std::string_view kAssetTypeName = "Prefab";
  std::string path;  // resource path, for error lines
  std::string name;
  nlohmann::ordered_json root;
};

// A scene file: the same object format, with several root objects.
struct SceneAsset {
  static constexpr std::string_view kAssetTypeName = "Scene";
  std::string path;
  std::string name;
  nlohmann::ordered_json root;
};

}  // namespace engine
