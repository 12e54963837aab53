#include <gtest/gtest.h>

#include "frame/DataManager.h"
#include "platform/core/Log.h"
#include "services/QXManager.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using ItemType = Brenvik::Character::ItemType;
using playertest::LabWorld;

// A bed's volume without a patient offers nothing. Walking out of it with an item in the hand, the pad
// as much as the syringe, steps the character 5 units back over 1 s and empties the hand; with an empty
// hand the character stays where it walked.
TEST(Character, LeavingABedStepsBackWithAnyItemInHand) {
  for (const ItemType item : {ItemType::Pad, ItemType::Syringe, ItemType::None}) {
    SCOPED_TRACE(static_cast<int>(item));
    LabWorld lab(3);
    engine::Transform& bed = lab.Named("Bed");
    lab.Hero().EnableItem(item, false);
    lab.Body().SetPosition(bed.Position());
    lab.Run(2);
    lab.Body().SetPosition(bed.Position() + glm::vec3(0.0f, 0.0f, 4.0f));
    const glm::vec3 left = lab.Body().Position();
    lab.Run(2);
    EXPECT_FALSE(lab.Hud().bAction->GetGameObject().ActiveSelf());
    EXPECT_EQ(lab.Hud().iAction->sprite, lab.Hud().syringeIcon);
    EXPECT_EQ(lab.Hero().CurrentItem(), ItemType::None);
    lab.RunSeconds(1.2f);
    const float back = glm::dot(left - lab.Body().Position(), lab.Body().Forward());
    EXPECT_NEAR(back, item == ItemType::None ? 0.0f : 5.0f, 0.1f);
    EXPECT_FALSE(lab.Controls().FreezeMovement || lab.Controls().FreezeRotation);
  }
}

// A walk in progress stops when play ends: the menu that comes up must not have the character walking
// on behind it.
TEST(Character, AWalkStopsWhenTheGameLeavesPlaying) {
  LabWorld lab(3);
  lab.Hero().Move(1.0f);
  lab.RunSeconds(0.5f);
  ASSERT_GT(lab.ForwardSpeed(), 1.0f);
  lab.CurrentGame().SetState(Brenvik::Game::States::Lose);
  lab.RunSeconds(0.5f);
  EXPECT_NEAR(lab.HorizontalSpeed(), 0.0f, 0.05f);
  EXPECT_FALSE(lab.Anim().GetBool("Walk"));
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
