/*
 * Exercises small engine utilities one at a time: events, seeded random numbers, angle and
 * rotation conventions, transform hierarchies and resource lookup. The tests share no state, so
 * their order is free. Inside the event and transform tests the steps build on each other, and
 * later expectations depend on what earlier calls left behind.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/core/Event.h"
#include "platform/core/Maths.h"
#include "platform/core/Prefab.h"
#include "platform/core/Random.h"
#include "platform/core/Resources.h"
#include "tests/core/CoreTestComponents.h"

TEST(Event, RunsInSubscriptionOrderAndSurvivesUnsubscribingWhileRaised) {
  engine::Event<int> event;
  std::vector<std::string> calls;
  // Captured by reference and filled in only after the first handler is subscribed, so the handler
  // sees the real id by the time Raise runs it.
  engine::SubscriptionId second = 0;
  event.Subscribe([&](int v) {
    calls.push_back("first " + std::to_string(v));
    event.Unsubscribe(second);  // removes a later subscriber mid-raise: it is not called
    // Each raise adds one more handler, but a handler added during a raise waits for the next one.
    // Raise(2) therefore calls the one added by Raise(1) and not the one it adds itself, which
    // gives a single "added".
    event.Subscribe([&](int) { calls.push_back("added"); });
  });
  second = event.Subscribe([&](int) { calls.push_back("second"); });
  event.Raise(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1"}));
  calls.clear();
  event.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first 2", "added"}));
  engine::Event<> empty;
  empty.Raise();  // no subscribers: nothing happens
}

TEST(Event, SubscriptionWithAnOwnerEndsWithTheOwner) {
  engine::World world;
  engine::GameObject& owner = world.CreateGameObject("owner");
  engine::Event<> event;
  int calls = 0;
  event.Subscribe(owner, [&] { ++calls; });
  event.Raise();
  world.DestroyImmediate(owner);
  event.Raise();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.Empty());
}

TEST(Random, SeededGeneratorsRepeatAndRangesHoldTheirBounds) {
  engine::Random a(7), b(7);
  std::set<int> seen;
  bool sawMin = false, sawMax = false;
  // Both generators must be drawn in step here. Afterwards only a is used, so the two sequences
  // part.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU64(), b.NextU64());
  for (int i = 0; i < 5000; ++i) {
    // The integer range leaves out its upper end, so 3 to 6 yields 3, 4 and 5. The float range
    // below is allowed to reach both ends.
    const int n = a.Range(3, 6);
    EXPECT_GE(n, 3);
    EXPECT_LT(n, 6);
    seen.insert(n);
    const float f = a.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
    // The outer hundredths show that the draws spread over the whole range. With a fixed seed the
    // outcome is the same on every run.
    sawMin = sawMin || f < -0.99f;
    sawMax = sawMax || f > 0.99f;
  }
  EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(a.Range(4, 4), 4) << "an empty range gives its lower end";
}

TEST(Maths, ConventionYUpZForwardPositivePitchLooksDown) {
  const glm::vec3 forward = engine::EulerToQuat({30.0f, 0.0f, 0.0f}) * engine::kForward;
  EXPECT_LT(forward.y, 0.0f) << "positive pitch looks down";
  const glm::vec3 right = engine::EulerToQuat({0.0f, 90.0f, 0.0f}) * engine::kForward;
  EXPECT_NEAR(right.x, 1.0f, 1e-5f) << "positive yaw turns right";
  // The length of the direction does not matter: 5 along +Z is already the forward axis, so no
  // turn is needed.
  const glm::quat identity = engine::LookRotation({0.0f, 0.0f, 5.0f});
  EXPECT_NEAR(engine::AngleBetween(identity, glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
  const glm::quat look = engine::LookRotation({1.0f, -1.0f, 0.0f});
  EXPECT_NEAR(glm::length(look * engine::kForward - glm::normalize(glm::vec3(1, -1, 0))), 0.0f, 1e-5f);
}

TEST(Maths, EulerRoundTripsThroughQuaternions) {
  for (const glm::vec3& e : {glm::vec3(10, 20, 30), glm::vec3(350, 270, 5), glm::vec3(0, 180, 0),
                             glm::vec3(80, 45, 0), glm::vec3(0, 0, 0)}) {
    const glm::quat q = engine::EulerToQuat(e);
    // Compares rotations instead of angles, because different Euler triples can describe the same
    // rotation.
    EXPECT_LT(engine::AngleBetween(engine::EulerToQuat(engine::QuatToEuler(q)), q), 0.01f)
        << e.x << "," << e.y << "," << e.z;
  }
  // Angles come back in the positive turn, so -10 reads as 360 - 10 = 350.
  EXPECT_NEAR(engine::QuatToEuler(engine::EulerToQuat({-10, 0, 0})).x, 350.0f, 1e-3f);
}

TEST(Transform, WorldPoseComposesThroughParentsAndSiblingOrderIsKept) {
  engine::World world;
  auto& parent = world.CreateGameObject("p").GetTransform();
  parent.SetPosition({1, 0, 0});
  parent.SetEulerAngles({0, 90, 0});
  parent.SetLocalScale(glm::vec3(2.0f));
  auto& child = world.CreateGameObject("c", &parent).GetTransform();
  child.SetLocalPosition({0, 0, 1});
  // The parent's scale doubles (0, 0, 1) to (0, 0, 2), its yaw of 90 turns that to (2, 0, 0), and
  // its position adds 1 to give (3, 0, 0).
  EXPECT_NEAR(glm::length(child.Position() - glm::vec3(3, 0, 0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::length(child.Forward() - glm::vec3(1, 0, 0)), 0.0f, 1e-5f);
  // Detaching rewrites the local values to hold the world pose, so the parent's scale of 2 moves
  // into the child's own local scale.
  child.SetParent(nullptr);
  EXPECT_NEAR(glm::length(child.Position() - glm::vec3(3, 0, 0)), 0.0f, 1e-5f) << "world pose stays";
  EXPECT_NEAR(child.LocalScale().x, 2.0f, 1e-5f);

  auto& a = world.CreateGameObject("a", &parent).GetTransform();
  auto& b = world.CreateGameObject("b", &parent).GetTransform();
  b.SetAsFirstSibling();
  EXPECT_EQ(parent.GetChild(0), &b);
  EXPECT_EQ(parent.GetChild(1), &a);
  EXPECT_EQ(parent.Find("a"), &a);
}

TEST(Resources, LooksUpByPathWithoutExtensionListsFoldersAndRefusesEscapes) {
  engine::Resources resources(CLADEWORKS_TEST_DATA_DIR "/content");
  EXPECT_NE(resources.Load<engine::Prefab>("Things/Single"), nullptr);
  EXPECT_EQ(resources.Load<engine::Prefab>("Things/Single"), resources.Load<engine::Prefab>("Things/Single"))
      << "loaded once, then shared";
  EXPECT_EQ(resources.Load<engine::Prefab>("Things/Nothing"), nullptr);
  EXPECT_EQ(resources.Load<engine::TextAsset>("Things/Single"), nullptr) << "a template is not a text asset";
  const auto all = resources.LoadAll<engine::Prefab>("Things");
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].first, "Pair");
  EXPECT_EQ(all[1].first, "Single");
  for (const char* bad : {"../secret", "/etc/passwd", "Things/../../x", ""})
    EXPECT_FALSE(engine::Resources::IsSafePath(bad)) << bad;
  // This path would resolve to the asset loaded above, yet it is refused because of its parent
  // step.
  EXPECT_EQ(resources.Load<engine::Prefab>("Things/../Things/Single"), nullptr);
}
