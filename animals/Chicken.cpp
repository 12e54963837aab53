/*
 * Lets a chicken schedule the destruction of its own object through InvokeCallback.
 */
#include "animals/Chicken.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace Brenvik {

void Chicken::StartRemovalTimer(float seconds) {
  InvokeCallback(seconds, [this] { GetWorld().Destroy(GetGameObject()); });
}

}  // namespace Brenvik
