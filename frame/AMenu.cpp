#include "frame/AMenu.h"

#include "platform/core/GameObject.h"

namespace Brenvik {

void AMenu::Display() {
  GetGameObject().SetActive(true);
}

void AMenu::Hide() {
  GetGameObject().SetActive(false);
}

}  // namespace Brenvik
