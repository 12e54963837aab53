#pragma once

#include <vector>

#include "frame/QXSingleton.h"
#include "platform/core/Event.h"
#include "tutorial/Step.h"

namespace Brenvik {

// The first game's guided walk: at level 1 or less the character is walked from step to step. A step
// without `stop` leads on to the next one when its walk ends; a `stop` step is walked to and then held
// until NextStep is called from outside (the end of a prick). After the last step the path completes:
// the controls come back and the main HUD panel shows. Not started, or complete, the path ignores calls.
class TutoPath final : public QXSingleton<TutoPath> {
  ENGINE_COMPONENT(TutoPath)

  static constexpr float COMPLETE_DELAY = 0.5f;  // from the last step's end to the completion
  static constexpr float TURN_DURATION = 1.0f;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Start() override;

  void NextStep();
  // The same as NextStep, for scene content that binds a control to the path.
  void FollowPath();
  void TutoComplete();

  bool IsPlaying() const { return _isPlaying; }
  bool IsComplete() const { return _isComplete; }
  int CurrentStep() const { return _currentStep; }

  std::vector<Step> _steps;
  engine::Event<> OnComplete;

 private:
  void WalkTo(const Step& step);

  int _currentStep = 0;
  bool _isComplete = false;
  bool _isPlaying = false;
};

}  // namespace Brenvik
