#include "services/BaseManager.h"

#include "platform/core/World.h"

namespace Brenvik::Toolvane {

void BaseManager::OnApplicationQuit() {
  isQuitting = true;
}

void BaseManager::OnDestroy() {
  // Components on inactive objects never hear the quit notification, so the world's own flag counts too.
  if (!isQuitting && !GetWorld().IsQuitting()) OnDestroyNotQuitting();
}

}  // namespace Brenvik::Toolvane
