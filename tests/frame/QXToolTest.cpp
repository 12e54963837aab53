/*
 * Exercises the shared gameplay helpers: value routines, time text, easing formulas, list helpers,
 * nearest-transform search and turning. The fixture gives a world that has already run one frame,
 * plus an owner component in it. Routine tests start a routine on that owner, step the world at a
 * fixed frame length and then look at what the callback gathered. The time, easing and list
 * helpers are called directly with plain values and do not use the fixture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/AnimationCurve.h"
#include "frame/QXTool.h"
#include "frame/QXTransformExtensions.h"
#include "frame/QxArrayExtensions.h"
#include "frame/QxFloatExtensions.h"
#include "frame/UtilsEase.h"
#include "platform/core/Maths.h"
#include "platform/core/World.h"
#include "tests/frame/FrameTestWorld.h"

namespace {

using Brenvik::AnimationCurve;
using Brenvik::QxArrayExtensions;
using Brenvik::QXTool;
using frametest::Probe;

class Tools : public ::testing::Test {
 protected:
  void SetUp() override {
    owner = &world.CreateGameObject("Owner").AddComponent<Probe>();
    world.Run(1, servicestest::kFrame);  // routines start from inside a running game, with a frame delta
  }
  // Every value a MoveValue routine passes, run on the owner until it ends.
  template <class... Curve>
  std::vector<float> Values(float start, float target, float duration, Curve... curve) {
    std::vector<float> values;
    // The curve pack holds no curve or one, and lands between the callback and the start value, so
    // one helper covers both forms of MoveValue. The callback writes to a local vector by
    // reference, so the routine has to end before this returns: the 120 frames below are 2 s, and
    // the longest duration used here is 1 s.
    owner->StartRoutine(QXTool::MoveValue(
        world.GetTime(), [&](float v) { values.push_back(v); }, curve..., start, target, duration));
    world.Run(120, servicestest::kFrame);
    return values;
  }

  engine::World world;
  // Points into the world, which owns the component; the fixture must not delete it.
  Probe* owner = nullptr;
};

TEST_F(Tools, MoveValueCallsOncePerFrameAndEndsOnTheTarget) {
  const auto up = Values(0.0f, 10.0f, 1.0f);
  ASSERT_EQ(up.size(), 60u);
  for (std::size_t i = 1; i < up.size(); ++i) EXPECT_GT(up[i], up[i - 1]);
  EXPECT_EQ(up.back(), 10.0f);

  const auto down = Values(10.0f, 0.0f, 1.0f);
  ASSERT_EQ(down.size(), 60u);
  EXPECT_LT(down[1], down[0]);
  EXPECT_EQ(down.back(), 0.0f);

  const auto curved = Values(10.0f, 0.0f, 1.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
  ASSERT_EQ(curved.size(), 60u);
  // Index 29 is the 30th call, at 30/60 = 0.5 of the way, because the first call already counts
  // one frame. On a straight curve that is 10 + (0 - 10) * 0.5 = 5.
  EXPECT_NEAR(curved[29], 5.0f, 1e-4f);
  EXPECT_EQ(curved.back(), 0.0f);

  // The curve shapes the way: an ease-in curve is behind the straight line halfway.
  const auto eased = Values(0.0f, 10.0f, 1.0f, AnimationCurve({{0.0f, 0.0f}, {0.5f, 0.2f}, {1.0f, 1.0f}}));
  EXPECT_NEAR(eased[29], 2.0f, 1e-3f);
  EXPECT_EQ(eased.back(), 10.0f);

  // With no duration the callback is not called even once, so a caller that needs the target
  // applied must set it itself.
  EXPECT_TRUE(Values(0.0f, 10.0f, 0.0f).empty());
  EXPECT_EQ(Values(3.0f, 3.0f, 0.5f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f)).back(), 3.0f);
}

TEST_F(Tools, MoveValueStopsWithItsOwner) {
  int calls = 0;
  owner->StartRoutine(QXTool::MoveValue(
      world.GetTime(), [&](float) { ++calls; }, 0.0f, 1.0f, 1.0f));
  world.Run(10, servicestest::kFrame);
  owner->GetGameObject().SetActive(false);
  world.Run(10, servicestest::kFrame);
  // One more than the ten active frames, because the first step runs inside StartRoutine. The ten
  // frames after the deactivation add nothing.
  EXPECT_EQ(calls, 11);
}

TEST(QxFloatExtensions, ToStringTime) {
  // Fractions are cut towards zero and minutes do not roll over into hours: 6000 s is 100:00.
  // Minutes and seconds each keep their sign, so -65.5 becomes -65, then -1 and -5.
  const std::vector<std::pair<float, std::string>> cases{
      {125.7f, "02:05"},   {6000.0f, "100:00"}, {59.9f, "00:59"},    {60.0f, "01:00"}, {0.0f, "00:00"},
      {3599.99f, "59:59"}, {-5.0f, "00:-05"},   {-65.5f, "-01:-05"}, {-0.5f, "00:00"}};
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(Brenvik::QxFloatExtensions::ToStringTime(seconds), text) << seconds;
}

TEST(UtilsEase, Formulas) {
  using E = Brenvik::UtilsEase;
  // At 0.5 every in-out form takes its second formula and lands on 0.5.
  for (float (*ease)(float) : {&E::InOutQuad, &E::InOutCubic, &E::InOutQuart, &E::InOutQuint})
    EXPECT_FLOAT_EQ(ease(0.5f), 0.5f);
  // The in forms are plain powers, such as 0.5^3 = 0.125, and the out forms mirror them: 1 - 0.5^3
  // = 0.875.
  const std::vector<std::pair<float (*)(float), float>> atHalf{
      {&E::InQuad, 0.25f},    {&E::OutQuad, 0.75f},    {&E::InCubic, 0.125f},   {&E::OutCubic, 0.875f},
      {&E::InQuart, 0.0625f}, {&E::OutQuart, 0.9375f}, {&E::InQuint, 0.03125f}, {&E::OutQuint, 0.96875f}};
  for (const auto& [ease, value] : atHalf) EXPECT_FLOAT_EQ(ease(0.5f), value);
  for (float (*ease)(float) : {&E::InOutQuad, &E::InOutCubic, &E::OutQuint, &E::InQuart}) {
    EXPECT_NEAR(ease(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(ease(1.0f), 1.0f, 1e-6f);
  }
  // Below 0.5 the first formula applies: 2 * 0.25^2 = 0.125.
  EXPECT_FLOAT_EQ(E::InOutQuad(0.25f), 0.125f);
}

TEST(QxArrayExtensions, RemoveShuffleAndFilter) {
  const std::vector<char> abc{'a', 'b', 'c'};
  EXPECT_EQ(QxArrayExtensions::RemoveAt(abc, 0), (std::vector<char>{'b', 'c'}));
  EXPECT_EQ(QxArrayExtensions::RemoveAt(abc, 2), (std::vector<char>{'a', 'b'}));
  // An index one past the end returns the list unchanged instead of failing.
  EXPECT_EQ(QxArrayExtensions::RemoveAt(abc, 3), abc);
  EXPECT_TRUE(QxArrayExtensions::RemoveAt(std::vector<char>{}, 0).empty());

  std::vector<int> one{7};
  EXPECT_EQ(QxArrayExtensions::RandomSelf(one), std::vector<int>{7});
  // Fifty elements make it practically impossible for a shuffle to give back the same order, which
  // the inequality check below depends on. A short list would fail now and then.
  std::vector<int> many(50);
  for (int i = 0; i < 50; ++i) many[i] = i;
  const auto shuffled = QxArrayExtensions::Random(many);
  EXPECT_EQ(many[10], 10) << "the argument is left as it was";
  EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), many.begin()));
  EXPECT_NE(shuffled, many);

  engine::World world;
  auto& on = world.CreateGameObject("a").AddComponent<Probe>();
  auto& off = world.CreateGameObject("b").AddComponent<Probe>();
  off.SetEnabled(false);
  EXPECT_EQ(QxArrayExtensions::RemoveDisable(std::vector<Probe*>{&off, &on, nullptr}),
            std::vector<Probe*>{&on});
}

TEST_F(Tools, ClosestTransformAndTurn) {
  auto& a = world.CreateGameObject("a").GetTransform();
  auto& b = world.CreateGameObject("b").GetTransform();
  auto& c = world.CreateGameObject("c").GetTransform();
  a.SetPosition({0, 0, 2});
  b.SetPosition({2, 0, 0});
  c.SetPosition({0, 0, 5});
  // Both a and b are 2 away and c is 5 away. With c listed first, simply taking the first entry
  // would not pass.
  EXPECT_EQ(QXTool::GetClosestTransform({&c, &a, &b}, glm::vec3(0.0f)), &a)
      << "of equal distances the first wins";
  EXPECT_EQ(QXTool::GetClosestTransform({}, glm::vec3(0.0f)), nullptr);

  engine::Transform& turner = owner->GetTransform();
  QXTool::Turn(turner, {0, 0, 10}, 90.0f);
  EXPECT_NEAR(engine::AngleBetween(turner.Rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f)
      << "already facing it";
  // This target lies 90 degrees from the starting direction, +Z, so a single call covers only a
  // small part of the turn.
  QXTool::Turn(turner, {10, 0, 0}, 90.0f);
  EXPECT_NEAR(engine::AngleBetween(turner.Rotation(), glm::quat(1, 0, 0, 0)), 1.5f, 1e-2f)
      << "90 degrees/s for 1/60 s";
  // A quarter turn takes 90 / 1.5 = 60 calls. Running 71 in total also shows that the turn stops
  // at the target and does not swing past it.
  for (int i = 0; i < 70; ++i) QXTool::Turn(turner, {10, 0, 0}, 90.0f);
  EXPECT_NEAR(glm::dot(turner.Forward(), glm::vec3(1, 0, 0)), 1.0f, 1e-4f);

  turner.SetLocalScale(glm::vec3(3.0f));
  Brenvik::QXTransformExtensions::ResetLocalTransform(turner);
  EXPECT_EQ(turner.LocalScale(), glm::vec3(1.0f));
  EXPECT_NEAR(engine::AngleBetween(turner.Rotation(), glm::quat(1, 0, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
