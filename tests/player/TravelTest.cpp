#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Maths.h"
#include "player/IndicatorButton.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using Brenvik::IndicatorButton;
using Brenvik::WaypointController;
using playertest::LabWorld;

std::vector<std::string> Names(const std::vector<engine::Transform*>& legs) {
  std::vector<std::string> names;
  for (const engine::Transform* leg : legs) names.push_back(leg->GetGameObject().Name());
  return names;
}

std::vector<engine::Transform*> Points(LabWorld& lab) {
  std::vector<engine::Transform*> points;
  for (const auto& point : lab.Waypoints().points) points.push_back(point.Get());
  return points;
}

IndicatorButton* ButtonOf(const engine::Ref<engine::WaypointIndicator>& indicator) {
  engine::GameObject* icon = indicator ? indicator->OnScreenIcon() : nullptr;
  return icon ? icon->GetComponent<IndicatorButton>() : nullptr;
}

// From the origin: P1 lies behind the character, farther from every station than the character, and is
// dropped; P2 and P3 are equally far and keep their order; the destination ends the travel even when a
// kept point (P4) lies beyond it.
TEST(TravelPlan, KeepsPointsTowardsTheDestinationNearestFirstAndEndsThere) {
  LabWorld lab(3);
  const glm::vec3 origin{0.0f};
  EXPECT_EQ(Names(WaypointController::PlanTravel(Points(lab), lab.Named("SniperPost"), origin)),
            (std::vector<std::string>{"P0", "P2", "P3", "SniperPost"}));
  EXPECT_EQ(Names(WaypointController::PlanTravel(Points(lab), lab.Named("Machine"), origin)),
            (std::vector<std::string>{"P0", "P2", "P3", "Machine"}));
  // Already closer to the destination than every path point: one leg straight there.
  EXPECT_EQ(Names(WaypointController::PlanTravel(Points(lab), lab.Named("Zoo"), {11.0f, 0.0f, 11.0f})),
            (std::vector<std::string>{"Zoo"}));
}

// Every indicator the facility shows carries a tap button, also the ones it builds anew after a display
// switch.
TEST(TravelButtons, EveryOnScreenIconGetsATapButton) {
  LabWorld lab(3);
  lab.RunSeconds(0.2f);
  WaypointController& waypoints = lab.Waypoints();
  for (const auto* indicator :
       {&waypoints.sniperWaypoint, &waypoints.machineWaypoint, &waypoints.zooWaypoint})
    EXPECT_NE(ButtonOf(*indicator), nullptr);
  waypoints.EnableAll(false);
  waypoints.EnableAll(true);
  lab.Run(2);
  IndicatorButton* rebuilt = ButtonOf(waypoints.zooWaypoint);
  ASSERT_NE(rebuilt, nullptr);
  ASSERT_NE(rebuilt->GetButton(), nullptr);
  EXPECT_TRUE(rebuilt->GetButton()->interactable);
}

TEST(TravelButtons, StationsAreRevealedByLevel) {
  struct Case {
    int level;
    bool machine, others;
  };
  for (const Case& c : std::vector<Case>{{1, false, false}, {2, true, false}, {3, true, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    LabWorld lab(c.level);
    lab.RunSeconds(0.2f);
    const WaypointController& waypoints = lab.Waypoints();
    EXPECT_EQ(waypoints.machineWaypoint->GetGameObject().ActiveSelf(), c.machine);
    EXPECT_EQ(waypoints.sniperWaypoint->GetGameObject().ActiveSelf(), c.others);
    EXPECT_EQ(waypoints.zooWaypoint->GetGameObject().ActiveSelf(), c.others);
  }
}

// A tap on the sniper post's indicator walks the character there leg by leg: never towards the point
// behind it or the one beyond the post, the equal pair in their order, and it ends inside the post's
// volume facing the way the post faces, with the post's action offered.
TEST(Travel, WalksThePathIntoTheStationVolumeAndFacesTheStation) {
  LabWorld lab(3);
  lab.RunSeconds(0.2f);
  WaypointController& waypoints = lab.Waypoints();
  IndicatorButton* sniper = ButtonOf(waypoints.sniperWaypoint);
  IndicatorButton* machine = ButtonOf(waypoints.machineWaypoint);
  ASSERT_TRUE(sniper && machine);
  sniper->GetButton()->onClick.Invoke();
  EXPECT_TRUE(waypoints.IsMoving);
  EXPECT_FALSE(sniper->GetButton()->interactable);

  std::vector<std::string> visited;
  float nearestToP1 = std::numeric_limits<float>::max();
  float nearestToP4 = std::numeric_limits<float>::max();
  bool tapped = false;
  for (int frame = 0; frame < 6 * 60; ++frame) {
    lab.Run(1);
    const glm::vec3 at = lab.Body().Position();
    nearestToP1 = std::min(nearestToP1, glm::distance(at, lab.Named("P1").Position()));
    nearestToP4 = std::min(nearestToP4, glm::distance(at, lab.Named("P4").Position()));
    for (const char* point : {"P0", "P2", "P3"})
      if (glm::distance(at, lab.Named(point).Position()) < 0.05f &&
          (visited.empty() || visited.back() != point))
        visited.push_back(point);
    if (frame == 61 || frame == 121) {
      // Between two legs the controls stay locked.
      EXPECT_TRUE(lab.Controls().FreezeMovement && lab.Controls().FreezeRotation && lab.Controls().FreezeCam);
    }
    if (!tapped && frame == 90) {
      // A tap during the travel does nothing, and that button keeps taking taps.
      machine->GetButton()->onClick.Invoke();
      tapped = true;
      EXPECT_TRUE(machine->GetButton()->interactable);
    }
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"P0", "P2", "P3"}));
  EXPECT_GT(nearestToP1, 5.0f);
  EXPECT_GT(nearestToP4, 3.0f);
  EXPECT_FALSE(waypoints.IsMoving);
  const glm::vec3 post = lab.Named("SniperPost").Position();
  EXPECT_NEAR(
      glm::distance(glm::vec2(lab.Body().Position().x, lab.Body().Position().z), glm::vec2(post.x, post.z)),
      0.0f, 0.1f);
  EXPECT_GT(glm::dot(lab.Body().Forward(), lab.Named("SniperPost").Forward()), 0.999f);
  // Inside the post's volume: the action is offered and the post's own indicator is off.
  EXPECT_TRUE(lab.Hud().bAction->GetGameObject().ActiveSelf());
  EXPECT_EQ(lab.Hud().iAction->sprite, lab.Hud().gunIcon);
  EXPECT_FALSE(waypoints.sniperWaypoint->IsEnabled());
  EXPECT_TRUE(lab.Controls().IsControllable);
  EXPECT_FALSE(lab.Controls().FreezeMovement || lab.Controls().FreezeRotation || lab.Controls().FreezeCam);
}

TEST(Travel, PlayerMoveToKeepsTheControlsFrozenUntilTheTurnEnds) {
  LabWorld lab(3);
  lab.Controls().MoveTo({4.0f, 0.0f, 4.0f}, 1.0f);
  lab.RunSeconds(0.5f);
  EXPECT_TRUE(lab.Controls().FreezeMovement && lab.Controls().FreezeRotation && lab.Controls().FreezeCam);
  lab.RunSeconds(0.6f);
  EXPECT_FALSE(lab.Controls().FreezeMovement || lab.Controls().FreezeRotation || lab.Controls().FreezeCam);
  EXPECT_NEAR(lab.Body().Position().x, 4.0f, 0.05f);
  EXPECT_NEAR(lab.Body().Position().z, 4.0f, 0.05f);
}

}  // namespace
