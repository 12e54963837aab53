#pragma once

#include <filesystem>
#include <string>

namespace engine {

struct DeviceInfoConfig {
  // Where the device identifier is kept between launches.
  std::filesystem::path dataDirectory;
  std::string appVersion = "2.6.0";
  std::string packageIdentifier = "com.brenvik.cladeworks";
  // Prefix for /proc and /sys reads, so the parsing can be pointed at prepared files.
  std::filesystem::path systemRoot = "/";
};

// Facts about the app and the device it runs on, gathered once at construction (a few small file reads,
// so not in a frame). Anything that cannot be read falls back to a neutral value: "" for text, 0 for
// numbers, "Desktop" for the model.
class DeviceInfo {
 public:
  static constexpr const char* kDeviceIdFileName = "device_id";

  explicit DeviceInfo(DeviceInfoConfig config);

  const std::string& AppVersion() const { return _appVersion; }
  const std::string& PackageIdentifier() const { return _packageIdentifier; }
  void SetPackageIdentifier(std::string identifier) { _packageIdentifier = std::move(identifier); }
  // The store that installed the app; "" when there is none (desktop builds, side-loading).
  const std::string& InstallerName() const { return _installerName; }
  // A random UUID made on the first launch and kept in the data directory.
  const std::string& DeviceIdentifier() const { return _deviceIdentifier; }
  // "" on desktop, where there is no advertising identifier.
  const std::string& AdvertisingIdentifier() const { return _advertisingIdentifier; }
  const std::string& DeviceModel() const { return _deviceModel; }
  // "sysname release machine", e.g. "Linux 6.1.0-18-amd64 x86_64".
  const std::string& OperatingSystem() const { return _operatingSystem; }
  int SystemMemoryMb() const { return _systemMemoryMb; }
  int ProcessorCount() const { return _processorCount; }
  int ProcessorFrequencyMhz() const { return _processorFrequencyMhz; }
  const std::string& ProcessorType() const { return _processorType; }

 private:
  std::string _appVersion;
  std::string _packageIdentifier;
  std::string _installerName;
  std::string _deviceIdentifier;
  std::string _advertisingIdentifier;
  std::string _deviceModel;
  std::string _operatingSystem;
  int _systemMemoryMb = 0;
  int _processorCount = 0;
  int _processorFrequencyMhz = 0;
  std::string _processorType;
};

}  // namespace engine
