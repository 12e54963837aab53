#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Resources.h"
#include "services/JsonRecord.h"

namespace Brenvik::Toolvane {

// Typed loaders over the packaged resources, addressed by path without extension ("Maps/Map0").
// Missing assets are ordinary answers (nothing, an empty map, a shorter array), never errors. What was
// loaded is logged only when the configuration's resource-loading log flag is set.
//
// Static by design: bind it to the running world's resource store first (the services bootstrap does
// it). It keeps a weak reference, so a store that is gone reads as empty.
class AResourcesManager {
 public:
  static void Bind(const std::shared_ptr<engine::Resources>& resources) { _resources = resources; }
  static std::shared_ptr<engine::Resources> BoundResources() { return _resources.lock(); }

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    const auto resources = _resources.lock();
    return resources ? resources->Load<T>(path) : nullptr;
  }

  // Every asset of type T under the folder `path`, by asset name; a later one of the same name wins.
  template <class T>
  static std::map<std::string, std::shared_ptr<T>> LoadDictionary(std::string_view path) {
    std::map<std::string, std::shared_ptr<T>> assets;
    if (const auto resources = _resources.lock())
      for (auto& [name, asset] : resources->LoadAll<T>(path)) assets[name] = std::move(asset);
    LogCount(path, assets.size(), TypeName<T>());
    return assets;
  }

  // path + startIndex, path + (startIndex + 1), ... up to the first number that has no asset.
  template <class T>
  static std::vector<std::shared_ptr<T>> LoadIterator(std::string_view path, int startIndex = 0) {
    std::vector<std::shared_ptr<T>> assets;
    for (int i = startIndex;; ++i) {
      auto asset = Load<T>(std::string(path) + std::to_string(i));
      if (!asset) break;
      assets.push_back(std::move(asset));
    }
    LogCount(path, assets.size(), TypeName<T>());
    return assets;
  }

  // The JSON text asset at `file` read into a T; the default T when the file is missing or malformed.
  template <class T>
  static T LoadJson(std::string_view file) {
    T value{};
    const auto asset = Load<engine::JsonAsset>(file);
    if (!asset) {
      DebugLog("[JSON]: " + std::string(file) + " not found !");
      return value;
    }
    if (asset->json) JsonRecord::FromJson(*asset->json, value, file);
    return value;
  }

  static void DebugLog(std::string_view message);
  static void DebugCheckNbResources(std::string_view /*path*/, int /*nb*/) {}
  static void UnloadUnusedAssets();

 private:
  template <class T>
  static std::string_view TypeName() {
    if constexpr (requires { T::kAssetTypeName; }) {
      return T::kAssetTypeName;
    } else {
      return "asset";
    }
  }
  static void LogCount(std::string_view path, std::size_t count, std::string_view typeName);

  static inline std::weak_ptr<engine::Resources> _resources;
};

}  // namespace Brenvik::Toolvane
