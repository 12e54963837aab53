#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

// A text file packaged with the game (.txt, .json).
struct TextAsset {
  static constexpr std::string_view kAssetTypeName = "TextAsset";
  std::string name;
  std::string text;
};

// A text file read as JSON once. `json` is empty when the text is malformed: the asset is still kept, so
// the error is logged once however many readers ask for the file.
struct JsonAsset {
  static constexpr std::string_view kAssetTypeName = "JsonAsset";
  std::string name;
  std::optional<nlohmann::ordered_json> json;
};

// One file of the content folder, as a loader sees it.
struct AssetFile {
  std::string path;       // resource path: relative, "/"-separated, without extension ("Maps/Map0")
  std::string name;       // file stem ("Map0")
  std::string extension;  // with the dot (".prefab")
  std::filesystem::path file;
};

// The read-only store of packaged assets under the content folder, addressed by path without
// extension. Each asset type has a loader bound to file extensions; one path may hold assets of several
// types (a .wav and a .json of the same name). Loaded assets are cached and shared.
class Resources {
 public:
  explicit Resources(std::filesystem::path root);

  const std::filesystem::path& Root() const { return _root; }

  template <class T>
  using Loader = std::function<std::shared_ptr<T>(const AssetFile&)>;

  // Binds a type to the file extensions it loads from (".wav"); a later binding of a type replaces it.
  template <class T>
  void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader) {
    _loaders[std::type_index(typeid(T))] = {std::move(extensions), [loader](const AssetFile& file) {
                                              return std::static_pointer_cast<void>(loader(file));
                                            }};
  }

  // The asset of type T at `path`, or nullptr when there is none (nothing is logged: a missing asset
  // is an ordinary answer). A file that exists but fails to load logs a line naming it.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    return std::static_pointer_cast<T>(LoadErased(std::type_index(typeid(T)), path));
  }

  // Every asset of type T in `folder` and its sub-folders, with its asset name (file stem), in path
  // order.
  template <class T>
  std::vector<std::pair<std::string, std::shared_ptr<T>>> LoadAll(std::string_view folder) {
    std::vector<std::pair<std::string, std::shared_ptr<T>>> result;
    for (const AssetFile* file : FilesUnder(std::type_index(typeid(T)), folder))
      if (auto asset = Load<T>(file->path)) result.emplace_back(file->name, std::move(asset));
    return result;
  }

  bool Exists(std::string_view path) const;
  // Drops cached assets that nothing outside the cache holds any more.
  void UnloadUnused();
  // Paths from content must stay inside the content folder: no "..", no absolute paths.
  static bool IsSafePath(std::string_view path);

  // Parses a JSON file, logging "file:line:column: message" when it is malformed.
  static std::optional<nlohmann::ordered_json> ParseJsonFile(const std::filesystem::path& file);
  static std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view text, std::string_view origin);

 private:
  struct LoaderEntry {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const AssetFile&)> load;
  };

  void Index();
  std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
  const AssetFile* FindFile(const LoaderEntry& loader, std::string_view path) const;
  std::vector<const AssetFile*> FilesUnder(std::type_index type, std::string_view folder) const;

  std::filesystem::path _root;
  std::map<std::string, std::vector<AssetFile>, std::less<>> _files;
  std::map<std::type_index, LoaderEntry> _loaders;
  std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> _cache;
};

}  // namespace engine
