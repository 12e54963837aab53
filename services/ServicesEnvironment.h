#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/WorldSystem.h"

#include "platform/net/DeviceInfo.h"

namespace engine {
class World;
class PreferencesStore;
class Resources;
}  // namespace engine

namespace Brenvik::Toolvane {

// What the services learn from the running app: where they may keep their own records and the
// device's facts (read once per run, so every service sees the same identifier) and interface language. It
// also owns the binding of the static keyed store and resource loader to this world: systems outlive every
// component of their world, so the binding ends exactly when no service can call through it any more.
class ServicesEnvironment final : public engine::WorldSystem {
 public:
  // `device` is null when there is no data folder to keep an identifier in.
  ServicesEnvironment(std::filesystem::path dataDirectory, std::unique_ptr<engine::DeviceInfo> device,
                      engine::PreferencesStore* store, std::string systemLanguage = {});
  ~ServicesEnvironment() override;
  ServicesEnvironment(const ServicesEnvironment&) = delete;
  ServicesEnvironment& operator=(const ServicesEnvironment&) = delete;

  const std::filesystem::path& DataDirectory() const { return _dataDirectory; }
  // "" without a data folder: an identifier that changes every launch would be a lie.
  std::string DeviceKey() const;
  const engine::DeviceInfo* Device() const { return _device.get(); }
  // The device's interface language ("ca", "pt-br"); empty when unknown.
  const std::string& SystemLanguage() const { return _systemLanguage; }

  // The world's device facts for `directory`; when the world has none for that folder (a service
  // pointed elsewhere), they are read into `fallback`.
  static const engine::DeviceInfo& DeviceFor(const engine::World& world,
                                             const std::filesystem::path& directory,
                                             std::optional<engine::DeviceInfo>& fallback);

 private:
  std::filesystem::path _dataDirectory;
  std::unique_ptr<engine::DeviceInfo> _device;
  std::string _systemLanguage;
  engine::PreferencesStore* _store;
};

}  // namespace Brenvik::Toolvane
