/*
 * Switches the game to Playing from the play button, looking up game() only when the callback
 * after the interstitial runs.
 */
#include "frame/MenuHome.h"

#include "frame/Game.h"
#include "platform/core/Fields.h"
#include "platform/ui/Button.h"

namespace Brenvik {

void MenuHome::VisitFields(engine::FieldVisitor& fields) {
  fields("bPlay", bPlay);
}

void MenuHome::Start() {
  Wire(bPlay, [this] {
    AfterInterstitial([] {
      if (game()) game()->SetState(Game::States::Playing);
    });
  });
}

}  // namespace Brenvik
