/*
 * Walks the character through _steps with tweens at level 1 or less. NextStep picks an entry and
 * WalkTo moves the body; the end of a move calls NextStep again unless the step is a stop, and
 * running out of steps schedules TutoComplete. _currentStep is the index of the next step to take,
 * so it is already past the one being walked.
 */
#include "tutorial/TutoPath.h"

#include "frame/DataManager.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/Ease.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/TweenManager.h"
#include "platform/core/World.h"
#include "player/Character.h"
#include "player/Player.h"

namespace Brenvik {

void TutoPath::VisitFields(engine::FieldVisitor& fields) {
  fields("_steps", _steps);
}

void TutoPath::Start() {
  if (DataManager::StoredLevel() > 1) return;
  // Must be set before the call below, because NextStep returns at once while it is false.
  _isPlaying = true;
  NextStep();
}

void TutoPath::FollowPath() {
  NextStep();
}

void TutoPath::NextStep() {
  if (!_isPlaying || _isComplete) return;
  if (_currentStep >= static_cast<int>(_steps.size())) {
    InvokeCallback(COMPLETE_DELAY, [this] { TutoComplete(); });
    return;
  }
  const Step& step = _steps[static_cast<std::size_t>(_currentStep)];
  // Advancing before the point check lets the recursive call move past a skipped step. Skipping
  // index 2 leaves the counter at 3, and the log subtracts 1 to name step 2.
  ++_currentStep;
  if (!step.point) {
    engine::LogWarning("TutoPath: step " + std::to_string(_currentStep - 1) + " has no point: skipped");
    NextStep();
    return;
  }
  WalkTo(step);
}

// Needs step.point to be set; NextStep filters out steps without one.
void TutoPath::WalkTo(const Step& step) {
  Player* controls = player();
  Character* hero = controls ? controls->character.Get() : nullptr;
  if (!hero) {
    engine::LogWarning("TutoPath: no character to walk: the path completes");
    InvokeCallback(COMPLETE_DELAY, [this] { TutoComplete(); });
    return;
  }
  engine::Transform& body = hero->GetTransform();
  auto& tweens = GetWorld().Tweens();
  // The walk takes the character over from any move still running, such as the step back after a
  // prick: that move's end would hand the controls back halfway along the guided walk.
  tweens.Kill(body);
  // The callback captures this flag by value, so it does not need the step reference when the move
  // ends.
  const bool leadsOn = !step.stop;
  engine::Ref<TutoPath> self(this);
  tweens.Move(body, step.point->Position(), step.duration)
      .SetEase(engine::Ease::InOutSine)
      .OnComplete([self, leadsOn] {
        if (self && leadsOn) self->NextStep();
      });
  if (leadsOn) controls->FreezeMovement = controls->FreezeRotation = true;
  // The turn has its own duration: on a 3 second walk it is over after 1 second, and only the
  // move's end leads on.
  tweens.Rotate(body, step.point->Rotation(), TURN_DURATION).SetEase(engine::Ease::InOutSine);
}

void TutoPath::TutoComplete() {
  // NextStep called again during COMPLETE_DELAY schedules another completion; only the first one
  // to run acts.
  if (_isComplete) return;
  if (Player* controls = player())
    controls->FreezeMovement = controls->FreezeRotation = controls->FreezeCam = false;
  _isComplete = true;
  MenuGame* hud = game() ? game()->menuGame() : nullptr;
  if (hud && hud->mainPanel) hud->mainPanel->SetActive(true);
  OnComplete.Raise();
}

}  // namespace Brenvik
