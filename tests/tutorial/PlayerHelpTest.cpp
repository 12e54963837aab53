// A player who leaves the guided road is never stuck: a shut station says why, and the indicators
// that lead to the stations keep working after a travel.

#include <gtest/gtest.h>

#include "platform/core/Prefab.h"
#include "platform/ui/Button.h"
#include "platform/ui/WaypointIndicator.h"
#include "player/IndicatorButton.h"
#include "player/WaypointController.h"
#include "tests/animals/HuntingWorld.h"
#include "tutorial/StationLock.h"

namespace {

using huntingtest::HuntingWorld;

engine::Button* IconButton(const engine::Ref<engine::WaypointIndicator>& indicator) {
  engine::GameObject* icon = indicator->OnScreenIcon();
  if (!icon || !icon->ActiveInHierarchy()) icon = indicator->OffScreenIcon();
  return icon ? icon->GetComponent<engine::Button>() : nullptr;
}

// The zoo's indicator leads into the corridor by the zoo door, where its icon leaves the screen during
// the travel; afterwards its tap button takes taps again, and a second travel starts from it.
TEST(PlayerHelp, AnIndicatorTakesTapsAgainAfterATravelThatHidItsIcon) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  auto& waypoints = *Brenvik::WaypointController::Instance();
  engine::Button* button = IconButton(waypoints.zooWaypoint);
  ASSERT_NE(button, nullptr);
  hunt.App().Tap(*button);
  ASSERT_TRUE(waypoints.IsMoving);
  for (int i = 0; i < 60 * 30 && waypoints.IsMoving; ++i) hunt.Run(1);
  ASSERT_FALSE(waypoints.IsMoving);
  hunt.Walk(-1.0f, 60);  // back up the corridor: the zoo door comes into view again
  hunt.Run(5);
  for (engine::GameObject* icon :
       {waypoints.zooWaypoint->OnScreenIcon(), waypoints.zooWaypoint->OffScreenIcon()}) {
    if (auto* tap = icon ? icon->GetComponent<engine::Button>() : nullptr) {
      EXPECT_TRUE(tap->interactable) << icon->Name();
    }
  }
  button = IconButton(waypoints.zooWaypoint);
  ASSERT_NE(button, nullptr);
  hunt.App().Tap(*button);
  EXPECT_TRUE(waypoints.IsMoving) << "a second travel starts";
}

}  // namespace

namespace {

// With every bed taken the post's scope stays shut, and a sign on its deck says why; a free bed takes the
// sign away.
TEST(PlayerHelp, AFullLabSaysSoAtTheSniperPost) {
  HuntingWorld hunt(3);
  ASSERT_TRUE(hunt.ready);
  engine::GameObject* sign = nullptr;
  for (Brenvik::StationLock* lock : hunt.World().FindObjectsOfType<Brenvik::StationLock>(true))
    if (lock->GetGameObject().Name() == "BedsFullLock") sign = lock->sign.Get();
  ASSERT_NE(sign, nullptr);
  EXPECT_FALSE(sign->ActiveInHierarchy());
  const auto goat = hunt.World().GetResources()->Load<engine::Prefab>("Animals/Goat");
  std::vector<engine::Ref<Brenvik::Animal>> patients;
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* object = hunt.World().Instantiate(*goat, {0, 0, 60}, glm::quat(1, 0, 0, 0));
    patients.emplace_back(object->GetComponent<Brenvik::Animal>());
  }
  hunt.Run(1);
  for (const auto& patient : patients) hunt.Lab().AddAnimal(*patient);
  hunt.Run(2);
  EXPECT_TRUE(sign->ActiveInHierarchy());
  hunt.Walk(1.0f, 640);
  hunt.TakeSniperAction();
  EXPECT_FALSE(hunt.Hunt().IsAiming()) << "no bed for a capture";
  hunt.World().Destroy(patients.front()->GetGameObject());
  hunt.Run(2);
  EXPECT_FALSE(sign->ActiveInHierarchy());
}

}  // namespace
