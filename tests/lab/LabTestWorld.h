#pragma once

// The lab fixture (tests/data/lab: Scenes/Lab.scene with three active rooms and a closed one, a popup
// container, the HUD's popup panel, caption and bed list; Creatures/Critter.prefab, a small creature;
// Lab/UIBed.prefab, the HUD entry) on the services, at a given level, driven at 60 frames per second.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "animals/Animal.h"
#include "animals/AnimalRegistration.h"
#include "frame/FrameRegistration.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "lab/LabController.h"
#include "lab/LabRegistration.h"
#include "lab/Room.h"
#include "lab/UI_Bed.h"
#include "platform/anim/AnimRegistration.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/RenderRegistration.h"
#include "platform/ui/UiRegistration.h"
#include "platform/ui/UiSystem.h"
#include "services/ADataManager.h"
#include "tests/services/ServicesTestWorld.h"

namespace labtest {

constexpr float kFrame = servicestest::kFrame;

inline void RegisterTypes(engine::TypeRegistry& types) {
  engine::RegisterRenderComponents(types);
  engine::RegisterPhysicsComponents(types);
  engine::RegisterAnimComponents(types);
  engine::RegisterUiComponents(types);
  Brenvik::RegisterFrameComponents(types);
  Brenvik::RegisterAnimalComponents(types);
  Brenvik::RegisterLabComponents(types);
}

inline servicestest::WorldSetup Setup() {
  servicestest::WorldSetup setup;
  setup.contentRoot = std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "lab";
  setup.registerTypes = RegisterTypes;
  return setup;
}

class LabWorld {
 public:
  explicit LabWorld(int level) {
    Brenvik::Toolvane::ADataManager::SetInt("LEVEL", level);
    engine::World& world = app.World();
    engine::RegisterAnimAssets(*world.GetResources());
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
    world.AddSystem(std::make_unique<engine::UiSystem>());
    const auto scene = world.GetResources()->Load<engine::SceneAsset>("Scenes/Lab");
    EXPECT_TRUE(scene && world.LoadScene(*scene));
    Run(1);
  }

  engine::World& World() { return app.World(); }
  void Run(int frames) { app.Run(frames); }
  void RunSeconds(float seconds) { Run(static_cast<int>(seconds / kFrame + 0.5f)); }

  Brenvik::LabController& Lab() { return *Brenvik::LabController::Instance(); }
  Brenvik::MenuGame& Hud() { return *Brenvik::QXBehaviour::game()->menuGame(); }
  // Inactive objects included: the fixture's closed room is one.
  engine::GameObject& Object(const std::string& name) {
    for (engine::GameObject* object : World().AllObjects(true))
      if (object->Name() == name) return *object;
    ADD_FAILURE() << "no object '" << name << "' in the fixture";
    return *World().AllObjects(true).front();
  }
  Brenvik::Room& RoomNamed(const std::string& name) { return *Object(name).GetComponent<Brenvik::Room>(); }
  engine::Transform& Named(const std::string& name) { return Object(name).GetTransform(); }

  // A fixture creature standing on the ground at `position`, through its first frame.
  Brenvik::Animal& Spawn(const glm::vec3& position) {
    const auto critter = World().GetResources()->Load<engine::Prefab>("Creatures/Critter");
    EXPECT_TRUE(critter);
    engine::GameObject* object = World().Instantiate(*critter, position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    Run(1);
    return *object->GetComponent<Brenvik::Animal>();
  }
  // A captured animal as the sniper post hands it over.
  Brenvik::Animal& Capture(const glm::vec3& position) {
    Brenvik::Animal& animal = Spawn(position);
    Lab().AddAnimal(animal);
    Lab().AddAnimalPopup(animal);
    return animal;
  }

  servicestest::ServicesTestWorld app{Setup()};
};

}  // namespace labtest
