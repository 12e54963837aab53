// The first game's level gates, each at the levels on both sides of its border: what a launch shows and
// opens, and the sniper post's hint.

#include <gtest/gtest.h>

#include "dna/MachineController.h"
#include "lab/LabController.h"
#include "lab/Room.h"
#include "platform/physics/Collider.h"
#include "services/QXRatePopup.h"
#include "tests/animals/HuntingWorld.h"
#include "tutorial/StationLock.h"
#include "tutorial/Tuto.h"
#include "tutorial/TutoPath.h"

namespace {

using huntingtest::HuntingWorld;

// Whether the sign of the station lock called `name` shows.
bool SignShown(engine::World& world, const std::string& name) {
  for (Brenvik::StationLock* lock : world.FindObjectsOfType<Brenvik::StationLock>(true))
    if (lock->GetGameObject().Name() == name) return lock->sign && lock->sign->ActiveInHierarchy();
  ADD_FAILURE() << "no lock " << name;
  return false;
}

bool RatePopupShown(HuntingWorld& hunt) {
  const auto& popup = hunt.Hud().ratePopup;
  return popup && popup->GetGameObject().ActiveInHierarchy();
}

// From level 4 on the rating popup greets the player; a player closes it before playing on.
void CloseRatePopup(HuntingWorld& hunt) {
  if (RatePopupShown(hunt)) hunt.App().Tap(*hunt.Hud().ratePopup->_bStarClose);
}

// What a launch at each level starts, shows and opens.
TEST(LevelGates, ALaunchShowsAndOpensByLevel) {
  struct Case {
    int level;
    bool guided;        // the guided walk, the first patient and the hint
    bool dnaOpen;       // the DNA room's door and the machine's indicator
    bool sniperOpen;    // the sniper post's door
    bool sniperAndZoo;  // their indicators
    bool rating;        // the rating popup
  };
  const Case cases[] = {
      {1, true, false, false, false, false},
      {2, false, true, true, false, false},
      {3, false, true, true, true, false},
      {4, false, true, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    HuntingWorld hunt(c.level);
    ASSERT_TRUE(hunt.ready);
    auto& waypoints = *Brenvik::WaypointController::Instance();
    EXPECT_EQ(Brenvik::TutoPath::Instance()->IsPlaying(), c.guided);
    EXPECT_EQ(Brenvik::Tuto::Instance()->IsShown(), c.guided);
    EXPECT_EQ(static_cast<bool>(hunt.Lab().Rooms().front()->Animal), c.guided);
    // The machine's own start step shuts its door in the first game; the first-game test
    // (tests/firstgame) sees that side of the border, with the lock sign, where the machine station is.
    if (c.dnaOpen) {
      EXPECT_TRUE(Brenvik::MachineController::Instance()->doorCollider->IsEnabled());
    }
    EXPECT_EQ(waypoints.machineWaypoint->GetGameObject().ActiveSelf(), c.dnaOpen);
    EXPECT_EQ(hunt.Hunt().doorCollider->IsEnabled(), c.sniperOpen);
    EXPECT_EQ(waypoints.sniperWaypoint->GetGameObject().ActiveSelf(), c.sniperAndZoo);
    EXPECT_EQ(waypoints.zooWaypoint->GetGameObject().ActiveSelf(), c.sniperAndZoo);
    EXPECT_EQ(RatePopupShown(hunt), c.rating);
    // A shut station says why.
    if (c.dnaOpen) {
      EXPECT_FALSE(SignShown(hunt.World(), "DnaLock"));
    }
    EXPECT_EQ(SignShown(hunt.World(), "SniperLock"), !c.sniperOpen);
  }
}

// Up to level 3 taking the sniper post shows the hint; only up to level 2 does leaving the scope take it
// away at once (later it goes the usual way, half a second after a touch).
TEST(LevelGates, TheSniperPostShowsTheHintUpToLevelThreeAndHidesItUpToLevelTwo) {
  for (const int level : {2, 3, 4}) {
    SCOPED_TRACE(level);
    HuntingWorld hunt(level);
    ASSERT_TRUE(hunt.ready);
    CloseRatePopup(hunt);
    hunt.Walk(1.0f, 640);  // straight down the corridor and up the ramp (at level 2 no indicator leads there)
    hunt.TakeSniperAction();
    ASSERT_TRUE(hunt.Hunt().IsAiming());
    EXPECT_EQ(Brenvik::Tuto::Instance()->IsShown(), level <= 3);
    hunt.App().Tap(*hunt.Hud().bCancel);
    hunt.RunSeconds(0.35f);
    EXPECT_EQ(Brenvik::Tuto::Instance()->IsShown(), level == 3);
  }
}

}  // namespace
