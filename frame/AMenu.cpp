#include "frame/AMenu.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "services/AdsManager.h"
#include "services/QXManager.h"

namespace Brenvik {

void AMenu::Display() {
  GetGameObject().SetActive(true);
}

void AMenu::Hide() {
  GetGameObject().SetActive(false);
}

void AMenu::Wire(const engine::Ref<engine::Button>& button, std::function<void()> action) {
  if (button) button->onClick.AddListener(*this, std::move(action));
}

void AMenu::AfterInterstitial(std::function<void()> then) {
  Toolvane::QXManager* root = qxManager();
  if (root && root->adsManager) {
    root->adsManager->ShowInterstitial(std::move(then), -1.0f, false);
    return;
  }
  // Without an ads service no ad can show, and the ads layer's rule for that case is to go on at once.
  then();
}

}  // namespace Brenvik
