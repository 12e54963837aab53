/*
 * Drives the physics world directly through handles, without game objects, and checks simulation,
 * triggers, queries and the lifetime of handles. Tests create bodies and colliders from
 * descriptions, change them through setters, advance time with Step, and read back poses, events
 * or hits. A collider made without a body is static; one made with a body takes its pose relative
 * to that body. Fetching events through the fixture's helper also advances the simulation.
 * Expected numbers come from the shapes in the tests, so moving or resizing one means working them
 * out again.
 */
#include "platform/physics/PhysicsWorld.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace {

using engine::BodyHandle;
using engine::ColliderHandle;
using engine::ColliderShape;
using engine::LayerBit;
using engine::Pose;
using engine::TriggerEvent;
using engine::TriggerEventKind;

// Fifty steps make one second; the step counts below rely on that.
constexpr float kStep = 0.02f;

Pose At(float x, float y, float z) {
  return {.position = {x, y, z}};
}

class PhysicsWorldTest : public ::testing::Test {
 protected:
  // A 40 m square floor whose top face is y = 0.
  ColliderHandle AddFloor(int layer = 0) {
    // The box is 1 m high around y = -0.5, which puts its top at 0. It has no body, so it neither
    // falls nor appears among the moved bodies.
    return world.CreateCollider({.shape = ColliderShape::Box({0, -0.5f, 0}, {40, 1, 40}), .layer = layer});
  }

  // Returns just the body. A test that needs the collider's handle has to create the collider
  // itself.
  BodyHandle AddBody(const engine::BodyDesc& desc, const ColliderShape& shape, int layer = 0) {
    const BodyHandle body = world.CreateBody(desc);
    world.CreateCollider({.shape = shape, .layer = layer, .body = body});
    return body;
  }

  // Returns a copy, so a test can keep the events of one step while it runs further ones.
  std::vector<TriggerEvent> StepEvents() { return world.Step(kStep).triggerEvents; }

  void Run(int steps) {
    for (int i = 0; i < steps; ++i) world.Step(kStep);
  }

  engine::PhysicsWorld world;
};

// ---- Simulation

TEST_F(PhysicsWorldTest, DroppedSphereLandsOnFloorSettlesAndStopsReporting) {
  AddFloor();
  const BodyHandle ball = AddBody({.pose = At(0, 3, 0), .userData = 7}, ColliderShape::Sphere({}, 0.5f));

  const engine::StepResult& first = world.Step(kStep);
  // The floor is in the world as well, but a single entry is expected because it has no body.
  ASSERT_EQ(first.movedBodies.size(), 1u);
  EXPECT_EQ(first.movedBodies[0].body, ball);
  EXPECT_EQ(first.movedBodies[0].userData, 7u);
  EXPECT_LT(first.movedBodies[0].pose.position.y, 3.0f);

  Run(249);  // 5 s in all
  EXPECT_NEAR(world.GetBodyPose(ball).position.y, 0.5f, 0.02f);
  EXPECT_NEAR(world.GetBodyPose(ball).position.x, 0.0f, 1e-3f);
  EXPECT_LT(glm::length(world.GetVelocity(ball)), 0.01f);
  EXPECT_TRUE(world.IsSleeping(ball));
  // A sleeping body drops out of the moved list, so a caller that copies poses from that list does
  // no work for it.
  EXPECT_TRUE(world.Step(kStep).movedBodies.empty());
}

TEST_F(PhysicsWorldTest, BodyPoseIsTheObjectPivotNotTheCentreOfMass) {
  // A crate whose pivot is at its bottom face, like most modelled props, lands with the pivot on the
  // floor; an L-shaped two-box body does the same.
  AddFloor();
  // The box spans y 0 to 1 above the pivot. If the pose were the centre of mass, the landed crate
  // would read 0.5 instead of 0.
  const BodyHandle crate = AddBody({.pose = At(0, 2, 0)}, ColliderShape::Box({0, 0.5f, 0}, {1, 1, 1}));
  const BodyHandle ell = world.CreateBody({.pose = At(5, 2, 0)});
  world.CreateCollider({.shape = ColliderShape::Box({0, 0.25f, 0}, {2, 0.5f, 1}), .body = ell});
  // The collider's pose and the shape's own offset add up: 0.5 + 0.25 puts this box's centre at y
  // = 0.75, on top of the base and over its left end. The body's centre of mass is therefore off
  // the pivot sideways as well as upwards.
  world.CreateCollider({.shape = ColliderShape::Box({0, 0.25f, 0}, {0.5f, 0.5f, 1}),
                        .body = ell,
                        .pose = At(-0.75f, 0.5f, 0)});

  Run(200);
  EXPECT_NEAR(world.GetBodyPose(crate).position.y, 0.0f, 0.02f);
  EXPECT_NEAR(world.GetBodyPose(ell).position.y, 0.0f, 0.02f);
  EXPECT_NEAR(world.GetBodyPose(ell).position.x, 5.0f, 0.02f);
  // A rotation and its negated quaternion are the same turn, so the sign of w is dropped. Near 1
  // means that the body landed without tipping.
  EXPECT_GT(std::abs(world.GetBodyPose(ell).rotation.w), 0.9999f);
}

// One way of setting a body in motion and the velocity it should give. The runs last one second,
// so that velocity is also the expected displacement in metres.
struct MotionCase {
  std::string name;
  float mass;
  float drag;
  enum { SetVelocity, Impulse, VelocityChange } kick;
  glm::vec3 amount;
  glm::vec3 expectedVelocity;
};

TEST_F(PhysicsWorldTest, VelocityAndImpulsesMoveBodiesTheExpectedDistance) {
  const std::vector<MotionCase> cases = {
      {"set velocity", 1, 0, MotionCase::SetVelocity, {2, 0, 1}, {2, 0, 1}},
      {"impulse divides by mass", 2, 0, MotionCase::Impulse, {4, 0, 0}, {2, 0, 0}},
      {"velocity change ignores mass", 5, 0, MotionCase::VelocityChange, {0, 0, 3}, {0, 0, 3}},
  };
  for (const MotionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Gravity is off and drag is 0, so the kick alone decides where the body goes.
    const BodyHandle body =
        AddBody({.pose = At(0, 10, 0), .mass = c.mass, .useGravity = false, .drag = c.drag},
                ColliderShape::Sphere({}, 0.5f));
    if (c.kick == MotionCase::SetVelocity) world.SetVelocity(body, c.amount);
    // An impulse of 4 on a mass of 2 gives 2 m/s, while the velocity change below gives its full 3
    // m/s to a mass of 5.
    if (c.kick == MotionCase::Impulse) world.AddForce(body, c.amount, engine::ForceMode::Impulse);
    if (c.kick == MotionCase::VelocityChange)
      world.AddForce(body, c.amount, engine::ForceMode::VelocityChange);
    Run(50);  // 1 s
    const glm::vec3 travelled = world.GetBodyPose(body).position - glm::vec3(0, 10, 0);
    EXPECT_NEAR(glm::length(travelled - c.expectedVelocity), 0.0f, 1e-3f);
    // This removes the body but leaves its sphere behind as a static collider, so a new row must
    // not send its body through an earlier end point. The first sphere stays at (2, 10, 1), one
    // diameter from where the second ends at (2, 10, 0).
    world.DestroyBody(body);
  }
}

TEST_F(PhysicsWorldTest, DragSlowsByOneOverOnePlusDragTimesStepEachStep) {
  const BodyHandle body =
      AddBody({.useGravity = false, .drag = 2.0f, .angularDrag = 0.0f}, ColliderShape::Sphere({}, 0.5f));
  world.SetVelocity(body, {10, 0, 0});
  world.Step(kStep);
  // With a drag of 2 and a step of 0.02 the divisor is 1.04, so 10 m/s becomes about 9.615.
  EXPECT_NEAR(world.GetVelocity(body).x, 10.0f / (1.0f + 2.0f * kStep), 1e-3f);
}

TEST_F(PhysicsWorldTest, FreezeRotationKeepsAPushedCharacterUpright) {
  // Friction under a sliding capsule tips it over unless its rotation is frozen; the yaw set from code
  // is kept.
  AddFloor();
  const glm::quat yaw = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  for (const bool frozen : {true, false}) {
    SCOPED_TRACE(frozen ? "frozen" : "free");
    const BodyHandle body = AddBody({.pose = {{0, 0, 0}, yaw}, .freezeRotation = glm::bvec3(frozen)},
                                    ColliderShape::Capsule({0, 1, 0}, 0.4f, 2.0f));
    Run(10);
    world.SetVelocity(body, {6, 0, 0});
    // The torque acts on the rotation directly, so a frozen body has to withstand it as well as
    // the friction.
    world.AddTorque(body, {0, 0, 5}, engine::ForceMode::Impulse);
    float lowestUp = 1.0f;
    for (int i = 0; i < 50; ++i) {
      world.Step(kStep);
      // The y part of the body's up axis is 1 when it stands and 0 when it lies flat. Keeping the
      // minimum catches a body that tips and rights itself before the run ends. The free case must
      // fall below 0.5, a tilt of more than 60 degrees.
      lowestUp = std::min(lowestUp, (world.GetBodyPose(body).rotation * glm::vec3(0, 1, 0)).y);
    }
    if (frozen) {
      EXPECT_GT(lowestUp, 0.99999f);
      // The dot product of two unit quaternions is 1 or -1 when they describe the same
      // orientation, so this checks that the starting yaw of 30 degrees is kept.
      EXPECT_GT(std::abs(glm::dot(world.GetBodyPose(body).rotation, yaw)), 0.99999f);
      EXPECT_LT(glm::length(world.GetAngularVelocity(body)), 1e-4f);
      EXPECT_GT(world.GetBodyPose(body).position.x, 1.0f);  // it did slide
    } else {
      EXPECT_LT(lowestUp, 0.5f);
    }
    world.DestroyBody(body);
  }
}

TEST_F(PhysicsWorldTest, KinematicAndGravitySwitchesTakeEffectAtRunTime) {
  AddFloor();
  const BodyHandle body =
      AddBody({.pose = At(0, 5, 0), .isKinematic = true}, ColliderShape::Sphere({}, 0.5f));
  world.SetVelocity(body, {1, 0, 0});  // ignored: kinematic bodies follow their poses
  Run(25);
  // An exact comparison works because nothing moves a kinematic body between calls that set its
  // pose.
  EXPECT_EQ(world.GetBodyPose(body).position, glm::vec3(0, 5, 0));

  world.SetKinematic(body, false);
  world.SetUseGravity(body, false);
  Run(25);
  // With both switches changed the body is dynamic but has nothing pulling it down, so its height
  // holds.
  EXPECT_NEAR(world.GetBodyPose(body).position.y, 5.0f, 1e-4f);

  world.SetUseGravity(body, true);
  Run(25);  // 0.5 s of free fall: about 1.2 m
  // The formula gives a drop of about 1.23 m. The tolerance leaves room for the difference between
  // continuous fall and 25 separate steps.
  EXPECT_NEAR(world.GetBodyPose(body).position.y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f);

  world.SetKinematic(body, true);
  const glm::vec3 heldAt = world.GetBodyPose(body).position;
  Run(25);
  EXPECT_EQ(world.GetBodyPose(body).position, heldAt);
  // Switching to kinematic also clears the speed gained in the fall.
  EXPECT_EQ(world.GetVelocity(body), glm::vec3(0.0f));

  // A tweened kinematic body moves with the velocity its steps imply (so it pushes what it meets);
  // a teleport implies none.
  world.MoveKinematic(body, {.position = heldAt + glm::vec3(0.1f, 0, 0)});
  world.Step(kStep);
  // Moving 0.1 m within a 0.02 s step implies 5 m/s.
  EXPECT_NEAR(world.GetVelocity(body).x, 0.1f / kStep, 1e-3f);
  world.SetBodyPose(body, {.position = heldAt + glm::vec3(5, 0, 0)});
  world.Step(kStep);
  EXPECT_EQ(world.GetVelocity(body), glm::vec3(0.0f));
}

TEST_F(PhysicsWorldTest, LayerMatrixDecidesWhatCollides) {
  AddFloor(4);
  const BodyHandle kept = AddBody({.pose = At(0, 1, 0)}, ColliderShape::Sphere({}, 0.5f), 3);
  const BodyHandle passes = AddBody({.pose = At(3, 1, 0)}, ColliderShape::Sphere({}, 0.5f), 31);
  // Turns off one pair of layers, so the two balls meet the same floor with different results. In
  // one second the second ball falls nearly 5 m, well below the limit checked.
  world.SetLayersCollide(31, 4, false);
  Run(50);
  EXPECT_NEAR(world.GetBodyPose(kept).position.y, 0.5f, 0.02f);
  EXPECT_LT(world.GetBodyPose(passes).position.y, -1.0f);

  // A change applies to pairs that already touch.
  world.SetLayersCollide(3, 4, false);
  // The first ball was resting on the floor, and half a second is enough for it to drop through.
  Run(25);
  EXPECT_LT(world.GetBodyPose(kept).position.y, 0.0f);
}

// ---- Triggers

struct Crossing {
  // Steps are counted from 1, so -1 means that the event did not occur.
  int enterStep = -1;
  int leaveStep = -1;
  int eventCount = 0;
};

TEST_F(PhysicsWorldTest, KinematicBodyMovedThroughTriggerEntersAndLeavesOnceExactly) {
  // A 2 m trigger cube at the origin; each mover is 0.5 m wide on either side of its centre, so it
  // touches while |x| <= 1.5. Positions step by 0.1 from -2.95: it first touches at x = -1.45 (step 16)
  // and has left at x = 1.55 (step 46).
  const ColliderHandle volume =
      world.CreateCollider({.shape = ColliderShape::Box({}, {2, 2, 2}), .isTrigger = true, .userData = 100});
  const std::vector<std::pair<std::string, ColliderShape>> movers = {
      {"sphere", ColliderShape::Sphere({}, 0.5f)},
      {"box", ColliderShape::Box({}, {1, 1, 1})},
      {"capsule", ColliderShape::Capsule({}, 0.5f, 3.0f)},
  };
  for (const auto& [name, shape] : movers) {
    for (const bool teleport : {false, true}) {
      SCOPED_TRACE(name + (teleport ? " by SetBodyPose" : " by MoveKinematic"));
      const BodyHandle mover = world.CreateBody({.pose = At(-3.05f, 0, 0), .isKinematic = true});
      const ColliderHandle collider = world.CreateCollider({.shape = shape, .userData = 200, .body = mover});
      Crossing crossing;
      for (int step = 1; step <= 60; ++step) {
        const Pose pose = At(-3.05f + 0.1f * static_cast<float>(step), 0, 0);
        // The pose is set before the step, so the events of a step belong to the position given in
        // that same pass.
        teleport ? world.SetBodyPose(mover, pose) : world.MoveKinematic(mover, pose);
        for (const TriggerEvent& e : StepEvents()) {
          // The total exposes duplicates, which the two step fields would hide by overwriting each
          // other.
          ++crossing.eventCount;
          EXPECT_EQ(e.trigger, volume);
          EXPECT_EQ(e.other, collider);
          EXPECT_EQ(e.triggerUserData, 100u);
          EXPECT_EQ(e.otherUserData, 200u);
          (e.kind == TriggerEventKind::Enter ? crossing.enterStep : crossing.leaveStep) = step;
        }
      }
      EXPECT_EQ(crossing.enterStep, 16);
      EXPECT_EQ(crossing.leaveStep, 46);
      EXPECT_EQ(crossing.eventCount, 2);
      world.DestroyBody(mover);
      // Destroying the body leaves its collider in the world, so the collider needs a call of its
      // own before the next mover starts.
      world.DestroyCollider(collider);
    }
  }
}

TEST_F(PhysicsWorldTest, DisablingOrDestroyingAColliderInsideGivesOneLeave) {
  const ColliderHandle volume =
      world.CreateCollider({.shape = ColliderShape::Box({}, {4, 4, 4}), .isTrigger = true});
  const BodyHandle body = world.CreateBody({.isKinematic = true});
  const ColliderHandle inside =
      world.CreateCollider({.shape = ColliderShape::Sphere({}, 0.5f), .userData = 5, .body = body});
  // Both shapes sit at the origin, so the first step reports the enter. The next line steps again
  // and shows that staying inside is not reported again.
  ASSERT_EQ(StepEvents().size(), 1u);
  EXPECT_TRUE(StepEvents().empty());

  world.SetColliderEnabled(inside, false);
  std::vector<TriggerEvent> events = StepEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TriggerEventKind::Leave);
  // A disabled collider gives its leave once and is then silent.
  EXPECT_TRUE(StepEvents().empty());

  world.SetColliderEnabled(inside, true);
  events = StepEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TriggerEventKind::Enter);

  world.SetBodyEnabled(body, false);  // a deactivated object takes its colliders along
  ASSERT_EQ(StepEvents().size(), 1u);
  world.SetBodyEnabled(body, true);
  // Enabling the body brings its colliders back, so the sphere is inside again when it is
  // destroyed below.
  ASSERT_EQ(StepEvents().size(), 1u);

  world.DestroyCollider(inside);
  // The leave is delivered by the step after the destruction, when the collider itself no longer
  // exists.
  events = StepEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, TriggerEventKind::Leave);
  EXPECT_EQ(events[0].trigger, volume);
  EXPECT_EQ(events[0].otherUserData, 5u);  // the handle no longer resolves; the user data identifies it
  EXPECT_FALSE(world.IsValid(events[0].other));
  EXPECT_TRUE(StepEvents().empty());
}

TEST_F(PhysicsWorldTest, TriggersReportOnlyWhenABodyIsInvolvedAndBothTriggersHear) {
  const ColliderHandle station =
      world.CreateCollider({.shape = ColliderShape::Box({}, {2, 2, 2}), .isTrigger = true});
  // Static against static: a door collider moved into the station volume reports nothing.
  const ColliderHandle door =
      world.CreateCollider({.shape = ColliderShape::Box({}, {1, 1, 1}), .pose = At(9, 0, 0)});
  // The door now overlaps the station completely, but neither has a body.
  world.SetColliderPose(door, At(0, 0, 0), glm::vec3(1));
  EXPECT_TRUE(StepEvents().empty());

  // A trigger carried by a kinematic body meets both: the station hears it and it hears the station and
  // the door. Enters come ordered by trigger, then other, in creation order.
  const BodyHandle carrier = world.CreateBody({.pose = At(9, 0, 0), .isKinematic = true});
  const ColliderHandle sensor =
      world.CreateCollider({.shape = ColliderShape::Sphere({}, 0.5f), .isTrigger = true, .body = carrier});
  world.MoveKinematic(carrier, At(0, 0, 0));
  const std::vector<TriggerEvent> events = StepEvents();
  // Two triggers that meet give an event from each side, while the solid door is reported just by
  // the sensor. Creation order is station, door, sensor, which puts the station's event first and
  // the station before the door in the sensor's events. The station and the door still give
  // nothing between them.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].trigger, station);
  EXPECT_EQ(events[0].other, sensor);
  EXPECT_EQ(events[1].trigger, sensor);
  EXPECT_EQ(events[1].other, station);
  EXPECT_EQ(events[2].trigger, sensor);
  EXPECT_EQ(events[2].other, door);
  for (const TriggerEvent& e : events) EXPECT_EQ(e.kind, TriggerEventKind::Enter);

  // Layers the matrix separates do not see each other.
  world.SetLayersCollide(0, 9, false);
  // The sensor stays on layer 0, so moving the door to layer 9 parts that pair without moving
  // anything. The sensor and the station share a layer and remain in contact, so no event comes
  // from them.
  world.SetColliderLayer(door, 9);
  const std::vector<TriggerEvent> after = StepEvents();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].other, door);
  EXPECT_EQ(after[0].kind, TriggerEventKind::Leave);
}

TEST_F(PhysicsWorldTest, FallingBodyIsSeenWhereItIsAfterEveryStep) {
  // Dropped from 20 m the ball falls up to 0.4 m per step. After each step a ray through its centre
  // hits it, and it enters the zone (top face y = 1) on the step its bottom first crosses that face;
  // it then rests inside, on the floor.
  AddFloor();
  const ColliderHandle zone = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {2, 1, 2}), .isTrigger = true, .pose = At(0, 0.5f, 0)});
  const BodyHandle ball = AddBody({.pose = At(0, 20, 0)}, ColliderShape::Sphere({}, 0.25f));
  int enters = 0;
  int leaves = 0;
  // Starts at the bottom of the ball before the first step, so an enter on that step could be
  // judged as well.
  float previousBottom = 20.0f - 0.25f;
  for (int i = 0; i < 150; ++i) {
    const std::vector<TriggerEvent> events = StepEvents();
    const glm::vec3 centre = world.GetBodyPose(ball).position;
    const float bottom = centre.y - 0.25f;
    // The ray starts 3 m in front of the ball. Once the ball is in the zone, the ray crosses the
    // zone's front face first, and the ball is still the expected hit because ray casts skip
    // triggers unless asked.
    const auto hit = world.Raycast({.origin = centre - glm::vec3(0, 0, 3), .direction = {0, 0, 1}});
    ASSERT_TRUE(hit.has_value()) << "step " << i;
    EXPECT_EQ(world.GetColliderBody(hit->collider), ball);
    for (const TriggerEvent& e : events) {
      EXPECT_EQ(e.trigger, zone);
      if (e.kind == TriggerEventKind::Leave) ++leaves;
      if (e.kind == TriggerEventKind::Enter) {
        ++enters;
        EXPECT_LE(bottom, 1.0f);
        // Together the two limits pin the enter to one step: the bottom is at or below the face
        // now and was above it one step earlier.
        EXPECT_GT(previousBottom, 1.0f);
      }
    }
    previousBottom = bottom;
  }
  // The fall takes about 2 s of the 3 s run, so the rest shows that lying inside the zone gives no
  // further events.
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(leaves, 0);
  EXPECT_NEAR(world.GetBodyPose(ball).position.y, 0.25f, 0.02f);  // the trigger did not hold it up
}

// ---- Queries

TEST_F(PhysicsWorldTest, RaycastHitsNearestColliderOnMaskedLayers) {
  const ColliderHandle near = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 1, .userData = 11, .pose = At(0, 0, 5)});
  const ColliderHandle far = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 2, .userData = 12, .pose = At(0, 0, 10)});
  const ColliderHandle mist = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .isTrigger = true, .layer = 2, .pose = At(0, 0, 3)});
  const ColliderHandle ball =
      world.CreateCollider({.shape = ColliderShape::Sphere({}, 1.0f), .layer = 31, .pose = At(0, 0, 20)});
  // A body whose nearer child sits on layer 4 and farther child on layer 5.
  const BodyHandle body = world.CreateBody({.pose = At(0, 5, 0), .isKinematic = true});
  world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 4, .body = body, .pose = At(0, 0, 4)});
  // The poses of both children are relative to the body, so this box is at (0, 5, 8) in the world.
  // The body sits at y = 5 to keep its children off the rays cast from the origin.
  const ColliderHandle backChild = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 5, .body = body, .pose = At(0, 0, 8)});

  // An expected handle left null means that the ray must hit nothing.
  struct Case {
    std::string name;
    glm::vec3 origin;
    engine::LayerMask mask;
    bool hitTriggers;
    ColliderHandle expected;
    float distance;
  };
  // A distance is the centre of the box less its half size, such as 5 - 0.5 = 4.5, or the centre
  // of the sphere less its radius, 20 - 1 = 19. The child on layer 5 lies behind the one on layer
  // 4, so a body's children have to be filtered one by one.
  const std::vector<Case> cases = {
      {"nearest solid", {0, 0, 0}, engine::kAllLayers, false, near, 4.5f},
      {"other layers skipped", {0, 0, 0}, LayerBit(2), false, far, 9.5f},
      {"trigger when asked", {0, 0, 0}, LayerBit(2), true, mist, 2.5f},
      {"layer 31 is filterable", {0, 0, 0}, LayerBit(31), false, ball, 19.0f},
      {"compound child by its own layer", {0, 5, 0}, LayerBit(5), false, backChild, 7.5f},
      {"nothing on the mask", {0, 0, 0}, LayerBit(7), true, {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The direction has length 2, yet distances are expected in metres, so its length must not
    // scale the result.
    const auto hit = world.Raycast({.origin = c.origin,
                                    .direction = {0, 0, 2},
                                    .maxDistance = 100,
                                    .layerMask = c.mask,
                                    .hitTriggers = c.hitTriggers});
    if (c.expected.IsNull()) {
      EXPECT_FALSE(hit.has_value());
      // The checks below read the hit, which is empty in this case.
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_EQ(hit->userData, world.GetColliderUserData(c.expected));
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.z, c.origin.z + c.distance, 1e-3f);
    // The normal points out of the surface that was hit, back towards the start of the ray.
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
  }
  // The first solid face is at 4.5, beyond the limit. The trigger's face at 2.5 is within reach
  // but is skipped by default.
  EXPECT_FALSE(world.Raycast({.direction = {0, 0, 1}, .maxDistance = 4.0f}).has_value());
}

TEST_F(PhysicsWorldTest, SphereCastStopsWhereTheSweptSphereFirstTouches) {
  const ColliderHandle near =
      world.CreateCollider({.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 1, .pose = At(0, 0, 5)});
  const ColliderHandle far = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 2, .userData = 12, .pose = At(0, 0, 10)});
  world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .isTrigger = true, .layer = 3, .pose = At(0, 0, 3)});
  // Beside the path: the ray passes it, a sphere of 0.5 grazes the first and misses the second.
  const ColliderHandle grazed =
      world.CreateCollider({.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 6, .pose = At(0.9f, 0, 6)});
  // This box begins at x = 0.7, out of reach of a sphere of 0.5 moving along x = 0.
  world.CreateCollider({.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 7, .pose = At(1.2f, 0, 6)});
  const BodyHandle body = world.CreateBody({.pose = At(0, 5, 0), .isKinematic = true});
  world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 4, .body = body, .pose = At(0, 0, 4)});
  const ColliderHandle backChild = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .layer = 5, .body = body, .pose = At(0, 0, 8)});

  struct Case {
    std::string name;
    glm::vec3 origin;
    engine::LayerMask mask;
    ColliderHandle expected;
    float distance;
  };
  // A distance is how far the sphere's centre travels, so the box face at 4.5 gives 4.5 - 0.5 = 4.
  // The grazed box has its edge at x = 0.4 and its front at z = 5.5. The sphere touches that edge
  // when its centre is sqrt(0.25 - 0.16) = 0.3 before the front, at 5.2.
  const std::vector<Case> cases = {
      {"nearest solid, its face less the radius", {0, 0, 0}, engine::kAllLayers, near, 4.0f},
      {"other layers skipped", {0, 0, 0}, LayerBit(2), far, 9.0f},
      {"a grazing touch counts, at the edge", {0, 0, 0}, LayerBit(6), grazed, 5.5f - 0.3f},
      {"compound child by its own layer", {0, 5, 0}, LayerBit(5), backChild, 7.0f},
      {"triggers and near misses are not hit", {0, 0, 0}, LayerBit(3) | LayerBit(7), {}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The request asks for no triggers, so the one at z = 3 must stay out of the result even when
    // its layer is in the mask.
    const auto hit = world.SphereCast({.origin = c.origin,
                                       .radius = 0.5f,
                                       .direction = {0, 0, 2},
                                       .maxDistance = 100,
                                       .layerMask = c.mask});
    if (c.expected.IsNull()) {
      EXPECT_FALSE(hit.has_value());
      continue;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider, c.expected);
    EXPECT_EQ(hit->userData, world.GetColliderUserData(c.expected));
    // Bullet's convex cast converges to a few centimetres on edges.
    EXPECT_NEAR(hit->distance, c.distance, 0.03f);
  }
  // Contact comes at 4.0, just past this limit.
  EXPECT_FALSE(world.SphereCast({.radius = 0.5f, .direction = {0, 0, 1}, .maxDistance = 3.9f}).has_value())
      << "stops short of the first box";
  // A zero vector cannot be normalised, so the cast has to report no hit.
  EXPECT_FALSE(world.SphereCast({.radius = 0.5f, .direction = {0, 0, 0}}).has_value()) << "no direction";
}

TEST_F(PhysicsWorldTest, SphereOverlapListsTouchingCollidersInCreationOrder) {
  const ColliderHandle floor = AddFloor();  // within reach of the query too
  std::vector<ColliderHandle> made;
  for (int i = 0; i < 4; ++i) {
    // The centres are 0.3 apart, from x = 0 to 0.9, and the index is kept as user data to identify
    // the spheres later.
    made.push_back(world.CreateCollider({.shape = ColliderShape::Sphere({}, 0.5f),
                                         .userData = static_cast<uint64_t>(i),
                                         .pose = At(static_cast<float>(i) * 0.3f, 0.5f, 0)}));
  }
  // Frees a slot in front of the others, so that sorting by slot and sorting by age give different
  // results.
  world.DestroyCollider(made[0]);
  // Reuses the first slot; it is still the newest collider.
  const ColliderHandle newest =
      world.CreateCollider({.shape = ColliderShape::Sphere({}, 0.5f), .pose = At(0, 0.5f, 0)});
  const ColliderHandle trigger = world.CreateCollider(
      {.shape = ColliderShape::Box({}, {1, 1, 1}), .isTrigger = true, .layer = 2, .pose = At(0, 0.5f, 0)});
  world.CreateCollider({.shape = ColliderShape::Sphere({}, 0.5f), .pose = At(5, 0.5f, 0)});  // out of reach

  const auto handles = [](const std::vector<engine::OverlapHit>& hits) {
    std::vector<ColliderHandle> out;
    for (const auto& h : hits) out.push_back(h.collider);
    return out;
  };
  // The centre is 0.5 above the floor's top, so a radius of 1 reaches it. The mask keeps out the
  // trigger box, which overlaps the query on layer 2.
  const engine::SphereQuery around{.center = {0.4f, 0.5f, 0}, .radius = 1.0f, .layerMask = LayerBit(0)};
  const auto hits = world.OverlapSphere(around);
  EXPECT_EQ(handles(hits), (std::vector<ColliderHandle>{floor, made[1], made[2], made[3], newest}));
  // The second hit is the sphere made with index 1, as the one with index 0 was destroyed.
  EXPECT_EQ(hits.at(1).userData, 1u);
  // Asking again must give the same order.
  EXPECT_EQ(handles(world.OverlapSphere(around)), handles(hits));

  engine::SphereQuery withTriggers = around;
  // Both settings have to change: the trigger is on another layer, and triggers are left out by
  // default.
  withTriggers.layerMask = engine::kAllLayers;
  withTriggers.hitTriggers = true;
  const auto all = handles(world.OverlapSphere(withTriggers));
  ASSERT_EQ(all.size(), 6u);  // floor, three spheres, the newest, the trigger
  EXPECT_EQ(all.back(), trigger);
}

// ---- Handles

TEST_F(PhysicsWorldTest, StaleHandlesAreIgnoredAndDestroyedBodiesLeaveStaticColliders) {
  const BodyHandle body = world.CreateBody({.pose = At(0, 5, 0), .useGravity = false});
  // The pose is relative to the body, which puts the sphere at (1, 5, 0) in the world.
  const ColliderHandle part =
      world.CreateCollider({.shape = ColliderShape::Sphere({}, 0.5f), .body = body, .pose = At(1, 0, 0)});
  world.DestroyBody(body);
  EXPECT_FALSE(world.IsValid(body));
  // A setter on a stale handle does nothing, and the getter after it answers with the zero
  // position.
  world.SetVelocity(body, {1, 0, 0});
  EXPECT_EQ(world.GetBodyPose(body).position, glm::vec3(0.0f));

  ASSERT_TRUE(world.IsValid(part));
  EXPECT_TRUE(world.GetColliderBody(part).IsNull());
  // The collider stays at the place it had in the world when its body went, and queries still find
  // it there.
  EXPECT_EQ(world.GetColliderWorldPose(part).position, glm::vec3(1, 5, 0));
  EXPECT_EQ(world.OverlapSphere({.center = {1, 5, 0}, .radius = 0.1f}).size(), 1u);

  const BodyHandle reused = world.CreateBody({});
  // The new body takes over the freed index, but the handles compare unequal, so an old handle
  // cannot reach the new body.
  EXPECT_EQ(reused.index, body.index);
  EXPECT_NE(reused, body);
  EXPECT_FALSE(world.IsValid(body));
}

TEST_F(PhysicsWorldTest, BadArgumentsAreLoggedAndCorrected) {
  // The capture must exist before the calls whose messages it is to hold.
  engine::LogCapture capture;
  // One call carries two bad values, and both must be logged. The collider is still created, with
  // layer 40 replaced by 0.
  const ColliderHandle c = world.CreateCollider({.shape = ColliderShape::Sphere({}, -1.0f), .layer = 40});
  EXPECT_TRUE(capture.Contains("layer 40"));
  EXPECT_TRUE(capture.Contains("negative"));
  EXPECT_EQ(world.GetColliderLayer(c), 0);
  // A step of zero length is logged and returns a result without events.
  EXPECT_TRUE(world.Step(0.0f).triggerEvents.empty());
  EXPECT_TRUE(capture.Contains("positive time step"));
}

}  // namespace
