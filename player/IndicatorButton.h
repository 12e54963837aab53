#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

namespace engine {
class Button;
class WaypointIndicator;
}  // namespace engine

namespace Brenvik {

// The tap button on an indicator's on-screen icon, added at run time. A tap starts the travel to the
// indicator's station unless a travel already runs.
class IndicatorButton final : public QXBehaviour {
  ENGINE_COMPONENT(IndicatorButton)

  static constexpr float SHADOW_OFFSET_Y = -10.0f;
  static constexpr float SHADOW_ALPHA = 0.8f;

  void Init(const engine::Ref<engine::WaypointIndicator>& waypoint);
  engine::Button* GetButton() const { return _button.Get(); }

 private:
  void OnClick();
  static engine::Routine ReleaseAfterTravel(engine::Ref<engine::Button> button);

  engine::Ref<engine::WaypointIndicator> _waypoint;
  engine::Ref<engine::Button> _button;
};

}  // namespace Brenvik
