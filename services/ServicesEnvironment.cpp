/*
 * Holds the device and folder data the services share, and ties the keyed store of ADataManager to
 * its own lifetime. The constructor binds the store and the destructor releases it if it is still
 * the bound one, which is why the pointer is kept.
 */
#include "services/ServicesEnvironment.h"

#include "platform/core/World.h"
#include "services/ADataManager.h"

namespace Brenvik::Toolvane {

ServicesEnvironment::ServicesEnvironment(std::filesystem::path dataDirectory,
                                         std::unique_ptr<engine::DeviceInfo> device,
                                         engine::PreferencesStore* store, std::string systemLanguage)
    : _dataDirectory(std::move(dataDirectory)),
      _device(std::move(device)),
      _systemLanguage(std::move(systemLanguage)),
      _store(store) {
  ADataManager::Bind(store);
}

const engine::DeviceInfo& ServicesEnvironment::DeviceFor(const engine::World& world,
                                                         const std::filesystem::path& directory,
                                                         std::optional<engine::DeviceInfo>& fallback) {
  const auto* environment = world.GetSystem<ServicesEnvironment>();
  // The shared device serves only its own folder. For another folder, or without a device, one is
  // built in the caller's fallback, which must outlive the returned reference.
  if (environment && environment->Device() && environment->DataDirectory() == directory)
    return *environment->Device();
  return fallback.emplace(engine::DeviceInfoConfig{.dataDirectory = directory});
}

std::string ServicesEnvironment::DeviceKey() const {
  // Without a data folder there is no device, and the key is empty.
  return _device ? _device->DeviceIdentifier() : std::string();
}

ServicesEnvironment::~ServicesEnvironment() {
  // Another world may have been bound since; leave its binding alone.
  if (ADataManager::BoundStore() == _store) ADataManager::Bind(nullptr);
}

}  // namespace Brenvik::Toolvane
