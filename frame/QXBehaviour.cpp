#include "frame/QXBehaviour.h"

#include "platform/core/World.h"
#include "services/QXManager.h"

namespace Brenvik {
namespace {

constexpr float kReferenceWidth = 1248.0f;
constexpr float kReferenceHeight = 2688.0f;

}  // namespace

bool QXBehaviour::IsInit() {
  return GAME && DATAMANAGER && RESOURCESMANAGER && PLAYER && CAM;
}

void QXBehaviour::Awake() {
  if (!QXMANAGER) QXMANAGER = Toolvane::QXManager::instance();
}

void QXBehaviour::OnApplicationQuit() {
  isQuitting = true;
}

void QXBehaviour::OnDestroy() {
  // Components on inactive objects never hear the quit notification, so the world's own flag counts too.
  if (!isQuitting && !GetWorld().IsQuitting()) OnDestroyNotQuitting();
}

engine::RoutineHandle QXBehaviour::InvokeCallback(float delay, std::function<void()> lambda,
                                                  bool unscaleTIme) {
  return StartRoutine(engine::DelayedCall(delay, std::move(lambda), unscaleTIme));
}

float QXBehaviour::ScreenScaleW() const {
  return static_cast<float>(GetWorld().ScreenSize().x) / kReferenceWidth;
}

float QXBehaviour::ScreenScaleH() const {
  return static_cast<float>(GetWorld().ScreenSize().y) / kReferenceHeight;
}

}  // namespace Brenvik
