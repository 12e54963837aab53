/*
 * Drives the game through its states. Start asks for Playing, and each real change goes through
 * SetState, which stores the state, raises the event, then does that state's work and swaps the
 * menus. Win and Lose are accepted only from Playing, so a level ends once, and entering Home also
 * rebuilds the map through Reset.
 */
#include "frame/Game.h"

#include "frame/AMenu.h"
#include "frame/DataManager.h"
#include "frame/Map.h"
#include "frame/MenuGame.h"
#include "frame/MenuHome.h"
#include "frame/MenuLose.h"
#include "frame/MenuWin.h"
#include "frame/ResourcesManager.h"
#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/World.h"
#include "services/QXManager.h"

namespace Brenvik {

void Game::VisitFields(engine::FieldVisitor& fields) {
  fields("menuHome", _menuHome)("menuGame", _menuGame)("menuLose", _menuLose)("menuWin", _menuWin);
}

MenuHome* Game::menuHome() const {
  // Null also when the menu set in the scene is of another class, so callers must test the result
  // even if a screen is assigned.
  return dynamic_cast<MenuHome*>(_menuHome.Get());
}

MenuGame* Game::menuGame() const {
  return dynamic_cast<MenuGame*>(_menuGame.Get());
}

MenuLose* Game::menuLose() const {
  return dynamic_cast<MenuLose*>(_menuLose.Get());
}

MenuWin* Game::menuWin() const {
  return dynamic_cast<MenuWin*>(_menuWin.Get());
}

void Game::Awake() {
  QXBehaviour::Awake();
  GAME = this;
}

void Game::Start() {
  if (GAME) GAME->SetState(States::Playing);
}

void Game::SetState(States value) {
  if (value == _state) return;
  // Stored before the event, so a listener that asks for state() already gets the new value.
  _state = value;
  onStateChange.Raise(value);
  switch (value) {
    case States::Home:
      HideAllMenus();
      Show(_menuHome);
      Reset();
      break;
    case States::Playing:
      if (QXMANAGER)
        QXMANAGER->OnGameStarted(DATAMANAGER ? DATAMANAGER->GetLevel() : DataManager::DEFAULT_LEVEL);
      HideAllMenus();
      Show(_menuGame);
      break;
    case States::Lose:
      if (QXMANAGER) QXMANAGER->OnGameFinished(false, 0.0f);
      HideAllMenus();
      Show(_menuLose);
      break;
    case States::Win:
      if (RESOURCESMANAGER) RESOURCESMANAGER->SetMapLast(nullptr);
      if (QXMANAGER) QXMANAGER->OnGameFinished(true, 0.0f);
      // The counter goes up after the finish is reported and before the win screen shows, so
      // anything that screen reads on Display is the next level: winning level 3 stores 4. A loss
      // leaves the counter alone.
      if (DATAMANAGER) DATAMANAGER->NextLevel();
      HideAllMenus();
      Show(_menuWin);
      break;
    case States::None:
      break;
  }
}

void Game::Win() {
  if (GAME && GAME->state() == States::Playing) GAME->SetState(States::Win);
}

void Game::Lose() {
  if (GAME && GAME->state() == States::Playing) GAME->SetState(States::Lose);
}

void Game::HideAllMenus() {
  for (const auto* menu : {&_menuHome, &_menuGame, &_menuLose, &_menuWin})
    if (*menu) (*menu)->Hide();
}

void Game::Show(const engine::Ref<AMenu>& menu) {
  if (menu) menu->Display();
}

void Game::Reset() {
  if (_map) GetWorld().Destroy(_map->GetGameObject());
  // Cleared before the template lookup, so the early return below leaves map() null instead of
  // pointing at the destroyed instance.
  _map = nullptr;
  const auto map = RESOURCESMANAGER ? RESOURCESMANAGER->GetMap() : nullptr;
  if (!map) {
    engine::LogWarning("Game: no map template to place");
    return;
  }
  engine::GameObject* instance = GetWorld().Instantiate(*map, &GetTransform());
  _map = instance ? instance->GetComponent<Map>() : nullptr;
}

}  // namespace Brenvik
