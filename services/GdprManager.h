#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "services/BaseManager.h"

namespace engine {
class Button;
class GameObject;
}  // namespace engine

namespace Brenvik::Toolvane {

// The consent window: when opened it asks the player whether ads may be personalised and analytics
// collected, stores the answer (QXDataManager's two consent flags) and tells the attribution layer.
// Nothing in the game's flow opens it; the ads layer's privacy entry goes to the mediation SDK's own
// consent flow or the privacy page instead.
class GdprManager final : public BaseManager {
  ENGINE_COMPONENT(GdprManager)

  static constexpr int SORTING_ORDER = 25000;

  void Awake() override;

  // Opens the window (once at a time); `onDone` hears the choice.
  void Show(std::function<void(bool consent)> onDone = {});
  bool IsShown() const { return static_cast<bool>(_window); }
  // What the buttons do: store the choice for both flags, tell the attribution layer, close.
  void Choose(bool consent);

  engine::Button* AcceptButton() const { return _accept.Get(); }
  engine::Button* DeclineButton() const { return _decline.Get(); }

 private:
  void Build();

  engine::Ref<engine::GameObject> _window;
  engine::Ref<engine::Button> _accept;
  engine::Ref<engine::Button> _decline;
  std::function<void(bool)> _onDone;
};

}  // namespace Brenvik::Toolvane
