/*
 * Returns the game to Home from the retry button, looking up game() only when the callback after
 * the interstitial runs.
 */
#include "frame/MenuLose.h"

#include "frame/Game.h"
#include "platform/core/Fields.h"
#include "platform/ui/Button.h"

namespace Brenvik {

void MenuLose::VisitFields(engine::FieldVisitor& fields) {
  fields("bRetry", bRetry);
}

void MenuLose::Start() {
  Wire(bRetry, [this] {
    AfterInterstitial([] {
      if (game()) game()->SetState(Game::States::Home);
    });
  });
}

}  // namespace Brenvik
