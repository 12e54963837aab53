#pragma once

#include "frame/QXBehaviour.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace Brenvik {

class AMenu;
class Map;
class MenuGame;
class MenuHome;
class MenuLose;
class MenuWin;

// The game state holder: switches the four menus, reports the start and end of a level to the
// services root and advances the level counter on a win. The game enters Playing at start and stays
// there in normal play.
class Game final : public QXBehaviour {
  ENGINE_COMPONENT(Game)

  enum class States { None = 0, Home = 1, Playing = 2, Lose = 3, Win = 4 };

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Start() override;

  States state() const { return _state; }
  // A change raises onStateChange before the menus switch; setting the current state does nothing.
  void SetState(States value);
  // The level map instance in the scene, or nullptr.
  Map* map() const { return _map.Get(); }

  // Only while the registry's game is Playing.
  void Win();
  void Lose();
  void HideAllMenus();
  // Replaces the map instance with one of the template the map loader picks.
  void Reset();

  // The four screens set in the scene, or nullptr. The stations reach the HUD elements they share
  // through menuGame().
  MenuHome* menuHome() const;
  MenuGame* menuGame() const;
  MenuLose* menuLose() const;
  MenuWin* menuWin() const;

  engine::Event<States> onStateChange;

 private:
  static void Show(const engine::Ref<AMenu>& menu);

  // Kept as plain menus: switching screens needs nothing more, and any menu may stand in for a screen.
  engine::Ref<AMenu> _menuHome;
  engine::Ref<AMenu> _menuGame;
  engine::Ref<AMenu> _menuLose;
  engine::Ref<AMenu> _menuWin;
  States _state = States::None;
  engine::Ref<Map> _map;
};

}  // namespace Brenvik
