/*
 * Brings the service layer up in a given world. It first adds a ServicesEnvironment with the data
 * folder, device information, preferences store and language, then binds the resource loader, and
 * only then instantiates the root template. A root that already exists is returned instead of
 * creating a second one.
 */
#include "services/ServicesBootstrap.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "platform/net/DeviceInfo.h"
#include "platform/net/SystemLocale.h"
#include "platform/prefs/PreferencesSystem.h"
#include "services/AResourcesManager.h"
#include "services/QXManager.h"
#include "services/ServicesEnvironment.h"

namespace Brenvik::Toolvane {
namespace {

std::filesystem::path ChooseDataDirectory(const ServicesOptions& options,
                                          const engine::PreferencesStore* store) {
  // An explicit folder wins. Otherwise a persistent store kept in "/data/app/prefs" gives
  // "/data/app", and a store in memory or no store gives an empty path.
  if (!options.dataDirectory.empty()) return options.dataDirectory;
  if (store && store->IsPersistent()) return store->File().parent_path();
  return {};
}

void PrepareEnvironment(engine::World& world, const ServicesOptions& options) {
  // The first call in a world decides: on a repeated call the folder and language in options have
  // no effect.
  if (world.GetSystem<ServicesEnvironment>()) return;
  auto* preferences = world.GetSystem<engine::PreferencesSystem>();
  engine::PreferencesStore* store = preferences ? &preferences->Store() : nullptr;
  if (!store) engine::LogWarning("[Toolvane] the world has no preferences store: player data is not kept");
  const std::filesystem::path directory = ChooseDataDirectory(options, store);
  // Without a folder the device identifier would change every launch; an empty key says so honestly.
  std::unique_ptr<engine::DeviceInfo> device;
  if (!directory.empty())
    device = std::make_unique<engine::DeviceInfo>(engine::DeviceInfoConfig{.dataDirectory = directory});
  std::string language = options.systemLanguage.value_or("");
  // Only an absent option asks the system; a language passed as an empty string is kept as it is.
  if (!options.systemLanguage) {
    const auto preferred = engine::SystemLocale::PreferredLanguages();
    if (!preferred.empty()) language = preferred.front();
  }
  // Must be in the world before the root is instantiated, because QXManager::Awake reads the
  // device key and data folder from it.
  world.AddSystem(
      std::make_unique<ServicesEnvironment>(directory, std::move(device), store, std::move(language)));
}

}  // namespace

QXManager* ServicesBootstrap(engine::World& world, const ServicesOptions& options) {
  PrepareEnvironment(world, options);
  AResourcesManager::Bind(world.SharedResources());
  if (QXManager* existing = QXManager::instance()) return existing;

  const auto prefab = AResourcesManager::Load<engine::Prefab>(options.rootTemplate);
  if (!prefab) {
    engine::LogError("[Toolvane] the services root template '" + options.rootTemplate + "' is missing");
    return nullptr;
  }
  engine::GameObject* root = world.Instantiate(*prefab);
  if (!root) return nullptr;
  world.DontDestroyOnLoad(*root);
  QXManager* manager = root->GetComponent<QXManager>();
  if (!manager) engine::LogError("[Toolvane] the template '" + options.rootTemplate + "' has no QXManager");
  // Returns the instance that QXManager::Awake registered; the local manager serves only the check
  // above. No instance existed before this point, so a template without the component gives
  // nullptr.
  return QXManager::instance();
}

}  // namespace Brenvik::Toolvane
