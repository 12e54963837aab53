#pragma once

#include "frame/QXSingleton.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class CanvasGroup;
}

namespace Brenvik {

// The first game's hint overlay. Its object carries a canvas group whose alpha fades the hint; the
// object is active exactly while the hint shows. A touch dismisses the hint, but only once it has been
// up for GRACE seconds, so the touch that led here does not wipe it away unread.
class Tuto final : public QXSingleton<Tuto> {
  ENGINE_COMPONENT(Tuto)

  static constexpr float GRACE = 1.0f;          // game seconds before a touch may dismiss the hint
  static constexpr float DISMISS_DELAY = 0.5f;  // from that touch to the fade
  static constexpr float FADE = 0.3f;

  void Awake() override;
  // Shows the hint in the first game (level 1 or less); hides it otherwise.
  void Start() override;
  void Update() override;

  void StartTuto();
  void StopTuto();

  bool IsShown() const;

 private:
  engine::Ref<engine::CanvasGroup> _group;
  engine::RoutineHandle _pendingStop;
  bool _stopTuto = false;
  double _startTime = 0.0;
};

}  // namespace Brenvik
