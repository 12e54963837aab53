#include "services/ServicesEnvironment.h"

#include "services/ADataManager.h"

namespace Brenvik::Toolvane {

ServicesEnvironment::ServicesEnvironment(std::filesystem::path dataDirectory, std::string deviceKey,
                                         engine::PreferencesStore* store, std::string systemLanguage)
    : _dataDirectory(std::move(dataDirectory)),
      _deviceKey(std::move(deviceKey)),
      _systemLanguage(std::move(systemLanguage)),
      _store(store) {
  ADataManager::Bind(store);
}

ServicesEnvironment::~ServicesEnvironment() {
  // Another world may have been bound since; leave its binding alone.
  if (ADataManager::BoundStore() == _store) ADataManager::Bind(nullptr);
}

}  // namespace Brenvik::Toolvane
