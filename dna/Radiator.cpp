/*
 * Ties an incubator's egg to a button that trades a rewarded ad for an instant hatch. Start
 * connects the click and the egg's two events, which show and hide the button. A click goes
 * through DoRadiator to the ads service, and only a granted ad reaches Granted.
 */
#include "dna/Radiator.h"

#include "dna/EggController.h"
#include "frame/Cam.h"
#include "frame/DataManager.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "services/AdsManager.h"
#include "services/QXManager.h"

namespace Brenvik {

void Radiator::VisitFields(engine::FieldVisitor& fields) {
  fields("egg", egg)("bRadiator", bRadiator)("fx", fx);
}

void Radiator::Start() {
  if (bRadiator) bRadiator->onClick.AddListener(*this, [this] { DoRadiator(); });
  ShowButton(false);
  if (egg) {
    // The level is read each time an egg is set: level 1 keeps the button hidden, level 2 shows
    // it.
    egg->OnSetEgg.Subscribe(*this, [this] { ShowButton(DataManager::StoredLevel() > 1); });
    egg->OnPopEgg.Subscribe(*this, [this] {
      ShowButton(false);
      InvokeCallback(FX_STOP_DELAY, [this] {
        if (fx) fx->Stop();
      });
    });
  }
  if (auto* canvas = GetGameObject().GetComponentInChildren<engine::Canvas>(true))
    Cam::SetEventCamera(*canvas);
}

void Radiator::ShowButton(bool shown) {
  if (bRadiator) bRadiator->GetGameObject().SetActive(shown);
}

void Radiator::DoRadiator() {
  Toolvane::QXManager* services = qxManager();
  if (!services || !services->adsManager) return;
  // The ad's answer may arrive after this object is destroyed, so the callback tests a Ref rather
  // than trusting a bare this.
  engine::Ref<Radiator> self(this);
  services->adsManager->ShowRewarded([self](bool granted) {
    if (self && granted) self->Granted();
  });
}

void Radiator::Granted() {
  if (fx) fx->Play();
  if (egg) egg->ForcePopEgg();
  ShowButton(false);
}

}  // namespace Brenvik
