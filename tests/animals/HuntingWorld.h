#pragma once

// The shipped main scene at a chosen level, played the way a person plays the sniper post: travel there
// by tapping its indicator, take the station's action, aim by dragging, shoot with the fire button.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "animals/Animal.h"
#include "animals/EntitySpawner.h"
#include "animals/HuntController.h"
#include "frame/Cam.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/LabController.h"
#include "lab/Room.h"
#include "platform/core/Maths.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/WaypointController.h"
#include "services/AdsManager.h"
#include "services/HouseAdNetwork.h"
#include "services/HouseAdOverlay.h"
#include "tests/support/MainSceneWorld.h"

namespace huntingtest {

using Brenvik::Animal;
using Brenvik::QXBehaviour;

// Degrees of turn per pixel of horizontal finger travel while aiming, and of pitch per pixel of vertical
// travel (the player's aiming factors at the headless screen of 540 x 1170).
inline float AimYawPerPixel() {
  return Brenvik::Player::AIM_TURN_FACTOR * 0.1f / (1170.0f / 2688.0f);
}
inline constexpr float kAimPitchPerPixel = -Brenvik::Player::AIM_PITCH_FACTOR;
// Degrees of turn per pixel of horizontal travel while walking.
inline float WalkYawPerPixel() {
  return Brenvik::Player::TURN_FACTOR * 0.1f / (1170.0f / 2688.0f);
}

class HuntingWorld {
 public:
  // A `level` of 0 writes nothing: a fresh install. `stored` names further keyed-store values (logical key,
  // value) written before the scene loads; `beforeLoad` runs then too (a recorder attached to the input,
  // say). Progress is kept in `dataDirectory` when one is given (MainSceneWorld).
  explicit HuntingWorld(int level, const std::vector<std::pair<std::string, int>>& stored = {},
                        const std::function<void(frametest::MainSceneWorld&)>& beforeLoad = {},
                        const std::filesystem::path& dataDirectory = {})
      : _app(dataDirectory) {
    if (beforeLoad) beforeLoad(_app);
    if (level > 0) _app.Store().SetInt("LEVEL1", level);
    for (const auto& [key, value] : stored) _app.Store().SetInt(key + "1", value);
    ready = _app.LoadMainScene();
    _app.Run(12);  // past the indicators' reveal by level
  }

  frametest::MainSceneWorld& App() { return _app; }
  engine::World& World() { return _app.World(); }
  void Run(int frames) { _app.Run(frames); }
  void RunSeconds(float seconds) { _app.Run(static_cast<int>(std::lround(seconds * 60.0f))); }

  Brenvik::MenuGame& Hud() { return *QXBehaviour::game()->menuGame(); }
  Brenvik::HuntController& Hunt() { return *QXBehaviour::player()->huntController; }
  Brenvik::Character& Hero() { return *QXBehaviour::player()->character; }
  engine::Camera& Camera() { return *QXBehaviour::cam()->qxCamera; }
  Brenvik::EntitySpawner& Spawner() { return *Brenvik::EntitySpawner::Instance(); }
  Brenvik::LabController& Lab() { return *Brenvik::LabController::Instance(); }

  // Taps the sniper post's indicator and waits for the travel to end in the post's volume.
  void TravelToSniperPost() {
    auto* waypoints = Brenvik::WaypointController::Instance();
    ASSERT_TRUE(waypoints && waypoints->sniperWaypoint);
    engine::GameObject* icon = waypoints->sniperWaypoint->OnScreenIcon();
    if (!icon || !icon->ActiveInHierarchy()) icon = waypoints->sniperWaypoint->OffScreenIcon();
    ASSERT_NE(icon, nullptr);
    auto* button = icon->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    _app.Tap(*button);
    for (int i = 0; i < 60 * 30 && waypoints->IsMoving; ++i) Run(1);
    ASSERT_FALSE(waypoints->IsMoving);
    Run(5);
  }

  // The action button of the post; an ad the ads layer puts up first is closed like a player would.
  void TakeSniperAction() {
    ASSERT_TRUE(Hud().bAction->GetGameObject().ActiveInHierarchy()) << "standing in the post's volume";
    _app.Tap(*Hud().bAction);
    CloseAnyAd();
    Run(70);  // the zoom lasts one second
  }

  // Holds a drag up (forwards, direction 1) or down (backwards, -1) at full speed for `frames`.
  void Walk(float direction, int frames) {
    const glm::vec2 from(270.0f, 585.0f);
    const glm::vec2 to = from + glm::vec2(0.0f, 300.0f * direction);
    const std::int64_t down = World().GetTime().FrameCount() + 1;
    _app.Input().Press(down, from);
    for (int i = 1; i <= 10; ++i) _app.Input().MoveTo(down + i, from + (to - from) * (i / 10.0f));
    _app.Input().Release(down + frames, to);
    Run(frames + 10);
  }

  // Turns the character to `yaw` (degrees) with sideways drags.
  void TurnTo(float yaw) {
    engine::Transform& body = Hero().GetTransform();
    for (int turn = 0; turn < 4; ++turn) {
      const float error = engine::WrapAngle180(yaw - body.EulerAngles().y);
      if (std::abs(error) < 2.0f) return;
      const float travel = std::clamp(error / WalkYawPerPixel(), -480.0f, 480.0f);
      const glm::vec2 from(270.0f - travel / 2.0f, 400.0f);
      const std::int64_t down = World().GetTime().FrameCount() + 1;
      const std::int64_t up = _app.Input().Drag(down, from, from + glm::vec2(travel, 0.0f), 8);
      Run(static_cast<int>(up - down) + 2);
    }
  }

  // Turns the character towards `point`, then walks there with a held drag up; a few legs, as a player
  // corrects the way.
  void WalkTo(const glm::vec3& point) {
    engine::Transform& body = Hero().GetTransform();
    for (int leg = 0; leg < 6; ++leg) {
      const glm::vec3 to = point - body.Position();
      const float distance = glm::length(glm::vec2(to.x, to.z));
      if (distance < 0.4f) return;
      TurnTo(glm::degrees(std::atan2(to.x, to.z)));
      Walk(1.0f, std::max(6, static_cast<int>(distance / Hero().movementSpeed * 60.0f * 0.8f)));
    }
  }

  void EnterScope() {
    TravelToSniperPost();
    TakeSniperAction();
  }

  // Taps the close button of a full-screen ad, as a player does once it may be closed.
  void CloseAnyAd() {
    auto* ads = _app.Root()->adsManager.Get();
    auto* network = _app.Root()->GetComponent<Brenvik::Toolvane::HouseAdNetwork>();
    for (int i = 0; i < 60 * 10 && ads && network && ads->IsInterstitialOrRewardedVisible(); ++i) {
      auto* overlay = network->Overlay();
      if (overlay && overlay->CloseButton() && overlay->CloseButton()->GetGameObject().ActiveInHierarchy())
        _app.Tap(*overlay->CloseButton());
      else
        Run(1);
    }
  }

  // What the centre of the view hits now, as the shot's ray sees it.
  std::optional<engine::PhysicsHit> CentreHit() {
    const engine::Transform& view = Camera().GetTransform();
    return engine::PhysicsSystem::Of(World())->Raycast(view.Position(), view.Forward(),
                                                       Brenvik::HuntController::SHOT_RANGE, Hunt().mask);
  }

  // Drags the finger so that the centre of the view turns onto `point` (a few corrections, as a player
  // would make them). Returns whether the centre hits `target`'s collider, when one is given.
  bool AimAt(const glm::vec3& point, const Animal* target = nullptr) {
    for (int attempt = 0; attempt < 4; ++attempt) {
      if (target && HitsTarget(*target)) return true;
      const engine::Transform& view = Camera().GetTransform();
      const glm::vec3 to = point - view.Position();
      const glm::vec3 forward = view.Forward();
      const float yawError = Degrees(std::atan2(to.x, to.z) - std::atan2(forward.x, forward.z));
      const float pitchError = Degrees(std::atan2(-to.y, glm::length(glm::vec2(to.x, to.z))) -
                                       std::atan2(-forward.y, glm::length(glm::vec2(forward.x, forward.z))));
      const glm::vec2 travel(Wrap(yawError) / AimYawPerPixel(), -pitchError / kAimPitchPerPixel);
      if (glm::length(travel) < 0.5f) break;
      const glm::vec2 from(270.0f - travel.x / 2.0f, 560.0f - travel.y / 2.0f);
      const std::int64_t down = World().GetTime().FrameCount() + 1;
      const std::int64_t up = _app.Input().Drag(down, from, from + travel, 6);
      Run(static_cast<int>(up - down) + 2);
    }
    return target ? HitsTarget(*target) : true;
  }

  // Turns the view onto a living animal of the hunting ground, the nearest standing one that the view
  // can reach, and returns it; waits for the ground to calm down after a shot, as a player would.
  Animal* AimAtNearestAnimal() {
    for (int wait = 0; wait < 20; ++wait) {
      for (Animal* animal : StandingAnimals())
        if (AimAt(BodyCentre(*animal), animal)) return animal;
      RunSeconds(0.25f);
    }
    return nullptr;
  }

  void Shoot() { _app.Tap(*Hud().bShoot); }

  // The living animals that stand still (eating), nearest to the camera first.
  std::vector<Animal*> StandingAnimals() {
    std::vector<Animal*> found;
    for (const engine::Ref<Animal>& animal : Spawner().CurrentAnimals())
      if (animal && !animal->IsDead() && animal->Speed() == 0.0f &&
          animal->GetGameObject().ActiveInHierarchy())
        found.push_back(animal.Get());
    const glm::vec3 from = Camera().GetTransform().Position();
    std::sort(found.begin(), found.end(), [&from](const Animal* a, const Animal* b) {
      return glm::distance(from, a->GetTransform().Position()) <
             glm::distance(from, b->GetTransform().Position());
    });
    return found;
  }

  static glm::vec3 BodyCentre(const Animal& animal) {
    // The creatures stand on their feet: aim a little above the root, at the body.
    return animal.GetTransform().Position() +
           glm::vec3(0.0f, 0.5f * animal.GetTransform().LocalScale().y, 0.0f);
  }

  bool ready = false;

 private:
  bool HitsTarget(const Animal& target) {
    const auto hit = CentreHit();
    return hit && hit->collider && &hit->collider->GetGameObject() == &target.GetGameObject();
  }
  static float Degrees(float radians) { return glm::degrees(radians); }
  static float Wrap(float degrees) { return engine::WrapAngle180(degrees); }

  frametest::MainSceneWorld _app;
};

}  // namespace huntingtest
