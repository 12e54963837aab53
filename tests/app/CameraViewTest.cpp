// The third-person camera in the shipped scene: it never stands inside a wall, and it comes back out.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/physics/PhysicsSystem.h"
#include "platform/render/MeshRenderer.h"
#include "player/CameraCollision.h"
#include "tests/animals/HuntingWorld.h"

using huntingtest::HuntingWorld;

namespace {

// The corridor's side walls stand at x = -3 and x = 3 (0.2 m thick); the camera rides 3.2 m behind the
// character, so a quarter turn in the middle of the corridor puts its resting place inside a wall.
constexpr float kCorridorHalfWidth = 2.9f;
// Farther than the corners of the near plane are from the lens.
constexpr float kLensClearance = 0.15f;

Brenvik::CameraCollision& Collision(HuntingWorld& hunt) {
  return *hunt.Camera().GetComponent<Brenvik::CameraCollision>();
}

bool WallNearLens(HuntingWorld& hunt) {
  const glm::vec3 lens = hunt.Camera().GetTransform().Position();
  return !engine::PhysicsSystem::Of(hunt.World())->OverlapSphere(lens, kLensClearance, 1u, false).empty();
}

}  // namespace

TEST(CameraView, AQuarterTurnInTheCorridorPullsTheCameraInAndTurningBackEasesItOut) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  ASSERT_NE(hunt.Camera().GetComponent<Brenvik::CameraCollision>(), nullptr);
  const glm::vec3 rest = hunt.Camera().GetTransform().LocalPosition();
  const glm::quat restRotation = hunt.Camera().GetTransform().LocalRotation();
  hunt.WalkTo({0.0f, 0.0f, 4.0f});

  for (const float yaw : {90.0f, -90.0f}) {
    SCOPED_TRACE(yaw);
    hunt.TurnTo(yaw);
    hunt.Run(2);
    const glm::vec3 lens = hunt.Camera().GetTransform().Position();
    EXPECT_LT(std::abs(lens.x), kCorridorHalfWidth - kLensClearance) << "inside the corridor";
    EXPECT_FALSE(WallNearLens(hunt)) << "no wall within the near plane";
    EXPECT_LT(Collision(hunt).Distance(), Collision(hunt).RestDistance() - 0.5f);
  }

  // Back to facing down the corridor with one sideways drag (from -90 degrees), frame by frame: the
  // camera never jumps back out.
  const float travel = 90.0f / huntingtest::WalkYawPerPixel();
  const std::int64_t down = hunt.World().GetTime().FrameCount() + 1;
  const std::int64_t up =
      hunt.App().Input().Drag(down, {270.0f - travel / 2.0f, 400.0f}, {270.0f + travel / 2.0f, 400.0f}, 8);
  float largestStep = 0.0f;
  for (std::int64_t frame = down; frame <= up + 90; ++frame) {
    const float before = Collision(hunt).Distance();
    hunt.Run(1);
    largestStep = std::max(largestStep, Collision(hunt).Distance() - before);
  }
  EXPECT_LE(largestStep, Collision(hunt).easeOutSpeed / 60.0f + 1e-4f);
  EXPECT_NEAR(Collision(hunt).Distance(), Collision(hunt).RestDistance(), 1e-3f) << "back out";
  EXPECT_LT(glm::distance(hunt.Camera().GetTransform().LocalPosition(), rest), 1e-3f);
  EXPECT_GT(std::abs(glm::dot(hunt.Camera().GetTransform().LocalRotation(), restRotation)), 0.9999f)
      << "the rotation is the player's drift's alone";
}

TEST(CameraView, TheScopeViewLeavesOutTheCharacterAndTheNormalViewShowsItAgain) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  const auto drawnParts = [&hunt] {
    int drawn = 0, shown = 0;
    for (engine::MeshRenderer* part :
         hunt.Hero().GetGameObject().GetComponentsInChildren<engine::MeshRenderer>()) {
      if (!part->IsActiveAndEnabled()) continue;
      ++shown;
      drawn += hunt.Camera().Draws(part->GetGameObject().Layer());
    }
    return std::pair(drawn, shown);
  };
  EXPECT_GT(drawnParts().second, 3);
  EXPECT_EQ(drawnParts().first, drawnParts().second);
  hunt.EnterScope();
  ASSERT_TRUE(hunt.Hunt().IsAiming());
  EXPECT_EQ(drawnParts().first, 0) << "head, body, arms and rifle stay out of the lens";
  hunt.App().Tap(*hunt.Hud().bCancel);
  hunt.RunSeconds(0.6f);
  ASSERT_FALSE(hunt.Hunt().IsAiming());
  EXPECT_EQ(drawnParts().first, drawnParts().second);
}

TEST(CameraView, TheCapturePopupsCopyIsDrawnByTheOverlayCameraAloneAboveTheHud) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  ASSERT_NE(hunt.AimAtNearestAnimal(), nullptr);
  hunt.Shoot();
  hunt.RunSeconds(2.4f);  // handed to the lab, the popup shows
  engine::Transform* container = hunt.Lab()._dinoPopupContainer.Get();
  ASSERT_TRUE(container && container->ChildCount() == 1) << "one copy in the popup";
  engine::Camera* overlay = nullptr;
  for (engine::Camera* camera : hunt.World().FindObjectsOfType<engine::Camera>())
    if (container->IsChildOf(camera->GetTransform())) overlay = camera;
  ASSERT_NE(overlay, nullptr) << "the container rides on its own camera";
  EXPECT_GT(overlay->depth, hunt.Camera().depth) << "drawn after the game camera and its HUD";
  const auto parts = container->GetChild(0)->GetGameObject().GetComponentsInChildren<engine::MeshRenderer>();
  ASSERT_FALSE(parts.empty());
  for (const engine::MeshRenderer* part : parts) {
    EXPECT_TRUE(overlay->Draws(part->GetGameObject().Layer()));
    EXPECT_FALSE(hunt.Camera().Draws(part->GetGameObject().Layer())) << "not standing in the world";
  }
}
