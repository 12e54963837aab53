/*
 * Lists the content folder once at construction, then serves typed loads from that index. A load
 * checks the path, finds the type's loader, tries the cache, picks a file by extension and runs
 * the loader; only non-null results are cached. Since the index is not rebuilt, files added to the
 * folder later are not found.
 */
#include "platform/core/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/JsonParse.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"

namespace engine {
namespace {

std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Only a failed open gives nullopt; an empty file gives an empty string.
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Line and column (both from 1) of a byte offset, for error lines an editor can jump to.
std::pair<int, int> LineAndColumn(std::string_view text, std::size_t offset) {
  int line = 1;
  int column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return {line, column};
}

// A malformed file gives null rather than an asset with an empty root. Parse errors name the file
// on disk, while the asset keeps its resource path.
template <class Asset>
std::shared_ptr<Asset> LoadObjectFile(const AssetFile& file) {
  auto json = Resources::ParseJsonFile(file.file);
  if (!json) return nullptr;
  auto asset = std::make_shared<Asset>();
  asset->path = file.path;
  asset->name = file.name;
  asset->root = std::move(*json);
  return asset;
}

}  // namespace

Resources::Resources(std::filesystem::path root) : _root(std::move(root)) {
  RegisterLoader<TextAsset>({".txt", ".json"}, [](const AssetFile& file) -> std::shared_ptr<TextAsset> {
    auto text = ReadFile(file.file);
    if (!text) {
      LogError("cannot read content file " + file.file.string());
      return nullptr;
    }
    return std::make_shared<TextAsset>(TextAsset{file.name, std::move(*text)});
  });
  RegisterLoader<JsonAsset>({".txt", ".json"}, [](const AssetFile& file) -> std::shared_ptr<JsonAsset> {
    auto text = ReadFile(file.file);
    if (!text) {
      LogError("cannot read content file " + file.file.string());
      return nullptr;
    }
    return std::make_shared<JsonAsset>(JsonAsset{file.name, ParseJsonText(*text, file.path)});
  });
  RegisterLoader<Prefab>({".prefab"}, LoadObjectFile<Prefab>);
  RegisterLoader<SceneAsset>({".scene"}, LoadObjectFile<SceneAsset>);
  Index();
}

void Resources::Index() {
  std::error_code error;
  if (!std::filesystem::is_directory(_root, error)) {
    LogError("content folder " + _root.string() + " is missing: no assets can be loaded");
    return;
  }
  // The error_code overloads report listing failures without throwing; files indexed before a
  // failure stay available.
  for (auto it = std::filesystem::recursive_directory_iterator(_root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    if (!it->is_regular_file()) continue;
    const std::filesystem::path relative = std::filesystem::relative(it->path(), _root);
    std::filesystem::path logical = relative;
    // Only the last extension goes: "Maps/Map0.prefab" becomes "Maps/Map0", but "a.b.json" becomes
    // "a.b".
    logical.replace_extension();
    AssetFile file{logical.generic_string(), relative.stem().string(), relative.extension().string(),
                   it->path()};
    // Files differing only in extension share one entry. The key is copied into the map before
    // push_back moves the file's strings out.
    _files[file.path].push_back(std::move(file));
  }
  if (error) LogError("cannot list content folder " + _root.string() + ": " + error.message());
}

// Compares whole segments, so "a/../b" is refused but "a..b" passes. An empty path is refused too.
bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    const std::size_t end = std::min(path.find('/', start), path.size());
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

// True for any indexed file, even one whose extension no loader accepts.
bool Resources::Exists(std::string_view path) const {
  return _files.find(path) != _files.end();
}

// The loader's extension order is the priority: with both "x.txt" and "x.json" present, a loader
// listing .txt first gets the .txt file.
const AssetFile* Resources::FindFile(const LoaderEntry& loader, std::string_view path) const {
  auto it = _files.find(path);
  if (it == _files.end()) return nullptr;
  for (const std::string& extension : loader.extensions)
    for (const AssetFile& file : it->second)
      if (file.extension == extension) return &file;
  return nullptr;
}

// A refused path or missing file returns null silently; a missing loader is logged. The cast back
// to T in Load() relies on the entry being stored under that same type.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
  if (!IsSafePath(path)) return nullptr;
  auto loader = _loaders.find(type);
  if (loader == _loaders.end()) {
    LogError("no loader is registered for the asset type of '" + std::string(path) + "'");
    return nullptr;
  }
  const auto key = std::make_pair(type, std::string(path));
  // The cache comes before the loader, so replacing a type's loader does not affect assets already
  // cached.
  if (auto cached = _cache.find(key); cached != _cache.end()) return cached->second;
  const AssetFile* file = FindFile(loader->second, path);
  if (!file) return nullptr;
  std::shared_ptr<void> asset = loader->second.load(*file);
  // Failures are not cached, so the next request runs the loader again and may log again.
  if (asset) _cache[key] = asset;
  return asset;
}

std::vector<const AssetFile*> Resources::FilesUnder(std::type_index type, std::string_view folder) const {
  std::vector<const AssetFile*> result;
  auto loader = _loaders.find(type);
  if (loader == _loaders.end() || !IsSafePath(folder)) return result;
  std::string prefix(folder);
  // The slash keeps "Maps" from also matching "MapsOld/a".
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  // Keys are sorted, so those sharing the prefix are contiguous and the scan stops at the first
  // mismatch. The returned pointers refer into the index, which must not change while they are
  // used.
  for (auto it = _files.lower_bound(prefix); it != _files.end() && it->first.starts_with(prefix); ++it)
    if (const AssetFile* file = FindFile(loader->second, it->first)) result.push_back(file);
  return result;
}

void Resources::UnloadUnused() {
  // A count of 1 is the cache's own reference; weak pointers do not keep an asset cached.
  std::erase_if(_cache, [](const auto& entry) { return entry.second.use_count() == 1; });
}

std::optional<nlohmann::ordered_json> Resources::ParseJsonText(std::string_view text,
                                                               std::string_view origin) {
  JsonParseError error;
  auto json = TryParseJson<nlohmann::ordered_json>(text, error);
  if (!json) {
    const auto [line, column] = LineAndColumn(text, error.offset);
    LogError(std::string(origin) + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
             error.message);
  }
  return json;
}

std::optional<nlohmann::ordered_json> Resources::ParseJsonFile(const std::filesystem::path& file) {
  auto text = ReadFile(file);
  if (!text) {
    LogError("cannot read content file " + file.string());
    return std::nullopt;
  }
  return ParseJsonText(*text, file.string());
}

}  // namespace engine
