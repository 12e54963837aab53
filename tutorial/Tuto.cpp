/*
 * Shows the hint overlay at level 1 or less and takes it away after a touch or a held primary
 * button. Update schedules StopTuto, which fades the group and then deactivates the object.
 * _stopTuto keeps later frames from scheduling a second dismissal until StartTuto clears it.
 */
#include "tutorial/Tuto.h"

#include "frame/DataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

namespace Brenvik {

void Tuto::Awake() {
  QXSingleton::Awake();
  if (Instance() != this) return;
  _group = GetComponent<engine::CanvasGroup>();
  if (!_group)
    engine::LogWarning("Tuto: no canvas group on '" + GetGameObject().Name() + "': the hint cannot fade");
}

void Tuto::Start() {
  if (DataManager::StoredLevel() <= 1)
    StartTuto();
  else
    GetGameObject().SetActive(false);
}

void Tuto::Update() {
  if (_stopTuto) return;
  const auto* input = GetWorld().GetSystem<engine::InputSystem>();
  if (!input || (input->TouchCount() < 1 && !input->PrimaryButtonHeld())) return;
  // This tests holding, not the press: a touch that begins 0.8 seconds in and is still down past
  // the 1 second mark does dismiss the hint.
  if (GetWorld().GetTime().GameTime() - _startTime <= GRACE) return;
  _stopTuto = true;
  _pendingStop = InvokeCallback(DISMISS_DELAY, [this] { StopTuto(); });
}

void Tuto::StartTuto() {
  // A new showing replaces whatever dismissal was under way: its pending fade or the fade itself would
  // otherwise take the fresh hint away again.
  if (_pendingStop) StopRoutine(_pendingStop);
  _pendingStop = {};
  if (_group) GetWorld().Tweens().Kill(*_group);
  _stopTuto = false;
  if (_group) _group->alpha = 1.0f;
  GetGameObject().SetActive(true);
  _startTime = GetWorld().GetTime().GameTime();
}

void Tuto::StopTuto() {
  _stopTuto = true;
  _pendingStop = {};
  // Without a group there is no fade to wait for, so the object goes off at once.
  if (!_group) {
    GetGameObject().SetActive(false);
    return;
  }
  // The fade's callback runs later, when this component may be gone, so it checks a Ref instead of
  // using a raw this.
  engine::Ref<Tuto> self(this);
  engine::UiTweens::Fade(*_group, 0.0f, FADE).OnComplete([self] {
    if (self) self->GetGameObject().SetActive(false);
  });
}

bool Tuto::IsShown() const {
  return GetGameObject().ActiveInHierarchy();
}

}  // namespace Brenvik
