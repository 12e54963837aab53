/*
 * Passes resource-loading messages through only when the root's log flags ask for them, and has
 * the bound store, while it is alive, unload unused assets.
 */
#include "services/AResourcesManager.h"

#include "platform/core/Log.h"
#include "services/QXConfig.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void AResourcesManager::DebugLog(std::string_view message) {
  const QXManager* root = QXManager::instance();
  // Without a services root there are no flags to read, so the message is dropped.
  if (!root || (root->qxConfig.activeLogs & QXConfig::LOG_RESOURCES) == 0) return;
  engine::LogInfo("[Toolvane - Ressource Loader] " + std::string(message));
}

void AResourcesManager::UnloadUnusedAssets() {
  if (const auto resources = _resources.lock()) resources->UnloadUnused();
}

void AResourcesManager::LogCount(std::string_view path, std::size_t count, std::string_view typeName) {
  DebugLog("[" + std::string(path) + "] : " + std::to_string(count) + " " + std::string(typeName) +
           " load !");
}

}  // namespace Brenvik::Toolvane
