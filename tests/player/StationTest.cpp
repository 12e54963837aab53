/*
 * Walks a character in and out of station volumes and works its hand items, then checks what the
 * player would see. The station tests compare the HUD's action button with the waypoint
 * indicators, which must change together as a volume is entered or left and as an action starts or
 * ends. The hand tests follow one item from the prop shown, through the animator trigger, to the
 * chicken thrown by the food button. Each test builds its own LabWorld, and effects that need time
 * are checked only after running frames or seconds.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "animals/Chicken.h"
#include "platform/core/GameObject.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using Brenvik::Character;
using ItemType = Brenvik::Character::ItemType;
using playertest::LabWorld;

// The character placed just short of a station's volume, facing it.
void PlaceBefore(LabWorld& lab, const std::string& station, const glm::vec3& offset) {
  const glm::vec3 target = lab.Named(station).Position();
  lab.Body().SetPosition(target + offset);
  // The view direction is the reversed offset: {0, 0, -5} gives {0, 0, 1}, so Move(1) walks into
  // the station and Move(-1) backs out. The offset must not be zero, as a zero vector has no
  // direction to normalize.
  lab.Body().SetRotation(engine::LookRotation(glm::normalize(-offset)));
  lab.Run(2);
}

bool ActionShown(LabWorld& lab) {
  return lab.Hud().bAction->GetGameObject().ActiveSelf();
}

TEST(Stations, WalkingIntoTheSniperPostOffersItsActionAndLeavingRestoresTheIndicator) {
  LabWorld lab(3);
  lab.RunSeconds(0.2f);
  auto& waypoints = lab.Waypoints();
  // Five units away is still outside the volume, which the next check confirms before the walk
  // starts.
  PlaceBefore(lab, "SniperPost", {0.0f, 0.0f, -5.0f});
  EXPECT_FALSE(ActionShown(lab));
  lab.Hero().Move(1.0f);
  lab.RunSeconds(1.0f);
  EXPECT_TRUE(ActionShown(lab));
  EXPECT_EQ(lab.Hud().iAction->sprite, lab.Hud().gunIcon);
  // Only the indicator of the station that was entered goes away; the machine's stays on.
  EXPECT_FALSE(waypoints.sniperWaypoint->IsEnabled());
  EXPECT_TRUE(waypoints.machineWaypoint->IsEnabled());
  EXPECT_EQ(lab.Hero().CurrentAction(), Character::ActionType::Sniper);

  lab.Hero().Move(-1.0f);
  lab.RunSeconds(1.0f);
  EXPECT_FALSE(ActionShown(lab));
  EXPECT_TRUE(waypoints.sniperWaypoint->IsEnabled());
  EXPECT_TRUE(waypoints.machineWaypoint->IsEnabled());
}

// While the action runs every indicator is hidden; the machine's own comes back when the character
// leaves its volume, the sniper's already when the action ends.
TEST(Stations, ActionHidesTheIndicatorsAndItsEndShowsTheOtherStationsOnly) {
  LabWorld lab(3);
  lab.RunSeconds(0.2f);
  auto& waypoints = lab.Waypoints();
  PlaceBefore(lab, "Machine", {5.0f, 0.0f, 0.0f});
  lab.Hero().Move(1.0f);
  lab.RunSeconds(1.0f);
  // Standing still keeps the character inside the machine's volume, which the checks after the
  // action depend on.
  lab.Hero().StopMoving();
  EXPECT_EQ(lab.Hud().iAction->sprite, lab.Hud().dnaIcon);
  lab.Hero().EnterAction();
  lab.Run(1);
  // The OR is false only when all three indicators are off.
  EXPECT_FALSE(waypoints.sniperWaypoint->IsEnabled() || waypoints.machineWaypoint->IsEnabled() ||
               waypoints.zooWaypoint->IsEnabled());
  lab.Hero().ExitAction();
  // No frame runs after ExitAction, so the call itself has to bring the sniper's indicator back
  // and take the action button away.
  EXPECT_TRUE(waypoints.sniperWaypoint->IsEnabled());
  EXPECT_FALSE(waypoints.machineWaypoint->IsEnabled());
  EXPECT_FALSE(ActionShown(lab));
}

// Level 2 shows the machine but not the zoo, so neither leaving the machine nor enabling all
// indicators may bring the zoo's up.
TEST(Stations, AtLevelTwoLeavingAVolumeRevealsNothingNew) {
  LabWorld lab(2);
  lab.RunSeconds(0.2f);
  auto& waypoints = lab.Waypoints();
  waypoints.AnimWaypoint(waypoints.machineWaypoint);
  lab.RunSeconds(0.3f);
  // Proves that the pulse is running and has grown the icon; otherwise the later check for the
  // resting size would pass without any pulse to stop.
  EXPECT_GT(waypoints.machineWaypoint->OffScreenSize(), Brenvik::WaypointController::DEFAULT_INDICATOR_SIZE);
  PlaceBefore(lab, "Machine", {5.0f, 0.0f, 0.0f});
  lab.Hero().Move(1.0f);
  lab.RunSeconds(1.0f);
  // The first entry into a station volume stops the pulse; it settles at the resting size.
  lab.Hero().Move(-1.0f);
  lab.RunSeconds(2.0f);
  EXPECT_FLOAT_EQ(waypoints.machineWaypoint->OffScreenSize(),
                  Brenvik::WaypointController::DEFAULT_INDICATOR_SIZE);
  EXPECT_FALSE(waypoints.zooWaypoint->GetGameObject().ActiveSelf());
  waypoints.EnableAll(false);
  EXPECT_FALSE(waypoints.zooWaypoint->IsEnabled());
  // EnableAll(true) must pass over an indicator whose object is inactive.
  waypoints.EnableAll(true);
  EXPECT_FALSE(waypoints.zooWaypoint->IsEnabled());
}

// The second argument of EnableItem forces the hand animation: without it a repeated item sets no
// trigger, with it the trigger is set again.
TEST(Hand, EnableItemShowsOnePropAndPlaysTheHandOnlyOnAChange) {
  LabWorld lab(3);
  Character& hero = lab.Hero();
  EXPECT_EQ(hero.CurrentItem(), ItemType::None);
  struct Case {
    ItemType item;
    bool pad, syringe, chicken;
    const char* trigger;
  };
  // Neighbouring rows hold different items, and the first differs from the initial None, so the
  // first call in each round is a real change. Sniper has none of the three props and therefore
  // hides the hand just as None does.
  for (const Case& c : std::vector<Case>{{ItemType::Pad, true, false, false, "DisplayHand"},
                                         {ItemType::Syringe, false, true, false, "DisplayHand"},
                                         {ItemType::Chicken, false, false, true, "DisplayHand"},
                                         {ItemType::Sniper, false, false, false, "HideHand"},
                                         {ItemType::None, false, false, false, "HideHand"}}) {
    SCOPED_TRACE(c.trigger + std::to_string(int(c.item)));
    // The forced call at the end of the previous round left its trigger set and no frame runs in
    // this loop, so both are cleared here.
    lab.Anim().ResetTrigger("DisplayHand");
    lab.Anim().ResetTrigger("HideHand");
    hero.EnableItem(c.item, false);
    EXPECT_EQ(hero.pad->ActiveSelf(), c.pad);
    EXPECT_EQ(hero.syringe->ActiveSelf(), c.syringe);
    EXPECT_EQ(hero.chicken->ActiveSelf(), c.chicken);
    EXPECT_TRUE(lab.Anim().GetBool(c.trigger));
    // Cleared so that the next check sees only what the repeated call does.
    lab.Anim().ResetTrigger(c.trigger);
    hero.EnableItem(c.item, false);
    EXPECT_FALSE(lab.Anim().GetBool(c.trigger));
    hero.EnableItem(c.item, true);
    EXPECT_TRUE(lab.Anim().GetBool(c.trigger));
  }
}

// Sums the IsFree flags, so a chicken that is not free adds nothing to the count.
int FreeChickens(LabWorld& lab) {
  int count = 0;
  for (const Brenvik::Chicken* chicken : lab.World().FindObjectsOfType<Brenvik::Chicken>())
    count += chicken->IsFree;
  return count;
}

// The food button, pressed as a player does: a second press within 0.5 s throws nothing, and the thrown
// chicken removes itself 10 s after it left the hand.
TEST(Hand, FoodButtonThrowsOneChickenAtATimeThatVanishesTenSecondsLater) {
  LabWorld lab(3);
  auto& food = *lab.Hud().bFood;
  food.GetGameObject().SetActive(true);  // the inventory shows it while the stock holds chickens
  lab.Run(1);
  const glm::vec2 button{624.0f, 544.0f};
  // The script takes absolute frame numbers, so the first press is set for the frame after the
  // current one. The second press comes 12 frames after the first, while the button is still
  // locked.
  const std::int64_t press = lab.Frame() + 1;
  lab.script->Press(press, button)
      .Release(press + 1, button)
      .Press(press + 12, button)
      .Release(press + 13, button);
  lab.Run(2);
  EXPECT_EQ(lab.Hero().CurrentItem(), ItemType::Chicken);
  EXPECT_FALSE(food.interactable);
  lab.RunSeconds(0.5f);
  EXPECT_EQ(FreeChickens(lab), 1);
  EXPECT_EQ(lab.Hero().CurrentItem(), ItemType::None);
  EXPECT_FALSE(lab.Hero().chicken->ActiveSelf());
  lab.RunSeconds(0.6f);
  EXPECT_TRUE(food.interactable);
  // Still one chicken after the button has unlocked, so the early second press was dropped and not
  // kept for later.
  EXPECT_EQ(FreeChickens(lab), 1);
  lab.RunSeconds(9.3f);  // 9.9 s after the release
  EXPECT_EQ(FreeChickens(lab), 1);
  // The runs add up to 0.5 + 0.6 + 9.3 = 10.4 s since the press, of which about 0.5 s passed
  // before the throw. Another 0.2 s takes the chicken's age from 9.9 s to 10.1 s, just past its
  // limit.
  lab.RunSeconds(0.2f);
  EXPECT_EQ(FreeChickens(lab), 0);
}

}  // namespace
