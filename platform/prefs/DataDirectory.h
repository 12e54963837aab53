#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder that holds the player's saved data. By default it follows the XDG base-directory rules:
// $XDG_DATA_HOME/cladeworks when that variable holds an absolute path, else $HOME/.local/share/cladeworks.
// An explicit folder (the --data-dir option) replaces both, so tests and several profiles can live side by
// side; it is used as given, without the "cladeworks" sub-folder.
class DataDirectory {
 public:
  static constexpr std::string_view kFolderName = "cladeworks";

  // Finds the folder and creates it when missing. Never throws: when there is no home folder or the folder
  // cannot be created, one log line says so and IsReady() is false (the game then keeps data in memory).
  static DataDirectory Resolve(const std::filesystem::path& overrideDir = {});

  const std::filesystem::path& Path() const { return _path; }
  // True when the folder exists (or was just created) and is a directory.
  bool IsReady() const { return _ready; }
  std::filesystem::path File(std::string_view name) const { return _path / name; }

 private:
  DataDirectory(std::filesystem::path path, bool ready) : _path(std::move(path)), _ready(ready) {}

  static std::filesystem::path Locate(const std::filesystem::path& overrideDir);
  static bool Create(const std::filesystem::path& path);

  std::filesystem::path _path;
  bool _ready;
};

}  // namespace engine
