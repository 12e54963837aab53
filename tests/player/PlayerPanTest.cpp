#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Maths.h"
#include "platform/input/PanRecognizer.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using playertest::kScreenHeight;
using playertest::LabWorld;

constexpr float kSpeed = 4.0f;  // the rig's movementSpeed

TEST(PlayerPan, SetsUpOneThresholdFreePanWithoutTouchMarkers) {
  LabWorld lab(3);
  ASSERT_NE(lab.Controls().Pan(), nullptr);
  EXPECT_EQ(lab.Controls().Pan()->Threshold(), 0.0f);
  auto& gestures = lab.World().GetSystem<engine::InputSystem>()->Gestures();
  EXPECT_EQ(gestures.Count(), 1u);
  EXPECT_FALSE(gestures.TouchMarkersShown());
}

// The vertical travel from where the finger went down, as a share of the viewport height, sets the walk:
// a dead zone up to 2.5 %, then full speed 10 % further on, up forwards and down backwards. The walk holds
// while the finger rests.
TEST(PlayerPan, VerticalTravelSetsTheWalkingSpeed) {
  struct Case {
    float share;
    float ratio;
  };
  for (const Case& c : std::vector<Case>{{0.02f, 0.0f}, {0.075f, 0.5f}, {0.2f, 1.0f}, {-0.2f, -1.0f}}) {
    SCOPED_TRACE("drag of " + std::to_string(c.share));
    LabWorld lab(3);
    lab.Hold({0.0f, c.share * kScreenHeight});
    EXPECT_NEAR(lab.ForwardSpeed(), c.ratio * kSpeed, 0.15f);
    const glm::vec3 start = lab.Body().Position();
    lab.Run(60);
    const glm::vec3 moved = lab.Body().Position() - start;
    EXPECT_NEAR(glm::dot(moved, lab.Body().Forward()), c.ratio * kSpeed, 0.15f);
    EXPECT_EQ(lab.Anim().GetBool("Walk"), c.ratio != 0.0f);
    lab.Lift({0.0f, c.share * kScreenHeight});
    EXPECT_NEAR(lab.HorizontalSpeed(), 0.0f, 0.05f);
    EXPECT_FALSE(lab.Anim().GetBool("Walk"));
  }
}

// The turn is measured against the screen height, so it is the same on every screen: 100 px of a 2688 px
// tall screen turn 20 degrees, 8 while aiming. Aiming also pitches the camera with the vertical travel.
TEST(PlayerPan, HorizontalMovementTurnsTheCharacter) {
  struct Case {
    bool aiming;
    float turn;
  };
  for (const Case& c : std::vector<Case>{{false, 20.0f}, {true, 8.0f}}) {
    SCOPED_TRACE(c.aiming ? "aiming" : "walking");
    LabWorld lab(3);
    lab.Controls().FullRotation = c.aiming;
    const float yaw = lab.Yaw();
    lab.Hold({100.0f, 0.0f});
    EXPECT_NEAR(engine::DeltaAngle(yaw, lab.Yaw()), c.turn, 0.01f);
    EXPECT_NEAR(lab.HorizontalSpeed(), 0.0f, 0.05f);
  }
}

TEST(PlayerPan, AimingPitchesTheCameraUpToJustShortOfVertical) {
  LabWorld lab(3);
  lab.Controls().FullRotation = lab.Controls().FreezeMovement = true;  // as the sniper post aims
  engine::Transform& view = lab.Named("MainCamera");
  const float pitch = engine::WrapAngle180(view.EulerAngles().x);
  lab.Hold({0.0f, 100.0f});
  EXPECT_NEAR(engine::WrapAngle180(view.EulerAngles().x), pitch - 6.0f, 0.01f);
  lab.script->MoveTo(lab.Frame() + 1, playertest::kScreenCentre + glm::vec2(0.0f, 2500.0f));
  lab.Run(1);
  EXPECT_NEAR(engine::WrapAngle180(view.EulerAngles().x), -Brenvik::Player::MAX_AIM_PITCH, 0.01f);
  // Once the aim ends the camera eases back to where it started.
  lab.Lift({0.0f, 2500.0f});
  lab.Controls().FullRotation = lab.Controls().FreezeMovement = false;
  lab.Run(120);
  EXPECT_LT(engine::AngleBetween(view.LocalRotation(), lab.Controls().StartCamRotation()), 0.1f);
}

TEST(PlayerPan, FrozenMovementStillTurnsButNeverWalks) {
  LabWorld lab(3);
  lab.Controls().FreezeMovement = true;
  const float yaw = lab.Yaw();
  lab.Hold({100.0f, 0.2f * kScreenHeight});
  lab.Run(10);
  EXPECT_NEAR(engine::DeltaAngle(yaw, lab.Yaw()), 20.0f, 0.01f);
  EXPECT_NEAR(lab.HorizontalSpeed(), 0.0f, 0.05f);
}

TEST(PlayerPan, WithoutControlNothingReactsButTheEndStillStops) {
  LabWorld lab(3);
  lab.Hero().Move(1.0f);  // an automatic walk in progress
  lab.Controls().IsControllable = false;
  const float yaw = lab.Yaw();
  lab.Hold({100.0f, -0.2f * kScreenHeight});
  EXPECT_NEAR(lab.Yaw(), yaw, 0.01f);
  EXPECT_NEAR(lab.ForwardSpeed(), kSpeed, 0.15f);
  lab.Lift({100.0f, -0.2f * kScreenHeight});
  EXPECT_NEAR(lab.HorizontalSpeed(), 0.0f, 0.05f);
  EXPECT_FALSE(lab.Anim().GetBool("Walk"));
}

TEST(PlayerPan, OutsidePlayingThePanIsIgnoredEvenItsEnd) {
  LabWorld lab(3);
  lab.CurrentGame().SetState(Brenvik::Game::States::Lose);
  lab.Hero().Move(0.5f);
  const float yaw = lab.Yaw();
  lab.Hold({100.0f, 0.2f * kScreenHeight});
  lab.Lift({100.0f, 0.2f * kScreenHeight});
  EXPECT_NEAR(lab.Yaw(), yaw, 0.01f);
  EXPECT_NEAR(lab.ForwardSpeed(), 0.5f * kSpeed, 0.15f);
}

}  // namespace
