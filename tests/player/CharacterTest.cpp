#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "platform/core/Log.h"
#include "services/QXManager.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using ItemType = Brenvik::Character::ItemType;
using playertest::LabWorld;

// A bed's volume without a patient offers nothing; walking out of it with the pad in hand empties the
// hand but leaves the character where it walked (the step back belongs to the syringe action).
TEST(Character, LeavingAnEmptyBedEmptiesTheHandWithoutAStepBack) {
  LabWorld lab(3);
  engine::Transform& bed = lab.Named("Bed");
  lab.Hero().EnableItem(ItemType::Pad, false);
  lab.Body().SetPosition(bed.Position() + glm::vec3(0.0f, 0.0f, -3.0f));
  lab.Run(2);
  lab.Hero().Move(1.0f);
  lab.RunSeconds(2.0f);
  lab.Hero().StopMoving();
  EXPECT_FALSE(lab.Hud().bAction->GetGameObject().ActiveSelf());
  EXPECT_EQ(lab.Hud().iAction->sprite, lab.Hud().syringeIcon);
  EXPECT_EQ(lab.Hero().CurrentItem(), ItemType::None);
  const glm::vec3 left = lab.Body().Position();
  lab.RunSeconds(1.2f);
  EXPECT_NEAR(glm::distance(lab.Body().Position(), left), 0.0f, 0.05f);
  EXPECT_GT(lab.Body().Position().z, bed.Position().z + 1.0f);
}

// The syringe action's end steps the character back 5 units over 1 s and then hands the controls back.
TEST(Character, TheEndOfASyringeActionStepsBackAndUnfreezes) {
  LabWorld lab(3);
  lab.Body().SetPosition(lab.Named("Bed").Position());
  lab.Run(3);
  lab.Hero().EnableItem(ItemType::Syringe, false);
  lab.Controls().FreezeMovement = lab.Controls().FreezeRotation = true;
  const glm::vec3 start = lab.Body().Position();
  lab.Hero().ExitAction();
  lab.RunSeconds(0.5f);
  EXPECT_TRUE(lab.Controls().FreezeMovement);
  EXPECT_EQ(lab.Hero().CurrentItem(), ItemType::None);
  lab.RunSeconds(0.6f);
  EXPECT_FALSE(lab.Controls().FreezeMovement || lab.Controls().FreezeRotation);
  const glm::vec3 moved = lab.Body().Position() - start;
  EXPECT_NEAR(glm::dot(moved, lab.Body().Forward()), -5.0f, 0.1f);
}

// The very first prick of a new game raises the level, reports it and makes the machine's indicator
// appear and pulse; the syringe shrinks away and is reset.
TEST(Character, TheFirstPrickRaisesTheLevelAndPointsAtTheMachine) {
  LabWorld lab(1);
  lab.RunSeconds(0.2f);
  auto& waypoints = lab.Waypoints();
  EXPECT_FALSE(waypoints.machineWaypoint->GetGameObject().ActiveSelf());
  lab.Hero().EnableItem(ItemType::Syringe, false);
  const glm::vec3 scale = lab.Hero().syringe->GetTransform().LocalScale();
  lab.Hero().StopSyringe();
  EXPECT_EQ(Brenvik::QXBehaviour::dataManager()->GetLevel(), 2);
  EXPECT_EQ(lab.app.Root()->currentLevel(), 2);
  EXPECT_TRUE(waypoints.machineWaypoint->GetGameObject().ActiveSelf());
  lab.RunSeconds(0.3f);
  EXPECT_GT(waypoints.machineWaypoint->OffScreenSize(), Brenvik::WaypointController::DEFAULT_INDICATOR_SIZE);
  lab.RunSeconds(0.5f);
  EXPECT_FALSE(lab.Hero().syringe->ActiveSelf());
  EXPECT_EQ(lab.Hero().syringe->GetTransform().LocalScale(), scale);
  // A later prick leaves the level alone.
  lab.Hero().StopSyringe();
  EXPECT_EQ(Brenvik::QXBehaviour::dataManager()->GetLevel(), 2);
}

TEST(Character, TheWalkCycleAsksForFootsteps) {
  LabWorld lab(3);
  engine::LogCapture capture;
  lab.Hero().Move(1.0f);
  lab.RunSeconds(1.0f);
  // The test world carries no sound catalogue, so the service names the effect it was asked for.
  EXPECT_GE(capture.Count("Footstep"), 2);
}

TEST(Character, LeavingPlayingStartsTheAnimatorOver) {
  LabWorld lab(3);
  lab.Hero().Move(1.0f);
  lab.Run(20);
  EXPECT_TRUE(lab.Anim().IsInState("Walk"));
  lab.CurrentGame().SetState(Brenvik::Game::States::Lose);
  EXPECT_TRUE(lab.Anim().IsInState("Idle"));
  EXPECT_FALSE(lab.Anim().GetBool("Walk"));
}

// An automatic move takes the controls away until it arrives, then calls back.
TEST(Character, MoveToLocksTheControlsUntilItArrives) {
  LabWorld lab(3);
  bool arrived = false;
  lab.Hero().MoveTo({2.0f, 0.0f, 3.0f}, {0.0f, 90.0f, 0.0f}, 1.0f, [&arrived] { arrived = true; });
  lab.RunSeconds(0.5f);
  EXPECT_FALSE(lab.Controls().IsControllable);
  EXPECT_FALSE(arrived);
  lab.RunSeconds(0.6f);
  EXPECT_TRUE(lab.Controls().IsControllable);
  EXPECT_TRUE(arrived);
  EXPECT_NEAR(engine::DeltaAngle(lab.Yaw(), 90.0f), 0.0f, 0.5f);
}

}  // namespace
