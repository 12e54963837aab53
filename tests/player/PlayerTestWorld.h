/*
 * Builds a running world around the lab scene and gives tests short handles on its character,
 * controls, menu and waypoints. A test scripts a finger or calls the character, runs frames, then
 * reads position, speed or animator state. Scripted input is keyed by frame number and takes
 * effect only as frames run, so the helpers schedule it from the current frame count.
 */
#pragma once
// The lab fixture (tests/data/player/Lab.scene) in a world built the way the app builds it: scripted
// input, UI events, physics and UI layout, the services bootstrapped first, the frame and player
// components registered. The screen is the reference 1248 x 2688, driven at 60 frames per second.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "animals/AnimalRegistration.h"
#include "frame/FrameRegistration.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/anim/Animator.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRegistration.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/PlayerRegistration.h"
#include "player/WaypointController.h"
#include "services/ADataManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace playertest {

constexpr float kFrame = servicestest::kFrame;
constexpr float kScreenHeight = 2688.0f;
// Half of 1248 and half of 2688, so it has to change together with the screen size.
constexpr glm::vec2 kScreenCentre{624.0f, 1344.0f};

inline void RegisterTypes(engine::TypeRegistry& types) {
  engine::RegisterRenderComponents(types);
  engine::RegisterPhysicsComponents(types);
  engine::RegisterAnimComponents(types);
  engine::RegisterUiComponents(types);
  Brenvik::RegisterFrameComponents(types);
  Brenvik::RegisterPlayerComponents(types);
  Brenvik::RegisterAnimalComponents(types);
}

inline servicestest::WorldSetup Setup() {
  servicestest::WorldSetup setup;
  setup.registerTypes = RegisterTypes;
  return setup;
}

class LabWorld {
 public:
  // The member app is built before this body runs, so the services already exist here. The level
  // is written before the scene loads, so components that read it on starting find the value the
  // test asked for.
  explicit LabWorld(int level) {
    Brenvik::Toolvane::ADataManager::SetInt("LEVEL", level);
    engine::World& world = app.World();
    engine::RegisterAnimAssets(*world.GetResources());
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // Taken before the move below empties the unique_ptr. The input system owns the source, so
    // this pointer is valid only as long as that system lives.
    script = source.get();
    auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    auto& uiEvents = world.AddSystem(std::make_unique<engine::UiEventSystem>(world));
    input.AddHandler(uiEvents, engine::InputSystem::kUiPriority);
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    world.AddSystem(std::make_unique<engine::UiSystem>());
    const auto json = engine::Resources::ParseJsonFile(std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) /
                                                       "player" / "Lab.scene");
    // A constructor cannot use the ASSERT macros, which return from the function. A file that
    // fails to parse is recorded as a failure and the load goes on with empty JSON.
    EXPECT_TRUE(json.has_value());
    engine::SceneAsset scene{
        .path = "player/Lab", .name = "Lab", .root = json.value_or(nlohmann::ordered_json())};
    EXPECT_TRUE(world.LoadScene(scene));
    // Gives the loaded components a first frame before the test touches them.
    Run(1);
  }

  engine::World& World() { return app.World(); }
  void Run(int frames) { app.Run(frames); }
  // Adding 0.5 before the cast rounds to the nearest frame: 0.5 s gives 30 frames, even if the
  // division lands just under 30. This holds for non-negative times.
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }
  std::int64_t Frame() { return World().GetTime().FrameCount(); }

  // The handles from here on are looked up afresh on each call and dereferenced unchecked, so the
  // scene must contain what they name.
  Brenvik::Player& Controls() { return *Brenvik::QXBehaviour::player(); }
  Brenvik::Character& Hero() { return *Controls().character; }
  engine::Transform& Body() { return Hero().GetTransform(); }
  engine::Rigidbody& Rb() { return *Hero().GetComponent<engine::Rigidbody>(); }
  engine::Animator& Anim() { return *Hero().GetComponent<engine::Animator>(); }
  Brenvik::Game& CurrentGame() { return *Brenvik::QXBehaviour::game(); }
  Brenvik::MenuGame& Hud() { return *CurrentGame().menuGame(); }
  Brenvik::WaypointController& Waypoints() { return *Brenvik::WaypointController::Instance(); }
  engine::Transform& Named(const std::string& name) { return World().Find(name)->GetTransform(); }

  // Walking speed along the character's own forward axis.
  float ForwardSpeed() { return glm::dot(Rb().Velocity(), Body().Forward()); }
  // Leaves out vertical speed, so falling does not count. It has no sign and includes sideways
  // drift, which ForwardSpeed would miss.
  float HorizontalSpeed() {
    const glm::vec3 v = Rb().Velocity();
    return glm::length(glm::vec2(v.x, v.z));
  }
  // In degrees. Angles wrap, so turns are best compared through DeltaAngle.
  float Yaw() { return Body().EulerAngles().y; }

  // A finger down at the screen's centre on the next frame, moved by `offset` one frame later and held.
  // Returns the frame of the move.
  std::int64_t Hold(glm::vec2 offset) {
    // The current frame has already run, so the press goes on the next one. From frame 10 the
    // finger goes down at 11 and moves at 12, which is the value returned.
    const std::int64_t down = Frame() + 1;
    script->Press(down, kScreenCentre).MoveTo(down + 1, kScreenCentre + offset);
    Run(2);
    return down + 1;
  }
  void Lift(glm::vec2 offset) {
    // The offset counts from the screen's centre, not from the finger's last place; passing the
    // one given to Hold lifts it without further travel.
    script->Release(Frame() + 1, kScreenCentre + offset);
    Run(1);
  }

  servicestest::ServicesTestWorld app{Setup()};
  engine::ScriptedInputSource* script = nullptr;
};

}  // namespace playertest
