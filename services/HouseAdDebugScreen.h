#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class Text;
class Transform;
class World;
}  // namespace engine

namespace Brenvik::Toolvane {

// The house ad network's own test screen (what a mediation SDK's debugger is on phones): a full-screen
// canvas listing what the network holds, refreshed every frame, with a close button. For the team, so
// it is not translated.
class HouseAdDebugScreen final : public engine::Component {
  ENGINE_COMPONENT(HouseAdDebugScreen)

  static constexpr std::string_view TITLE = "Mediation debugger";

  // Builds the screen under `parent`; `report` gives the lines to show.
  static HouseAdDebugScreen& Create(engine::World& world, engine::Transform* parent, int sortingOrder,
                                    std::function<std::string()> report);

  void Update() override;
  void Close();

  engine::Text* Report() const { return _report.Get(); }
  engine::Button* CloseButton() const { return _close.Get(); }

 private:
  void Build();

  std::function<std::string()> _reportSource;
  engine::Ref<engine::Text> _report;
  engine::Ref<engine::Button> _close;
};

}  // namespace Brenvik::Toolvane
