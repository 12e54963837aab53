/*
 * Tests physics as game objects meet it: components describe colliders and bodies, the world
 * steps, and results come back as trigger callbacks, written transforms or query hits. The fixture
 * supplies a world with a physics system and builders for a trigger volume and a kinematic mover.
 * Tests arrange objects, run some frames, then compare event logs or positions. Expected distances
 * follow from the sizes and positions set in each test, so changing a shape means changing its
 * numbers too.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/LayerCollision.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

using engine::GameObject;

namespace {

// Sixty frames make one second, so a run of 180 lasts three.
constexpr float kDt = 1.0f / 60.0f;

// Counts the trigger contacts its object hears, by the other object's name.
struct ContactLog : engine::Component {
  ENGINE_COMPONENT(ContactLog)
  std::vector<std::string> events;
  void OnTriggerEnter(engine::Collider& other) override {
    events.push_back("enter " + other.GetGameObject().Name());
  }
  void OnTriggerExit(engine::Collider& other) override {
    events.push_back("exit " + other.GetGameObject().Name());
  }
};

// The world must stay declared before the physics reference, because that member's initializer
// already uses it. The world takes ownership of the system, and the reference is for queries.
struct PhysicsScene : ::testing::Test {
  engine::World world;
  engine::PhysicsSystem& physics = world.AddSystem(std::make_unique<engine::PhysicsSystem>());

  // Builds a trigger box without a Rigidbody, so contacts depend on the other object having one.
  GameObject& Volume(const std::string& name, glm::vec3 position, glm::vec3 size) {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.size = size;
    box.SetTrigger(true);
    return object;
  }
  // Being kinematic, the mover stays where its transform puts it and does not fall. Its sphere is
  // solid, which shows that one trigger in a pair is enough.
  GameObject& Mover(const std::string& name, glm::vec3 position) {
    GameObject& object = world.CreateGameObject(name);
    object.GetTransform().SetPosition(position);
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetKinematic(true);
    object.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
    return object;
  }
};

}  // namespace

TEST_F(PhysicsScene, KinematicBodyMovedByATweenEntersAndLeavesAVolumeOnceEach) {
  GameObject& volume = Volume("Station", {0, 0, 5}, {2, 2, 2});
  auto& stationLog = volume.AddComponent<ContactLog>();
  GameObject& walker = Mover("Walker", {0, 0, 0});
  auto& walkerLog = walker.AddComponent<ContactLog>();
  // The walker covers 5 units per second. The volume spans z 4 to 6 and the sphere reaches 0.5
  // further, so they touch from z 3.5 (0.7 s) to z 6.5 (1.3 s). The 150 frames last 2.5 s, past
  // the end of the tween.
  world.Tweens().Move(walker.GetTransform(), {0, 0, 10}, 2.0f).SetEase(engine::Ease::Linear);
  world.Run(150, kDt);
  EXPECT_EQ(stationLog.events, (std::vector<std::string>{"enter Walker", "exit Walker"}));
  EXPECT_EQ(walkerLog.events, (std::vector<std::string>{"enter Station", "exit Station"}))
      << "both objects hear the contact";
}

TEST_F(PhysicsScene, ColliderDisabledInsideAVolumeLeavesAndReentersWhenEnabled) {
  GameObject& volume = Volume("Station", {0, 0, 0}, {4, 4, 4});
  auto& log = volume.AddComponent<ContactLog>();
  GameObject& walker = Mover("Walker", {0, 0, 0});
  // The walker starts inside, so its first contact is an enter without any movement.
  world.Run(3, kDt);
  ASSERT_EQ(log.events, (std::vector<std::string>{"enter Walker"}));
  walker.GetComponent<engine::SphereCollider>()->SetEnabled(false);
  world.Run(3, kDt);
  walker.GetComponent<engine::SphereCollider>()->SetEnabled(true);
  world.Run(3, kDt);
  // Deactivating the whole object must give an exit just as disabling its collider did.
  walker.SetActive(false);
  world.Run(3, kDt);
  EXPECT_EQ(log.events,
            (std::vector<std::string>{"enter Walker", "exit Walker", "enter Walker", "exit Walker"}));
}

TEST_F(PhysicsScene, DynamicBodyFallsOntoTheFloorAndWritesItsPoseBack) {
  GameObject& floor = world.CreateGameObject("Floor");
  floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  GameObject& ball = world.CreateGameObject("Ball");
  ball.GetTransform().SetPosition({0, 3, 0});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
  // The floor's top is at y 0, so the ball's centre comes to rest at its radius, 0.5. The drop
  // takes about 0.7 s, and the rest of the run lets it settle.
  world.Run(180, kDt);
  EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);

  // Setting the transform teleports the body.
  ball.GetTransform().SetPosition({5, 2, 0});
  world.Step(kDt);
  world.Step(kDt);
  // Just x is compared, because the ball is falling again from its new height.
  EXPECT_NEAR(ball.GetTransform().Position().x, 5.0f, 1e-3f);
}

TEST_F(PhysicsScene, RayCastsSeeOnlyTheMaskedLayersAndOverlapsKeepCreationOrder) {
  GameObject& near = world.CreateGameObject("Near");
  near.SetLayer(9);
  near.AddComponent<engine::BoxCollider>();
  near.GetTransform().SetPosition({0, 0, 3});
  GameObject& far = world.CreateGameObject("Far");
  far.SetLayer(8);
  far.AddComponent<engine::BoxCollider>();
  far.GetTransform().SetPosition({0, 0, 6});
  world.Step(kDt);

  // The ray goes through the nearer box, which is on layer 9, and meets the face of the farther
  // one at 6 - 0.5 = 5.5.
  auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1}, 100.0f, engine::LayerBit(8));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider->GetGameObject().Name(), "Far");
  EXPECT_NEAR(hit->distance, 5.5f, 1e-3f);
  EXPECT_EQ(physics.Raycast({0, 0, 0}, {0, 0, 1})->collider->GetGameObject().Name(), "Near");
  // The nearer face is at 2.5, half a unit past this limit.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, 2.0f)) << "beyond the maximum distance";

  // Both boxes have their closest face 1 unit from the centre, so distance cannot decide the order
  // of the results.
  const auto found = physics.OverlapSphere({0, 0, 4.5f}, 3.0f);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0]->GetGameObject().Name(), "Near");
  EXPECT_EQ(found[1]->GetGameObject().Name(), "Far");
}

TEST_F(PhysicsScene, ScalingABodyAfterCreationGrowsItsCollider) {
  GameObject& creature = world.CreateGameObject("Creature");
  creature.GetTransform().SetPosition({0, 0, 5});
  auto& body = creature.AddComponent<engine::Rigidbody>();
  // Without gravity the body stays on the line of the rays.
  body.useGravity = false;
  creature.AddComponent<engine::BoxCollider>();  // one unit across
  world.Step(kDt);
  ASSERT_NEAR(physics.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-3f);

  creature.GetTransform().SetLocalScale(glm::vec3(2.0f));
  world.Step(kDt);
  // Half the box's depth is now 1 instead of 0.5, so the hit moves from 4.5 to 5 - 1 = 4.
  const auto hit = physics.Raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->distance, 4.0f, 1e-3f) << "the box is two units across now";
  // At height 0.8 this ray would pass over the unscaled box, whose top was at 0.5.
  EXPECT_TRUE(physics.Raycast({0, 0.8f, 0}, {0, 0, 1})) << "and two units high";
}

TEST_F(PhysicsScene, DestroyedColliderIsGoneFromQueriesAndReportsNothing) {
  GameObject& volume = Volume("Station", {0, 0, 0}, {4, 4, 4});
  auto& log = volume.AddComponent<ContactLog>();
  GameObject& walker = Mover("Walker", {0, 0, 0});
  world.Run(2, kDt);
  world.Destroy(walker);
  world.Run(2, kDt);
  // Destroying the walker gives no exit, unlike disabling its collider, so a listener that counts
  // visitors cannot rely on one.
  EXPECT_EQ(log.events, (std::vector<std::string>{"enter Walker"}));
  // The remaining hit is a trigger, so this query includes triggers.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f).size(), 1u) << "only the volume is left";
}

TEST_F(PhysicsScene, LayerCollisionLetsBodiesOfTheLayersPassThroughEachOtherButNotTheFloor) {
  // A ball dropped onto another ball of the same layer: it lands on top, unless the scene switched
  // that layer's collisions with itself off, when both end on the floor.
  for (const bool collide : {true, false}) {
    // Each pass has its own world, so layer settings from the first cannot affect the second.
    engine::World scene;
    scene.AddSystem(std::make_unique<engine::PhysicsSystem>());
    // Set up as content does: the fields first, then the object wakes.
    GameObject& settings = scene.CreateGameObject("Settings");
    settings.SetActive(false);
    auto& layers = settings.AddComponent<engine::LayerCollision>();
    // Naming the same layer twice addresses its collisions with itself.
    layers.layerA = 8;
    layers.layerB = 8;
    layers.collide = collide;
    settings.SetActive(true);
    GameObject& floor = scene.CreateGameObject("Floor");
    floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
    floor.GetTransform().SetPosition({0, -0.5f, 0});
    std::vector<GameObject*> balls;
    for (const float height : {0.5f, 2.5f}) {
      GameObject& ball = scene.CreateGameObject("Ball");
      ball.SetLayer(8);
      ball.GetTransform().SetPosition({0, height, 0});
      ball.AddComponent<engine::Rigidbody>();
      ball.AddComponent<engine::SphereCollider>().SetRadius(0.5f);
      balls.push_back(&ball);
    }
    scene.Run(180, kDt);
    // Stacked, the upper centre rests one diameter above the lower: 0.5 + 1 = 1.5. Passing
    // through, it ends at 0.5, in the same place as the other ball.
    EXPECT_NEAR(balls[1]->GetTransform().Position().y, collide ? 1.5f : 0.5f, 0.1f) << "collide " << collide;
    EXPECT_NEAR(balls[0]->GetTransform().Position().y, 0.5f, 0.1f) << "the floor's layer still collides";
  }
}
