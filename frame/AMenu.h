#pragma once

#include <functional>
#include <string_view>

#include "frame/QXBehaviour.h"
#include "platform/core/Ref.h"

namespace engine {
class Button;
}

namespace Brenvik {

// Base of the four screens. A menu is visible exactly while its own object is active; Game hides all
// four and shows one on every state change. Only concrete screens go into content.
class AMenu : public QXBehaviour {
 public:
  static constexpr std::string_view kTypeName = "AMenu";

  virtual void Display();
  virtual void Hide();

 protected:
  AMenu() = default;

  // Adds `action` to the button's click event for as long as this menu lives; an absent button (a screen
  // laid out without it) is skipped.
  void Wire(const engine::Ref<engine::Button>& button, std::function<void()> action);
  // Asks the ads layer for an interstitial and runs `then` once it is over (at once when none shows).
  void AfterInterstitial(std::function<void()> then);
};

}  // namespace Brenvik
