/*
 * Switches the HUD's food button as a character enters and leaves the trigger. Colliders whose own
 * object has no Character are ignored both ways, and the stock is looked at only on entry.
 */
#include "zoo/ZooArea.h"

#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/ItemStack.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Button.h"
#include "player/Character.h"

namespace Brenvik {
namespace {

// Looked up afresh for each event; null when the game, its menu or the button is missing, and
// callers then skip the button.
engine::Button* ZooFoodButton() {
  Game* running = QXBehaviour::game();
  MenuGame* hud = running ? running->menuGame() : nullptr;
  return hud ? hud->bFood.Get() : nullptr;
}

}  // namespace

void ZooArea::OnTriggerEnter(engine::Collider& other) {
  if (!other.GetGameObject().GetComponent<Character>()) return;
  const ItemStack* stock = ItemStack::Instance();
  if (!stock || stock->CountOf(ItemStack::ItemType::Chicken) < 1) return;
  if (engine::Button* food = ZooFoodButton()) food->GetGameObject().SetActive(true);
}

void ZooArea::OnTriggerExit(engine::Collider& other) {
  auto* character = other.GetGameObject().GetComponent<Character>();
  if (!character) return;
  if (engine::Button* food = ZooFoodButton()) food->GetGameObject().SetActive(false);
  // Runs even when no button was found, so leaving resets the held item regardless of the HUD.
  character->EnableItem(Character::ItemType::None, false);
}

}  // namespace Brenvik
