#pragma once

#include <memory>
#include <string>

#include "platform/core/Resources.h"

namespace engine {

// A designer field naming a packaged asset by its resource path ("Effects/Poof"). Content gives the
// path; loading resolves it through the resource store, and copies share the loaded asset.
template <class T>
class AssetRef {
 public:
  AssetRef() = default;
  explicit AssetRef(std::string path) : _path(std::move(path)) {}
  AssetRef(std::string path, std::shared_ptr<T> asset) : _path(std::move(path)), _asset(std::move(asset)) {}

  const std::string& Path() const { return _path; }
  T* Get() const { return _asset.get(); }
  const std::shared_ptr<T>& Shared() const { return _asset; }
  explicit operator bool() const { return static_cast<bool>(_asset); }
  T* operator->() const { return _asset.get(); }
  T& operator*() const { return *_asset; }

  // Resolves the path; false when there is no store or no such asset.
  bool Load(Resources* resources) {
    if (!resources) return false;
    _asset = resources->Load<T>(_path);
    return static_cast<bool>(_asset);
  }

 private:
  std::string _path;
  std::shared_ptr<T> _asset;
};

}  // namespace engine
