#pragma once

#include <filesystem>
#include <string>

#include "platform/core/WorldSystem.h"

namespace engine {
class PreferencesStore;
class Resources;
}  // namespace engine

namespace Brenvik::Toolvane {

// What the services learn from the running app: where they may keep their own records and the
// device's identifier and interface language. It also owns the binding of the static keyed store and resource
// loader to this world: systems outlive every component of their world, so the binding ends exactly when no
// service can call through it any more.
class ServicesEnvironment final : public engine::WorldSystem {
 public:
  ServicesEnvironment(std::filesystem::path dataDirectory, std::string deviceKey,
                      engine::PreferencesStore* store, std::string systemLanguage = {});
  ~ServicesEnvironment() override;
  ServicesEnvironment(const ServicesEnvironment&) = delete;
  ServicesEnvironment& operator=(const ServicesEnvironment&) = delete;

  const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
  const std::string& DeviceKey() const { return _deviceKey; }
  // The device's interface language ("ca", "pt-br"); empty when unknown.
  const std::string& SystemLanguage() const { return _systemLanguage; }

 private:
  std::filesystem::path _dataDirectory;
  std::string _deviceKey;
  std::string _systemLanguage;
  engine::PreferencesStore* _store;
};

}  // namespace Brenvik::Toolvane
