// The shared tools that stand on the physics, the renderer and the keyboard.

#include <gtest/gtest.h>

#include "frame/IdleSway.h"
#include "frame/QXBehaviour.h"
#include "frame/QXTool.h"
#include "platform/core/Maths.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"

using Brenvik::QXTool;
using engine::GameObject;

namespace {

// Carries no data: the component search has to find it by type alone.
struct Marker : engine::Component {
  ENGINE_COMPONENT(Marker)
};

struct Typist : Brenvik::QXBehaviour {
  ENGINE_COMPONENT(Typist)
};

struct ToolsScene : ::testing::Test {
  engine::World world;
  engine::ScriptedInputSource* script = nullptr;

  ToolsScene() {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    // The pointer is taken before the source is moved into the input system, as the unique_ptr is
    // null afterwards. The world then owns the source, so script is valid as long as world is.
    script = source.get();
    world.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
    world.AddSystem(std::make_unique<engine::PhysicsSystem>());
  }
  // Places a tagged object with a small sphere collider, which gives the physics-based searches
  // something to find. The radius of 0.2 is small enough that an object 9 away stays clear of a
  // search range of 5.
  GameObject& Thing(const std::string& name, const std::string& tag, glm::vec3 position) {
    GameObject& object = world.CreateGameObject(name);
    object.SetTag(tag);
    object.GetTransform().SetPosition(position);
    object.AddComponent<engine::SphereCollider>().SetRadius(0.2f);
    return object;
  }
};

}  // namespace

TEST_F(ToolsScene, ClosestSearchesKeepTheTagOrComponentAndTheNearest) {
  Thing("FarChicken", "Chicken", {0, 0, 4});
  Thing("NearChicken", "Chicken", {0, 0, 2});
  // Nearest of all, but with neither the tag nor the component, so a search that went by distance
  // alone would return it.
  Thing("Rock", "Untagged", {0, 0, 1});
  Thing("Marked", "Untagged", {3, 0, 0}).AddComponent<Marker>();
  Thing("OutOfReach", "Chicken", {0, 0, 9});

  engine::Transform* closest = QXTool::FindClosestTransform(world, "Chicken", {0, 0, 0}, 5.0f);
  ASSERT_NE(closest, nullptr);
  EXPECT_EQ(closest->GetGameObject().Name(), "NearChicken");
  EXPECT_EQ(QXTool::FindClosestTransform(world, "Dino", {0, 0, 0}, 5.0f), nullptr);
  // Marked is 3 away, behind Rock at 1 and NearChicken at 2, so objects without the component must
  // be skipped and not end the search.
  Marker* marker = QXTool::FindClosestComponent<Marker>(world, {0, 0, 0}, 5.0f);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(marker->GetGameObject().Name(), "Marked");
}

TEST_F(ToolsScene, ForwardTargetIgnoresWhatIsBehindEvenWhenItIsNearest) {
  Thing("Behind", "Target", {0, 0, -1});
  Thing("Beside", "Target", {3, 0, 0});
  Thing("Ahead", "Target", {0, 0, 4});
  GameObject& hunter = world.CreateGameObject("Hunter");
  // The hunter stands at the origin facing +Z. Behind is 1 away but has a negative forward part
  // and drops out. Beside has a forward part of exactly 0 and stays in, and at 3 away it beats
  // Ahead at 4.
  engine::Transform* target = QXTool::FindNearestForwardTarget("Target", hunter.GetTransform(), 10.0f);
  ASSERT_NE(target, nullptr);
  EXPECT_EQ(target->GetGameObject().Name(), "Beside") << "exactly at its side still counts";
}

TEST_F(ToolsScene, SetRendererColorFadesEveryMaterial) {
  auto& renderer = world.CreateGameObject("Ghost").AddComponent<engine::MeshRenderer>();
  // Two materials, so that changing just the first one would fail the loop below.
  renderer.SetMaterials({engine::RenderMaterial{}, engine::RenderMaterial{}});
  QXTool::SetRendererColor(renderer, {1, 1, 1, 0.5f});
  for (const engine::RenderMaterial& material : renderer.Materials()) {
    EXPECT_EQ(material.blend, engine::BlendMode::Fade);
    EXPECT_FLOAT_EQ(material.color.a, 0.5f);
  }
}

TEST_F(ToolsScene, KeyboardHandsOverTheTextOnlyWhenFinishedWithDone) {
  auto& typist = world.CreateGameObject("Typist").AddComponent<Typist>();
  std::vector<std::string> received;
  typist.OpenKeyboard([&](const std::string& text) { received.push_back(text); }, "Rex");
  script->Type(2, "y").PressKey(3, engine::InputKey::Return);
  world.Run(6, 1.0f / 60.0f);
  EXPECT_EQ(received, (std::vector<std::string>{"Rexy"}));

  typist.OpenKeyboard([&](const std::string& text) { received.push_back(text); }, "Bob");
  // Script frames count from the start of the world, not from the latest Run. The first run used
  // up frames 1 to 6, so this input has to fall within 7 to 12.
  script->Type(8, "z").PressKey(9, engine::InputKey::Escape);
  world.Run(6, 1.0f / 60.0f);
  EXPECT_EQ(received.size(), 1u) << "a cancelled keyboard calls nothing";
}

TEST_F(ToolsScene, IdleSwayLeansAndBreathesOnGameTimeAndStopsWithIt) {
  GameObject& tree = world.CreateGameObject("Tree");
  auto& sway = tree.AddComponent<Brenvik::IdleSway>();
  sway.angle = 2.0f;
  sway.scaleAmount = 0.1f;
  sway.period = 2.0f;
  world.Run(30, 1.0f / 60.0f);  // a quarter of the swing: fully over to one side
  // After 0.5 s of a 2 s period the swing is at its peak: the full angle of 2 degrees, and a scale
  // of 1 + 0.1 = 1.1.
  EXPECT_NEAR(tree.GetTransform().LocalEulerAngles().z, 2.0f, 0.15f);
  EXPECT_NEAR(tree.GetTransform().LocalScale().x, 1.1f, 0.01f);
  world.Run(30, 1.0f / 60.0f);
  // An angle just below zero may be read back as nearly 360, so it is wrapped before being
  // compared with 0.
  EXPECT_NEAR(engine::WrapAngle180(tree.GetTransform().LocalEulerAngles().z), 0.0f, 0.15f) << "back upright";
  world.GetTime().SetTimeScale(0.0f);  // a full-screen ad
  const glm::quat still = tree.GetTransform().LocalRotation();
  world.Run(20, 1.0f / 60.0f);
  // Compared exactly, without a tolerance: while game time stands still the pose must not drift at
  // all.
  EXPECT_EQ(tree.GetTransform().LocalRotation(), still);
}
