#pragma once

// The shipped main scene at a chosen level and syringe stock, played at the DNA machine the way a
// person plays it: travel there by tapping the machine's indicator (or walk in), take the station's
// action, tap the colour keys on the machine's panel through the camera, use the HUD's eraser.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dna/DNAController.h"
#include "dna/DinoManager.h"
#include "dna/EggController.h"
#include "dna/MachineController.h"
#include "dna/PadController.h"
#include "dna/UI_MachineButton.h"
#include "frame/DataManager.h"
#include "lab/SyringeStack.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/WaypointIndicator.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdOverlay.h"
#include "services/QXRatePopup.h"
#include "tests/animals/HuntingWorld.h"
#include "zoo/AnimalZoo.h"

namespace dnatest {

using Brenvik::SyringeType;
using Stock = std::map<SyringeType, int>;

inline std::string SyringeKey(SyringeType type) {
  return "SYRINGE_KEY" + std::string(Brenvik::SyringeTypeName(type));
}

// The dinosaurs the shipped catalogue lists; tests name them by id.
inline const Brenvik::Dino& CatalogueDino(int id) {
  for (const Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos)
    if (dino.id == id) return dino;
  ADD_FAILURE() << "no dinosaur " << id << " in the catalogue";
  return Brenvik::DinoManager::Instance()->dinos.front();
}

class MachineWorld {
 public:
  // `unlocked` names dinosaurs stored as created before the scene loads (dinosaur 0 always is).
  explicit MachineWorld(int level, const Stock& stock = {}, const std::vector<int>& unlocked = {},
                        const std::filesystem::path& data = {},
                        const std::function<void(frametest::MainSceneWorld&)>& beforeLoad = {})
      : _game(
            level, UnlockFlags(unlocked),
            [&](frametest::MainSceneWorld& app) {
              for (const auto& [type, count] : stock) app.Store().SetInt(SyringeKey(type), count);
              if (beforeLoad) beforeLoad(app);
            },
            data) {
    if (_game.ready) DismissRatePopup();
  }

  huntingtest::HuntingWorld& Game() { return _game; }
  frametest::MainSceneWorld& App() { return _game.App(); }
  engine::World& World() { return _game.World(); }
  void Run(int frames) { _game.Run(frames); }
  void RunSeconds(float seconds) { _game.RunSeconds(seconds); }
  bool Ready() const { return _game.ready; }

  Brenvik::MachineController& Machine() { return *Brenvik::MachineController::Instance(); }
  Brenvik::DNAController& Strand() { return *Brenvik::DNAController::Instance(); }
  Brenvik::PadController& Pad() { return *Brenvik::PadController::Instance(); }
  Brenvik::SyringeStack& Syringes() { return *Brenvik::SyringeStack::Instance(); }
  Brenvik::AnimalZoo& Zoo() { return *Brenvik::AnimalZoo::Instance(); }
  Brenvik::MenuGame& Hud() { return _game.Hud(); }
  Brenvik::Character& Hero() { return _game.Hero(); }
  int Stocked(SyringeType type) { return Syringes().CountOf(type); }
  int Level() { return Brenvik::QXBehaviour::dataManager()->GetLevel(); }

  // From level 4 on the rating popup greets the player; it is closed as a player closes it.
  void DismissRatePopup() {
    auto* popup = Hud().ratePopup.Get();
    if (!popup || !popup->GetGameObject().ActiveInHierarchy() || !popup->_bStarClose) return;
    App().Tap(*popup->_bStarClose);
    Run(30);
    ASSERT_FALSE(popup->GetGameObject().ActiveInHierarchy());
  }

  // Taps the machine's indicator and waits for the travel to end at the machine.
  void TravelToMachine() {
    auto* waypoints = Brenvik::WaypointController::Instance();
    ASSERT_TRUE(waypoints && waypoints->machineWaypoint);
    engine::GameObject* icon = waypoints->machineWaypoint->OnScreenIcon();
    if (!icon || !icon->ActiveInHierarchy()) icon = waypoints->machineWaypoint->OffScreenIcon();
    ASSERT_NE(icon, nullptr) << "the machine's indicator is shown";
    auto* button = icon->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    App().Tap(*button);
    for (int i = 0; i < 60 * 30 && waypoints->IsMoving; ++i) Run(1);
    ASSERT_FALSE(waypoints->IsMoving);
    Run(5);
  }

  // The action button, the ad it may bring closed, and the walk to the machine with the panel rising.
  void TakeMachineAction() {
    ASSERT_TRUE(Hud().bAction->GetGameObject().ActiveInHierarchy()) << "standing in the machine's volume";
    App().Tap(*Hud().bAction);
    _game.CloseAnyAd();
    RunSeconds(0.7f);
  }

  void EnterMachine() {
    TravelToMachine();
    TakeMachineAction();
  }

  // Where the middle of a widget of a world-space canvas is on the screen, through the game camera.
  glm::vec2 OnScreen(const engine::Component& widget) {
    const auto corners = widget.GetComponent<engine::RectTransform>()->WorldCorners();
    const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
    return glm::vec2(_game.Camera().WorldToScreenPoint(centre));
  }

  // A finger on a widget of the machine's panel (or another world-space canvas) for one frame.
  void TapInWorld(const engine::Component& widget) {
    const glm::vec2 at = OnScreen(widget);
    const std::int64_t next = World().GetTime().FrameCount() + 1;
    App().Input().Press(next, at).Release(next + 1, at);
    Run(2);
  }

  // A finger on the colour key, then frames enough for the key to come back up.
  void TapKey(SyringeType type) {
    const Brenvik::UI_MachineButton* key = Machine().GetButton(type);
    ASSERT_NE(key, nullptr);
    TapInWorld(*key);
    RunSeconds(Brenvik::UI_MachineButton::PRESS_HALF * 2.0f + 0.05f);
  }

  void TapEraser() { App().Tap(*Hud().bEraser); }

  // Watches the rewarded ad on screen to its end and closes it (the reward is earned), or closes it as
  // soon as it may be closed (refused).
  void WatchRewardedAd(bool toTheEnd) {
    auto* ads = App().Root()->adsManager.Get();
    auto* network = App().Root()->GetComponent<Brenvik::Toolvane::HouseAdNetwork>();
    ASSERT_TRUE(ads && network);
    for (int i = 0; i < 60 * 60 && ads->IsInterstitialOrRewardedVisible(); ++i) {
      auto* overlay = network->Overlay();
      const bool closable =
          overlay && overlay->CloseButton() && overlay->CloseButton()->GetGameObject().ActiveInHierarchy();
      if (closable && (!toTheEnd || overlay->Completed()))
        App().Tap(*overlay->CloseButton());
      else
        Run(1);
    }
    ASSERT_FALSE(ads->IsInterstitialOrRewardedVisible());
  }

  // Waits until the ads layer has a rewarded ad to show, as it has again a while after the last one.
  void WaitForRewardedAd() {
    auto* ads = App().Root()->adsManager.Get();
    for (int i = 0; i < 60 * 30 && !ads->IsRewardedAdReady(); ++i) Run(1);
    ASSERT_TRUE(ads->IsRewardedAdReady());
  }

  // Taps the keys in order, each once.
  void TapKeys(const std::vector<SyringeType>& keys) {
    for (const SyringeType key : keys) TapKey(key);
  }

  // The colours in the filled slots, slot 0 first.
  std::vector<SyringeType> Filled() {
    std::vector<SyringeType> colours;
    for (int i = 0; i < Strand().CurrentId(); ++i)
      colours.push_back(Strand().Elements()[static_cast<std::size_t>(i)].SyringeType);
    return colours;
  }
  // The first material colour of slot `index`'s first mesh.
  glm::vec4 SlotColour(int index) {
    return Strand().Elements()[static_cast<std::size_t>(index)].meshes.front()->MaterialColor(0);
  }
  glm::vec4 KeyColour(SyringeType type) { return Machine().GetButton(type)->mat.color; }

 private:
  static std::vector<std::pair<std::string, int>> UnlockFlags(const std::vector<int>& unlocked) {
    std::vector<std::pair<std::string, int>> flags;
    for (const int id : unlocked) flags.emplace_back("DINO" + std::to_string(id), 1);
    return flags;
  }

  huntingtest::HuntingWorld _game;
};

}  // namespace dnatest
