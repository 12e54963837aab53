#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace engine

namespace Brenvik::Toolvane {

// The full-screen house ad: a screen-space canvas above everything else, with a dark panel (pressing it
// is a click on the ad), a title, a count-down in real time and a close button that appears once closing
// is allowed. A rewarded ad completes (earns its reward) when its count-down reaches the end.
class HouseAdOverlay final : public engine::Component {
  ENGINE_COMPONENT(HouseAdOverlay)

  struct Options {
    std::string title;
    int sortingOrder = 0;
    bool rewarded = false;
    float closeDelay = 0.0f;
    // Rewarded ads: seconds to watch to the end.
    float duration = 0.0f;
    // Closes by itself after this long; 0 never.
    float autoCloseAfter = 0.0f;
  };

  // Builds the overlay under `parent` (a root object when null); it runs from the next frame.
  static HouseAdOverlay& Create(engine::World& world, engine::Transform* parent, const Options& options);

  void Update() override;

  // Removes the overlay and reports it closed; later calls do nothing.
  void Close();

  float Elapsed() const { return _elapsed; }
  bool CanClose() const { return _elapsed >= _options.closeDelay; }
  bool Completed() const { return _completed; }
  bool IsRewarded() const { return _options.rewarded; }
  engine::Button* CloseButton() const { return _closeButton.Get(); }
  engine::Button* Panel() const { return _panel.Get(); }
  engine::Text* Countdown() const { return _countdown.Get(); }

  std::function<void()> onClosed;
  std::function<void()> onClicked;
  std::function<void()> onCompleted;

 private:
  void Build(const Options& options);
  engine::RectTransform& Stretch(engine::RectTransform& parent, std::string name);
  void Refresh();

  Options _options;
  float _elapsed = 0.0f;
  bool _completed = false;
  bool _closed = false;
  engine::Ref<engine::Button> _panel;
  engine::Ref<engine::Button> _closeButton;
  engine::Ref<engine::Text> _countdown;
};

}  // namespace Brenvik::Toolvane
