/*
 * Checks the easing curves and the tweens that use them, in fixed time steps. A test starts a
 * tween on the fixture's value or transform, advances the world with Run or Step, and compares the
 * result with a point worked out by hand. Tweens move only while the world advances, so the number
 * of steps decides where on the curve each check falls. Several tests start a second tween, which
 * depends on the first being finished or killed.
 */
#include <gtest/gtest.h>

#include "platform/core/Ease.h"
#include "tests/core/CoreTestComponents.h"

using engine::Ease;
using engine::GameObject;
using engine::LoopType;
using engine::World;

namespace {

// In seconds, so Run(n, kDt) advances n tenths of a second.
constexpr float kDt = 0.1f;

// The members are initialised in this order: object needs world and t needs object, so they must
// not be rearranged. GoogleTest builds a new fixture for each test.
struct TweenTest : ::testing::Test {
  World world;
  GameObject& object = world.CreateGameObject("target");
  engine::Transform& t = object.GetTransform();
  float value = 0.0f;

  // Tweens the fixture's value through a getter and a setter, with object as the target. The tween
  // starts from whatever value holds, so tests set it beforehand.
  engine::TweenHandle TweenValue(float to, float duration) {
    return world.Tweens().To<float>(
        object, [this] { return value; }, [this](const float& v) { value = v; }, to, duration);
  }
};

}  // namespace

TEST(Ease, CurvesStartAtZeroEndAtOneAndMatchKnownMidpoints) {
  // Walks the enum by number, so a curve is covered only if it lies between Linear and
  // InOutBounce.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 0.0f), 0.0f, 1e-5f) << e;
    EXPECT_NEAR(engine::Evaluate(static_cast<Ease>(e), 1.0f), 1.0f, 1e-5f) << e;
  }
  struct Point {
    Ease ease;
    float t, expected;
  };
  // Points away from the middle tell the curves apart: InOutQuad at 0.25 is 2 * 0.0625 = 0.125,
  // and InOutCubic at 0.75 is 1 - 0.5^3 / 2 = 0.9375.
  for (const Point& p : std::vector<Point>{{Ease::InOutQuad, 0.5f, 0.5f},
                                           {Ease::InOutCubic, 0.5f, 0.5f},
                                           {Ease::InOutQuart, 0.5f, 0.5f},
                                           {Ease::InOutQuint, 0.5f, 0.5f},
                                           {Ease::InOutSine, 0.5f, 0.5f},
                                           {Ease::OutQuad, 0.5f, 0.75f},
                                           {Ease::InQuad, 0.5f, 0.25f},
                                           {Ease::InOutQuad, 0.25f, 0.125f},
                                           {Ease::InOutCubic, 0.75f, 0.9375f},
                                           {Ease::OutCubic, 0.5f, 0.875f}})
    EXPECT_NEAR(engine::Evaluate(p.ease, p.t), p.expected, 1e-5f)
        << static_cast<int>(p.ease) << " at " << p.t;
  EXPECT_GT(engine::Evaluate(Ease::OutBack, 0.7f), 1.0f) << "out-back overshoots";
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndTheEndValueIsExact) {
  TweenValue(10.0f, 1.0f).SetEase(Ease::Linear);
  world.Run(5, kDt);
  EXPECT_NEAR(value, 5.0f, 1e-4f);
  world.Run(5, kDt);
  EXPECT_FLOAT_EQ(value, 10.0f);

  // The first tween has ended, so nothing overwrites this reset. Without SetEase the second one is
  // at 1 - 0.5^2 = 0.75 half way.
  value = 0.0f;
  TweenValue(1.0f, 1.0f);
  world.Run(5, kDt);
  EXPECT_NEAR(value, 0.75f, 1e-4f) << "out-quad at half way";
}

TEST_F(TweenTest, CompletionFiresOnceAfterDelayAndDuration) {
  int completions = 0;
  TweenValue(1.0f, 0.5f).SetDelay(0.3f).OnComplete([&] { ++completions; });
  // After 0.7 s, 0.3 s went to the delay and 0.4 of 0.5 s to the tween. That is 0.8 of the way,
  // and 1 - 0.2^2 = 0.96.
  world.Run(7, kDt);
  EXPECT_EQ(completions, 0);
  EXPECT_NEAR(value, 0.96f, 1e-4f) << "0.4 s of 0.5 after the delay, out-quad";
  world.Run(1, kDt);
  EXPECT_EQ(completions, 1);
  world.Run(10, kDt);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, YoyoGoesThereAndBackAndIncrementalKeepsClimbing) {
  int done = 0;
  // The way there and the way back count as one loop each, so completion comes after 2 s and not
  // at the first peak.
  TweenValue(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  world.Run(10, kDt);
  EXPECT_NEAR(value, 1.0f, 1e-4f);
  world.Run(5, kDt);
  EXPECT_NEAR(value, 0.5f, 1e-4f);
  world.Run(5, kDt);
  EXPECT_NEAR(value, 0.0f, 1e-4f);
  EXPECT_EQ(done, 1);

  // The target of 3 is absolute, and its distance from the start of 2 becomes the step repeated by
  // each loop: 2 to 3, 3 to 4, 4 to 5.
  value = 2.0f;
  TweenValue(3.0f, 1.0f).SetEase(Ease::Linear).SetLoops(3, LoopType::Incremental);
  world.Run(25, kDt);
  EXPECT_NEAR(value, 4.5f, 1e-3f) << "half way through the third loop";
  world.Run(5, kDt);
  EXPECT_NEAR(value, 5.0f, 1e-3f) << "three loops of +1 from 2";
}

TEST_F(TweenTest, IncrementalRotationLoopsKeepTurningTheSameWay) {
  world.Tweens()
      .Rotate(t, engine::EulerToQuat({0.0f, 90.0f, 0.0f}), 1.0f)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Incremental);
  // 1.5 loops of 90 degrees give 135. One second later 2.5 loops give 225, which wraps to -135.
  world.Run(15, kDt);
  EXPECT_NEAR(engine::WrapAngle180(t.EulerAngles().y), 135.0f, 0.05f) << "half way through the second loop";
  world.Run(10, kDt);
  EXPECT_NEAR(engine::WrapAngle180(t.EulerAngles().y), -135.0f, 0.05f) << "on through the half turn";
}

TEST_F(TweenTest, EndlessYoyoNeverCompletes) {
  int done = 0;
  world.Tweens().Scale(t, 1.2f, 1.0f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
    ++done;
  });
  // An even number of loops ends on a way back, so the scale is 1 again and not 1.2.
  world.Run(100, kDt);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(world.Tweens().IsTweening(t));
  EXPECT_NEAR(t.LocalScale().x, 1.0f, 1e-3f) << "ten whole loops: back at the start";
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  int done = 0;
  world.Tweens().Move(t, {10.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++done; });
  world.Run(3, kDt);
  // The count returned is the number of tweens stopped. Without completion the transform stays
  // where the last step left it.
  EXPECT_EQ(world.Tweens().Kill(t, false), 1);
  const float stoppedAt = t.Position().x;
  world.Run(20, kDt);
  EXPECT_EQ(t.Position().x, stoppedAt);
  EXPECT_EQ(done, 0);

  world.Tweens().Move(t, {-4.0f, 0.0f, 0.0f}, 1.0f).OnComplete([&] { ++done; });
  // One step leaves the move far from its end, so reaching -4 shows that the kill itself applied
  // the end value.
  world.Step(kDt);
  world.Tweens().Kill(t, true);
  EXPECT_FLOAT_EQ(t.Position().x, -4.0f);
  EXPECT_EQ(done, 1) << "a kill with completion fires the completion";
}

TEST_F(TweenTest, TweenOfADestroyedTargetDiesSilently) {
  int done = 0;
  world.Tweens().Scale(t, 0.0f, 0.5f).OnComplete([&] { ++done; });
  world.Step(kDt);
  world.Destroy(object);
  world.Run(10, kDt);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(world.Tweens().Count(), 0u);
}

TEST_F(TweenTest, GameTimeByDefaultRealTimeOnRequest) {
  float unscaledValue = 0.0f;
  TweenValue(1.0f, 0.5f).SetEase(Ease::Linear);
  world.Tweens()
      .Float(object, 0.0f, 1.0f, 0.5f, [&](float v) { unscaledValue = v; })
      .SetEase(Ease::Linear)
      .SetUnscaled();
  // Stops game time for both tweens; only the one set to unscaled time still advances.
  world.GetTime().SetTimeScale(0.0f);
  world.Run(10, kDt);
  EXPECT_FLOAT_EQ(value, 0.0f);
  EXPECT_FLOAT_EQ(unscaledValue, 1.0f);
}

TEST_F(TweenTest, RotationsShortestWayBeyond360AndLookAtAboutYOnly) {
  world.Tweens().RotateEuler(t, {0.0f, 270.0f, 0.0f}, 1.0f).SetEase(Ease::Linear);
  // Half of the -90 degree turn is -45, which reads as 315.
  world.Run(5, kDt);
  EXPECT_NEAR(t.EulerAngles().y, 315.0f, 0.1f) << "shortest way from 0 to 270 is -90";

  // The rotation is only half done and would go on writing to the transform, so it is stopped
  // before the reset.
  world.Tweens().Kill(t);
  t.SetRotation(glm::quat(1, 0, 0, 0));
  // 0 and 360 are the same orientation, so the shortest way would not move at all. This mode turns
  // through the full angle.
  world.Tweens()
      .RotateEuler(t, {0.0f, 360.0f, 0.0f}, 1.0f, engine::RotateMode::FastBeyond360)
      .SetEase(Ease::Linear);
  world.Run(5, kDt);
  EXPECT_NEAR(t.EulerAngles().y, 180.0f, 0.1f) << "a whole turn is half done";

  world.Tweens().Kill(t);
  t.SetEulerAngles({20.0f, 0.0f, 0.0f});
  // The point lies along +X, which needs a yaw of 90. Its height of 3 would also change the pitch
  // if the turn were not limited to Y.
  world.Tweens().LookAt(t, {5.0f, 3.0f, 0.0f}, 0.5f);
  world.Run(10, kDt);
  EXPECT_NEAR(t.EulerAngles().y, 90.0f, 0.1f);
  EXPECT_NEAR(t.EulerAngles().x, 20.0f, 0.1f) << "pitch is kept";
}

TEST_F(TweenTest, ShakeRotationReturnsToItsStart) {
  t.SetLocalEulerAngles({0.0f, 45.0f, 0.0f});
  world.Tweens().ShakeRotation(t, 0.5f, {10.0f, 10.0f, 0.0f});
  // 0.3 s falls inside the 0.5 s shake, and the five further steps pass its end.
  world.Run(3, kDt);
  EXPECT_GT(engine::AngleBetween(t.LocalRotation(), engine::EulerToQuat({0, 45, 0})), 0.5f);
  world.Run(5, kDt);
  EXPECT_LT(engine::AngleBetween(t.LocalRotation(), engine::EulerToQuat({0, 45, 0})), 0.01f);
}
