#include "platform/net/DeviceInfo.h"

#include <SDL.h>
#include <sys/utsname.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <system_error>

#include "platform/core/Log.h"
#include "platform/net/Uuid.h"
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>

#include "platform/net/UserAgent.h"
#endif

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const auto first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

std::optional<std::string> ReadFirstLine(const fs::path& path) {
  std::ifstream file(path);
  std::string line;
  if (!file || !std::getline(file, line)) return std::nullopt;
  return std::string(Trim(line));
}

// The value of the first "key : value" line of /proc/cpuinfo whose key matches, or "".
std::string CpuInfoField(const fs::path& root, std::string_view key) {
  std::ifstream file(root / "proc/cpuinfo");
  std::string line;
  while (std::getline(file, line)) {
    const auto colon = line.find(':');
    if (colon == std::string::npos) continue;
    if (Trim(std::string_view(line).substr(0, colon)) == key) {
      return std::string(Trim(std::string_view(line).substr(colon + 1)));
    }
  }
  return {};
}

template <typename Number>
std::optional<Number> ParseNumber(std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data()) return std::nullopt;
  return value;
}

int ReadProcessorFrequencyMhz(const fs::path& root) {
  if (auto khz = ReadFirstLine(root / "sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq")) {
    if (auto value = ParseNumber<long>(*khz); value && *value > 0) return static_cast<int>(*value / 1000);
  }
  if (auto mhz = ParseNumber<double>(CpuInfoField(root, "cpu MHz")); mhz && *mhz > 0 && *mhz < 1e6) {
    return static_cast<int>(std::lround(*mhz));
  }
  return 0;
}

std::string ReadDeviceModel(const fs::path& root) {
  auto name = ReadFirstLine(root / "sys/devices/virtual/dmi/id/product_name");
  return name && !name->empty() ? *name : "Desktop";
}

std::string ReadOperatingSystem() {
  utsname names{};
  if (uname(&names) != 0) return SDL_GetPlatform();
  return std::string(names.sysname) + " " + names.release + " " + names.machine;
}

bool WriteDeviceIdentifier(const fs::path& directory, const std::string& identifier) {
  std::error_code error;
  fs::create_directories(directory, error);
  const fs::path temporary = directory / (std::string(DeviceInfo::kDeviceIdFileName) + ".tmp");
  {
    std::ofstream file(temporary, std::ios::trunc);
    file << identifier << '\n';
    if (!file.flush()) return false;
  }
  // Renaming over the old file means a crash mid-write never leaves a half-written identifier.
  fs::rename(temporary, directory / DeviceInfo::kDeviceIdFileName, error);
  return !error;
}

std::string LoadOrCreateDeviceIdentifier(const fs::path& directory, const fs::path& systemRoot) {
  const fs::path path = directory / DeviceInfo::kDeviceIdFileName;
  const std::optional<std::string> stored = ReadFirstLine(path);
  if (stored && IsUuidText(*stored)) return *stored;
  if (stored)
    LogWarning("[DeviceInfo] malformed device identifier in " + path.string() + "; making a new one");
  std::string identifier = NewUuidV4();
  if (WriteDeviceIdentifier(directory, identifier)) return identifier;
  // A random identifier that cannot be kept would be a new device on every launch (and for every
  // reader in one launch). The machine's own identifier and the folder give one that stays the same.
  const std::optional<std::string> machine = ReadFirstLine(systemRoot / "etc/machine-id");
  if (machine && !machine->empty()) {
    LogWarning("[DeviceInfo] could not write the device identifier to " + path.string() +
               "; using one derived from this machine and folder");
    std::error_code error;
    const fs::path absolute = fs::absolute(directory, error);
    return NameBasedUuid(*machine + "|" + (error ? directory : absolute).lexically_normal().string());
  }
  LogWarning("[DeviceInfo] could not write the device identifier to " + path.string() +
             "; another one will be made next launch");
  return identifier;
}

#if defined(__EMSCRIPTEN__)
// A page sees no /proc, /sys or uname: the browser's navigator tells what it is willing to. The text
// comes back in malloc'ed memory. (clang-format would break the JavaScript apart.)
// clang-format off
EM_JS(char*, NavigatorUserAgent, (), {
  var agent = navigator.userAgent || "";
  var size = lengthBytesUTF8(agent) + 1;
  var text = _malloc(size);
  stringToUTF8(agent, text, size);
  return text;
});
// deviceMemory is in gigabytes, rounded by the browser to a power of two; Safari does not tell.
EM_JS(int, NavigatorMemoryMb, (), { return navigator.deviceMemory ? Math.round(navigator.deviceMemory * 1024) : 0; });
EM_JS(int, NavigatorProcessors, (), { return navigator.hardwareConcurrency || 0; });
// clang-format on

std::string UserAgentText() {
  const std::unique_ptr<char, decltype(&std::free)> text(NavigatorUserAgent(), &std::free);
  return text ? std::string(text.get()) : std::string();
}
#endif

}  // namespace

DeviceInfo::DeviceInfo(DeviceInfoConfig config)
    : _appVersion(std::move(config.appVersion)),
      _packageIdentifier(std::move(config.packageIdentifier)),
      _deviceIdentifier(LoadOrCreateDeviceIdentifier(config.dataDirectory, config.systemRoot)),
      _deviceModel(ReadDeviceModel(config.systemRoot)),
      _operatingSystem(ReadOperatingSystem()),
      _systemMemoryMb(std::max(SDL_GetSystemRAM(), 0)),
      _processorCount(std::max(SDL_GetCPUCount(), 0)),
      _processorFrequencyMhz(ReadProcessorFrequencyMhz(config.systemRoot)),
      _processorType(CpuInfoField(config.systemRoot, "model name")) {
#if defined(__EMSCRIPTEN__)
  UserAgentFacts browser = ParseUserAgent(UserAgentText());
  _deviceModel = std::move(browser.model);
  _operatingSystem = std::move(browser.operatingSystem);
  _systemMemoryMb = NavigatorMemoryMb();
  _processorCount = NavigatorProcessors();
  _processorType = "WebAssembly";
#endif
}

}  // namespace engine
