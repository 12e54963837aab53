/*
 * Drives particle effects through a test world in fixed time steps, then checks live particles,
 * play state, billboards and whether the effect's object still exists. Some tests spawn prefabs
 * from Effects/, while others build a one-particle system in code with MakeMarker, whose fixed
 * values let size, colour and position be worked out by hand. Each test changes a system's
 * settings before the first step that emits, because a particle takes its starting values at
 * birth.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/Ref.h"
#include "tests/anim/AnimTestWorld.h"

using engine::GameObject;
using engine::ParticleSystem;
using engine::Ref;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ParticleSystemTest : animtest::AnimWorld {
  // The component pointer is dereferenced unchecked, so the object must carry a ParticleSystem.
  ParticleSystem& Effect(GameObject& object) { return *object.GetComponent<ParticleSystem>(); }
};

// One particle at the object's origin that stands still, fades out and shrinks to nothing over 2 s.
void MakeMarker(ParticleSystem& system, engine::SimulationSpace space) {
  // A looping system with a 1 s cycle would burst again at 1 s, and the tests that look 1.25 s in
  // expect a single particle.
  system.looping = false;
  system.duration = 1.0f;
  system.rateOverTime = 0.0f;
  system.bursts = {{.time = 0.0f, .count = 1}};
  // Both ends of each start range are equal, so the world's seed has no influence on the marker.
  system.startLifetime = {2.0f, 2.0f};
  system.startSpeed = {0.0f, 0.0f};
  system.startSize = {1.0f, 1.0f};
  system.shape = engine::ParticleShape::Sphere;
  system.radius = 0.0f;
  system.simulationSpace = space;
  // Alpha runs from 1 to 0 and size from 1 to 0, so at age 1 s of 2 s both stand at 0.5.
  system.colorOverLifetime = {glm::vec4(1.0f), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f)};
  system.sizeOverLifetime = {1.0f, 0.0f};
}

bool SameBillboards(const std::vector<engine::Billboard>& a, const std::vector<engine::Billboard>& b) {
  // Checked first, because the loop indexes `b` by the length of `a`.
  if (a.size() != b.size()) return false;
  // Compares exactly and in order, with no tolerance: a replay from the same seed must match to
  // the bit.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].position != b[i].position || a[i].size != b[i].size || a[i].colour != b[i].colour) return false;
  return true;
}

}  // namespace

TEST_F(ParticleSystemTest, ABurstEmitsExactlyItsCountAndTheParticlesDieAfterTheirLifetime) {
  GameObject& kept = Spawn("Effects/Burst");
  Effect(kept).stopAction = engine::ParticleStopAction::None;
  // A Ref turns empty once its object is destroyed, so it can still be tested after the effect has
  // removed itself; a plain reference would dangle.
  Ref<GameObject> oneShot = &Spawn("Effects/Burst");

  world.Step(kFrame);
  EXPECT_EQ(Effect(kept).ParticleCount(), 10);
  EXPECT_EQ(Effect(*oneShot).ParticleCount(), 10);
  // With the first step this makes 54 frames, 0.9 s; the 12 below bring it to 66 frames, 1.1 s, so
  // the lifetime's end is caught between the two.
  world.Run(53, kFrame);  // 0.9 s
  EXPECT_EQ(Effect(kept).ParticleCount(), 10);
  EXPECT_TRUE(Effect(kept).IsPlaying());

  world.Run(12, kFrame);  // 1.1 s
  EXPECT_EQ(Effect(kept).ParticleCount(), 0);
  EXPECT_FALSE(Effect(kept).IsPlaying());
  EXPECT_TRUE(kept.IsAlive()) << "no stop action";
  EXPECT_FALSE(oneShot) << "the Destroy stop action removed the finished effect";
}

TEST_F(ParticleSystemTest, TheDestroyStopActionWaitsForTheChildSystems) {
  Ref<GameObject> poof = &Spawn("Effects/Poof");
  world.Run(90, kFrame);  // 1.5 s: the root's particles are gone, the smoke's (born at 0.25 s, 2 s) are not
  ASSERT_TRUE(poof);
  // Passing false asks about the root system alone; the call without an argument also counts the
  // child systems, and the smoke still lives.
  EXPECT_FALSE(Effect(*poof).IsPlaying(false));
  EXPECT_TRUE(Effect(*poof).IsPlaying());
  // 150 frames in all, 2.5 s, which is past the smoke's end at 0.25 + 2 = 2.25 s.
  world.Run(60, kFrame);  // 2.5 s
  EXPECT_FALSE(poof);
}

TEST_F(ParticleSystemTest, LoopingEmissionKeepsItsRateAndBurstsAcrossCycles) {
  ParticleSystem& stream = Effect(Spawn("Effects/Stream"));
  world.Run(60, kFrame);
  // A rate of 20 per second gives 20 after 60 frames; the margin of 1 allows for an emission that
  // falls on a frame boundary.
  EXPECT_NEAR(stream.ParticleCount(), 20, 1);
  world.Run(60, kFrame);
  EXPECT_NEAR(stream.ParticleCount(), 40, 1);
  EXPECT_TRUE(stream.IsEmitting());

  ParticleSystem& pulse = Effect(Spawn("Effects/Stream"));
  pulse.bursts = {{.time = 0.0f, .count = 5}};
  world.Run(90, kFrame);
  // 1.5 s at 20 per second gives 30, and the bursts at 0 s and 1 s add 5 each, 40 in all. The sums
  // here and below hold only while no particle has died yet.
  EXPECT_NEAR(pulse.ParticleCount(), 30 + 2 * 5, 1) << "a burst at the start of each of two cycles";
  world.Run(60, kFrame);
  EXPECT_NEAR(pulse.ParticleCount(), 50 + 3 * 5, 1);
}

TEST_F(ParticleSystemTest, StoppingLetsTheParticlesLiveOutUnlessItClears) {
  ParticleSystem& stream = Effect(Spawn("Effects/Stream"));
  // Short enough for the last particle, born at about 0.5 s, to be gone by 1.5 s; the check for
  // zero comes at 100 frames, about 1.67 s.
  stream.startLifetime = {1.0f, 1.0f};
  world.Run(30, kFrame);
  const int alive = stream.ParticleCount();
  ASSERT_GT(alive, 5);

  stream.Stop();
  EXPECT_FALSE(stream.IsEmitting());
  EXPECT_TRUE(stream.IsPlaying());
  world.Run(30, kFrame);
  EXPECT_LE(stream.ParticleCount(), alive) << "nothing new is emitted";
  EXPECT_TRUE(stream.IsPlaying());
  world.Run(40, kFrame);
  EXPECT_EQ(stream.ParticleCount(), 0);
  EXPECT_FALSE(stream.IsPlaying());

  stream.Play();
  world.Run(30, kFrame);
  EXPECT_NEAR(stream.ParticleCount(), 10, 1);
  // Clearing takes effect within the call, so the count is read without another step.
  stream.Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(stream.ParticleCount(), 0);
  EXPECT_FALSE(stream.IsPlaying());
}

TEST_F(ParticleSystemTest, TheWorldSeedReplaysEveryParticle) {
  auto prefab = resources->Load<engine::Prefab>("Effects/Stream");
  const auto run = [&](std::uint64_t seed) {
    // A fresh world for each run, so that the seed is the only thing that differs between them.
    engine::World seeded({.types = types, .resources = resources, .seed = seed});
    GameObject* effect = seeded.Instantiate(*prefab, {1.0f, 2.0f, 3.0f}, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    seeded.Run(30, kFrame);
    // The lambda returns by value, so the billboards are copied out before `seeded` and its effect
    // are destroyed.
    return effect->GetComponent<ParticleSystem>()->Billboards();
  };
  const auto first = run(7);
  ASSERT_FALSE(first.empty());
  EXPECT_TRUE(SameBillboards(first, run(7)));
  // Guards against a system that ignores the seed, which would pass the equality check above.
  EXPECT_FALSE(SameBillboards(first, run(8)));
}

TEST_F(ParticleSystemTest, BillboardsFollowTheSimulationSpaceTheScaleAndTheLifetimeCurves) {
  GameObject& local = world.CreateGameObject("local");
  GameObject& fixed = world.CreateGameObject("fixed");
  MakeMarker(local.AddComponent<ParticleSystem>(), engine::SimulationSpace::Local);
  MakeMarker(fixed.AddComponent<ParticleSystem>(), engine::SimulationSpace::World);
  world.Step(0.25f);  // both emit at the origin
  for (GameObject* object : {&local, &fixed}) {
    // Moved and scaled only after birth, which is what separates the two spaces: the local
    // particle picks up both changes, the world one neither.
    object->GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
    object->GetTransform().SetLocalScale(glm::vec3(2.0f));
  }
  // The step that emits a particle adds nothing to its age, so four steps of 0.25 s make it
  // exactly 1 s old.
  world.Run(4, 0.25f);  // halfway through the 2 s life

  const auto& moving = Effect(local).Billboards();
  const auto& staying = Effect(fixed).Billboards();
  ASSERT_EQ(moving.size(), 1u);
  ASSERT_EQ(staying.size(), 1u);
  EXPECT_EQ(moving[0].position, glm::vec3(10.0f, 0.0f, 0.0f)) << "local particles move with the object";
  EXPECT_EQ(staying[0].position, glm::vec3(0.0f)) << "world particles stay where they were born";
  EXPECT_FLOAT_EQ(moving[0].size, 1.0f) << "1 × half size over lifetime × scale 2";
  EXPECT_FLOAT_EQ(staying[0].size, 0.5f) << "scaled at birth, when the scale was 1";
  EXPECT_FLOAT_EQ(moving[0].colour.a, 0.5f);

  // Gravity pulls at 9.81 units/s² per unit of the modifier.
  GameObject& falling = world.CreateGameObject("falling");
  ParticleSystem& drop = falling.AddComponent<ParticleSystem>();
  MakeMarker(drop, engine::SimulationSpace::World);
  drop.gravityModifier = 1.0f;
  world.Step(0.25f);
  world.Run(4, 0.25f);
  ASSERT_EQ(drop.ParticleCount(), 1);
  // Four steps after birth: 4 × 0.25 s × 9.81 = 9.81 downwards.
  EXPECT_NEAR(drop.Particles()[0].velocity.y, -9.81f, 1e-4f);
}

// An effect on a part that the game scales (a zoo dinosaur's head) keeps its own size in Local mode,
// where it still follows the part; in Hierarchy mode it grows with it.
TEST_F(ParticleSystemTest, LocalScalingIgnoresTheParentsScaleButNotTheirPlace) {
  struct Case {
    engine::ParticleScalingMode mode;
    engine::SimulationSpace space;
    float size;
  };
  // The head's scale is 5 and the effect's own is 2: Hierarchy multiplies them to 10, Local keeps
  // the 2.
  const Case cases[] = {{engine::ParticleScalingMode::Hierarchy, engine::SimulationSpace::World, 10.0f},
                        {engine::ParticleScalingMode::Local, engine::SimulationSpace::World, 2.0f},
                        {engine::ParticleScalingMode::Local, engine::SimulationSpace::Local, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode) * 10 + static_cast<int>(c.space));
    GameObject& head = world.CreateGameObject("head");
    head.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    head.GetTransform().SetLocalScale(glm::vec3(5.0f));
    GameObject& hearts = world.CreateGameObject("hearts", &head.GetTransform());
    hearts.GetTransform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    hearts.GetTransform().SetLocalScale(glm::vec3(2.0f));
    ParticleSystem& system = hearts.AddComponent<ParticleSystem>();
    MakeMarker(system, c.space);
    // Set before the first step, as the particle is born in that step with its size already
    // scaled.
    system.scalingMode = c.mode;
    world.Step(0.25f);
    ASSERT_EQ(system.Billboards().size(), 1u);
    EXPECT_NEAR(system.Billboards()[0].size, c.size, 1e-4f) << "just born";
    // The place uses the parent's scale in every mode: 3 + 5 × 1 = 8 units up.
    EXPECT_NEAR(glm::distance(system.Billboards()[0].position, glm::vec3(0.0f, 8.0f, 0.0f)), 0.0f, 1e-4f)
        << "born where the parents' scale puts the object";
    world.DestroyImmediate(head);
  }
}
