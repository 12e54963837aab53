/*
 * Returns the game to Home from the next button, looking up game() only when the callback after
 * the interstitial runs.
 */
#include "frame/MenuWin.h"

#include "frame/Game.h"
#include "platform/core/Fields.h"
#include "platform/ui/Button.h"

namespace Brenvik {

void MenuWin::VisitFields(engine::FieldVisitor& fields) {
  fields("bNext", bNext);
}

void MenuWin::Start() {
  Wire(bNext, [this] {
    AfterInterstitial([] {
      if (game()) game()->SetState(Game::States::Home);
    });
  });
}

}  // namespace Brenvik
