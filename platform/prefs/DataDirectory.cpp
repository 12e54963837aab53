#include "platform/prefs/DataDirectory.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"

namespace engine {
namespace {

// XDG asks to ignore a relative path in its variables, and an empty one means "unset".
std::filesystem::path AbsoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  if (!value || value[0] != '/') return {};
  return value;
}

// A process started without HOME (a service, a stripped-down launcher) still has a passwd entry.
std::filesystem::path HomeFolder() {
  std::filesystem::path home = AbsoluteFromEnvironment("HOME");
  if (!home.empty()) return home;
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
      found->pw_dir[0] == '/') {
    return found->pw_dir;
  }
  return {};
}

}  // namespace

std::filesystem::path DataDirectory::Locate(const std::filesystem::path& overrideDir) {
  if (!overrideDir.empty()) return overrideDir;
  std::filesystem::path dataHome = AbsoluteFromEnvironment("XDG_DATA_HOME");
  if (dataHome.empty()) {
    const std::filesystem::path home = HomeFolder();
    if (home.empty()) return {};
    dataHome = home / ".local" / "share";
  }
  return dataHome / kFolderName;
}

bool DataDirectory::Create(const std::filesystem::path& path) {
  std::error_code error;
  const bool created = std::filesystem::create_directories(path, error);
  if (error) {
    LogError("Data directory: cannot create " + path.string() + ": " + error.message());
    return false;
  }
  if (!std::filesystem::is_directory(path, error)) {
    LogError("Data directory: " + path.string() + " exists but is not a directory");
    return false;
  }
  // Saved games are private to the player, as XDG recommends for folders it creates.
  if (created) std::filesystem::permissions(path, std::filesystem::perms::owner_all, error);
  return true;
}

DataDirectory DataDirectory::Resolve(const std::filesystem::path& overrideDir) {
  std::filesystem::path path = Locate(overrideDir);
  if (path.empty()) {
    LogError("Data directory: neither XDG_DATA_HOME nor HOME names a folder; saved data will not be kept");
    return DataDirectory({}, false);
  }
  const bool ready = Create(path);
  return DataDirectory(std::move(path), ready);
}

}  // namespace engine
