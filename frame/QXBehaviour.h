#pragma once

#include <functional>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/input/Keyboard.h"

namespace Brenvik::Toolvane {
class QXManager;
}

namespace Brenvik {

class Cam;
class DataManager;
class Game;
class Player;
class ResourcesManager;

// Base of every game component. Its static registry gives each component the shared objects of the
// running game; each slot is filled by its object's own creation step (a later one overwrites an
// earlier one) and reads as empty once that object is destroyed. QXMANAGER is copied from the services
// root by the first creation step that finds it empty.
class QXBehaviour : public engine::Component {
 public:
  static Game* game() { return GAME.Get(); }
  static DataManager* dataManager() { return DATAMANAGER.Get(); }
  static ResourcesManager* resourcesManager() { return RESOURCESMANAGER.Get(); }
  static Toolvane::QXManager* qxManager() { return QXMANAGER.Get(); }
  static Player* player() { return PLAYER.Get(); }
  static Cam* cam() { return CAM.Get(); }

  // GAME, DATAMANAGER, RESOURCESMANAGER, PLAYER and CAM are all set; the services root plays no part.
  static bool IsInit();

  void Awake() override;
  void OnApplicationQuit() override;
  void OnDestroy() override;
  // Clean-up on destruction that must not run while the app shuts down.
  virtual void OnDestroyNotQuitting() {}

  // Calls `lambda` once after `delay` seconds of game time (real time with `unscaleTIme`), always in a
  // later frame. The wait belongs to this component: it is dropped, and `lambda` never runs, when this
  // object is deactivated or destroyed first.
  engine::RoutineHandle InvokeCallback(float delay, std::function<void()> lambda, bool unscaleTIme = false);

  // Screen size over the reference resolution 1248 x 2688.
  float ScreenScaleW() const;
  float ScreenScaleH() const;

  // Opens the platform's on-screen keyboard with these settings; once it closes with "done", `action`
  // gets the typed text (a cancelled keyboard calls nothing). Does nothing when no keyboard can open.
  void OpenKeyboard(std::function<void(const std::string&)> action, const std::string& text,
                    engine::KeyboardType keyboardType = engine::KeyboardType::Default,
                    bool autocorrection = true, bool multiline = false, bool secure = false,
                    bool alert = false, const std::string& textPlaceholder = "", int characterLimit = 0);

  bool isQuitting = false;

 protected:
  engine::Keyboard* _keyboard = nullptr;  // the keyboard opened by OpenKeyboard, owned by the input system
  std::function<void(const std::string&)> _keyboardAction;

  static inline engine::Ref<Game> GAME;
  static inline engine::Ref<DataManager> DATAMANAGER;
  static inline engine::Ref<ResourcesManager> RESOURCESMANAGER;
  static inline engine::Ref<Toolvane::QXManager> QXMANAGER;
  static inline engine::Ref<Player> PLAYER;
  static inline engine::Ref<Cam> CAM;
};

}  // namespace Brenvik
