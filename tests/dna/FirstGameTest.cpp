// The first game's road through the DNA machine on the shipped scene: the first prick opens the machine
// room, and the first dinosaur made there opens the sniper post, which stayed shut since the start.

#include <gtest/gtest.h>

#include "animals/HuntController.h"
#include "dna/DNAController.h"
#include "dna/MachineController.h"
#include "dna/UI_MachineButton.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "tests/lab/BedVisit.h"

namespace {

using Brenvik::SyringeType;

// A finger on a widget of a world-space canvas, through the game camera, then frames for the press.
void TapInWorld(huntingtest::HuntingWorld& game, const engine::Component& widget, int frames) {
  const auto corners = widget.GetComponent<engine::RectTransform>()->WorldCorners();
  const glm::vec2 at(game.Camera().WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
  const std::int64_t next = game.World().GetTime().FrameCount() + 1;
  game.App().Input().Press(next, at).Release(next + 1, at);
  game.Run(frames);
}

TEST(FirstGame, TheFirstPrickOpensTheMachineAndTheFirstDinosaurOpensTheSniperPost) {
  labtest::BedVisit visit(1);
  huntingtest::HuntingWorld& game = visit.hunt;
  ASSERT_TRUE(game.ready);
  Brenvik::MachineController& machine = *Brenvik::MachineController::Instance();
  auto& waypoints = *Brenvik::WaypointController::Instance();
  EXPECT_FALSE(machine.doorCollider->IsEnabled());
  EXPECT_FALSE(game.Hunt().doorCollider->IsEnabled());

  // The first prick: every touch hits at level 1, and the reward is tripled.
  visit.LayPatient();
  visit.OpenGame();
  visit.TouchAt(0.5f);
  game.RunSeconds(3.0f);
  ASSERT_GE(visit.Syringes().CountOf(SyringeType::Red), 4);
  EXPECT_EQ(Brenvik::QXBehaviour::dataManager()->GetLevel(), 2);
  EXPECT_TRUE(machine.doorCollider->IsEnabled()) << "the machine room opens";

  // Out to the corridor and into the machine room on foot.
  EXPECT_TRUE(waypoints.machineWaypoint->GetGameObject().ActiveSelf()) << "the machine's indicator is out";
  for (const glm::vec3 stop :
       {labtest::kCorridor, glm::vec3(0.0f, 0.0f, 15.0f), machine._characterPos->Position()})
    game.WalkTo(stop);
  ASSERT_TRUE(game.Hud().bAction->GetGameObject().ActiveInHierarchy()) << "at the machine";
  game.App().Tap(*game.Hud().bAction);
  game.CloseAnyAd();
  game.RunSeconds(0.7f);
  for (int press = 0; press < 4; ++press) TapInWorld(game, *machine.GetButton(SyringeType::Red), 40);
  ASSERT_TRUE(Brenvik::DNAController::Instance()->IsRunning());
  game.RunSeconds(1.1f);
  game.CloseAnyAd();
  game.RunSeconds(5.0f);

  EXPECT_EQ(Brenvik::QXBehaviour::dataManager()->GetLevel(), 3);
  EXPECT_TRUE(game.Hunt().doorCollider->IsEnabled()) << "the first dinosaur opens the sniper post";
  EXPECT_TRUE(waypoints.sniperWaypoint->GetGameObject().ActiveSelf());
}

}  // namespace
