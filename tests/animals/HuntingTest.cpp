// The sniper post in the shipped scene, played through the HUD and the aiming drag.

#include <gtest/gtest.h>

#include "lab/UI_Bed.h"
#include "platform/physics/Collider.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "tests/animals/HuntingWorld.h"

using huntingtest::HuntingWorld;

namespace {

// From level 3 on the post's indicator shows, so the travel there is one tap.
constexpr int kHuntingLevel = 3;

// The spawner's list can hold empty references and darted animals, so both are left out of the
// count.
int LivingAnimals(HuntingWorld& hunt) {
  int living = 0;
  for (const auto& animal : hunt.Spawner().CurrentAnimals()) living += animal && !animal->IsDead();
  return living;
}

// True as well when no animal is alive, so a caller has to know that at least one is, or check
// LivingAnimals first.
bool EveryLivingAnimalRuns(HuntingWorld& hunt) {
  for (const auto& animal : hunt.Spawner().CurrentAnimals())
    if (animal && !animal->IsDead() && animal->CurrentState() != Brenvik::Animal::State::RunAway)
      return false;
  return true;
}

}  // namespace

// Follows one capture along its timeline, counted from the shot: collapse at 0.2 s, hand-over to
// the lab at 2.2 s, and the bed three seconds after that. Each moment is checked just before and
// just after it is due.
TEST(Hunting, AShotDartsTheAnimalWhichCollapsesAndGoesToTheFirstFreeRoom) {
  HuntingWorld hunt(kHuntingLevel);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  ASSERT_TRUE(hunt.Hunt().IsAiming());
  EXPECT_TRUE(hunt.Hud().scopePanel->ActiveSelf());
  EXPECT_FALSE(hunt.Hud().mainPanel->ActiveSelf());
  EXPECT_NEAR(hunt.Camera().fieldOfView, Brenvik::HuntController::SCOPE_FIELD_OF_VIEW, 0.01f);
  EXPECT_EQ(hunt.Hero().CurrentItem(), Brenvik::Character::ItemType::Sniper);
  EXPECT_TRUE(Brenvik::QXBehaviour::player()->FreezeMovement);
  EXPECT_TRUE(Brenvik::QXBehaviour::player()->FullRotation);

  Brenvik::Animal* target = hunt.AimAtNearestAnimal();
  ASSERT_NE(target, nullptr) << "an animal in the middle of the scope";
  // A raw pointer could not tell whether the animal still exists; the reference can, and it is
  // tested again before the bed checks.
  engine::Ref<Brenvik::Animal> prey(target);
  hunt.Shoot();  // the shot happens on the release, the last frame run
  EXPECT_FALSE(hunt.Hunt().CanShoot());
  EXPECT_FALSE(hunt.Hud().bShoot->interactable) << "reloading";
  EXPECT_TRUE(EveryLivingAnimalRuns(hunt)) << "the whole ground flees the impact, the hit animal too";

  // At 60 frames a second, 10 frames are 0.17 s and 13 are 0.22 s, so the two checks lie on either
  // side of the 0.2 s flight.
  hunt.Run(10);
  EXPECT_FALSE(prey->IsDead()) << "the dart is still in flight";
  hunt.Run(3);
  EXPECT_TRUE(prey->IsDead()) << "0.2 s after the shot the animal collapses";

  // 13 frames and 1.9 s make about 2.12 s, just short of the hand-over; the further 0.15 s brings
  // it to about 2.27 s, just past it.
  hunt.RunSeconds(1.9f);
  EXPECT_FALSE(hunt.Hunt().CanShoot());
  EXPECT_FALSE(hunt.Lab().Rooms().front()->Animal) << "not handed over before 2.2 s";
  hunt.RunSeconds(0.15f);
  EXPECT_TRUE(hunt.Hunt().CanShoot());
  EXPECT_TRUE(hunt.Hud().bShoot->interactable);
  EXPECT_EQ(hunt.Lab().Rooms().front()->Animal.Get(), prey.Get()) << "the first room takes it";
  EXPECT_TRUE(hunt.Hud().popupPanel->ActiveSelf()) << "the capture popup";
  ASSERT_EQ(hunt.Lab().UiBeds().size(), 1u);
  EXPECT_EQ(hunt.Lab().UiBeds().front()->Animal.Get(), prey.Get()) << "and its bed entry in the HUD";
  // One of the lab's three rooms is taken.
  EXPECT_EQ(hunt.Lab().RoomAvailableCount(), 2);

  // From the second level on the animal lies on its bed 3 s after the hand-over, asleep.
  hunt.RunSeconds(3.1f);
  ASSERT_TRUE(prey);
  EXPECT_TRUE(prey->IsSleeping());
  EXPECT_TRUE(prey->GetGameObject().ActiveInHierarchy());
  const glm::vec3 bed = hunt.Lab().Rooms().front()->animalPos->Position() + glm::vec3(0, 1, 0);
  EXPECT_LT(glm::distance(prey->GetTransform().Position(), bed), 0.01f);
}

TEST(Hunting, CapturingIntoTheLastFreeRoomClosesTheScopeWhichThenStaysShut) {
  HuntingWorld hunt(kHuntingLevel);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  const int rooms = static_cast<int>(hunt.Lab().Rooms().size());
  ASSERT_EQ(rooms, 3);
  // Each round lasts past the 2.2 s hand-over, so the free rooms go 2, 1, 0. The check at the top
  // of the loop also shows that the scope stays open while a room is left.
  for (int capture = 1; capture <= rooms; ++capture) {
    ASSERT_TRUE(hunt.Hunt().IsAiming()) << "capture " << capture;
    ASSERT_NE(hunt.AimAtNearestAnimal(), nullptr) << "capture " << capture;
    hunt.Shoot();
    hunt.RunSeconds(2.3f);
    EXPECT_EQ(hunt.Lab().RoomAvailableCount(), rooms - capture);
  }
  EXPECT_TRUE(hunt.Lab().AllRoomsFull());
  EXPECT_FALSE(hunt.Hunt().IsAiming()) << "the last free room taken closes the scope";
  EXPECT_FALSE(hunt.Hud().scopePanel->ActiveSelf());
  EXPECT_TRUE(hunt.Hud().mainPanel->ActiveSelf());
  EXPECT_EQ(hunt.Hero().CurrentItem(), Brenvik::Character::ItemType::None) << "the rifle is dropped";
  // Time for the camera to zoom back out before its field of view is compared.
  hunt.RunSeconds(0.6f);
  EXPECT_NEAR(hunt.Camera().fieldOfView, Brenvik::HuntController::NORMAL_FIELD_OF_VIEW, 0.01f);
  EXPECT_FALSE(Brenvik::QXBehaviour::player()->FreezeMovement);

  // A few steps back out of the post's volume and in again: the action is offered again, but the scope
  // refuses to open.
  ASSERT_FALSE(hunt.Hud().bAction->GetGameObject().ActiveInHierarchy())
      << "leaving the scope ends the action";
  hunt.Walk(-1.0f, 40);
  EXPECT_FALSE(hunt.Hud().bAction->GetGameObject().ActiveInHierarchy());
  hunt.Walk(1.0f, 40);
  // This helper itself asserts that the action button is showing, which proves that the action is
  // offered again before the scope refuses to open.
  hunt.TakeSniperAction();
  EXPECT_FALSE(hunt.Hunt().IsAiming());
  EXPECT_FALSE(hunt.Hud().scopePanel->ActiveSelf());
  EXPECT_NEAR(hunt.Camera().fieldOfView, Brenvik::HuntController::NORMAL_FIELD_OF_VIEW, 0.01f);
}

TEST(Hunting, AShotIntoTheGroundScaresTheAnimalsAndThePostShootsAgainAtOnce) {
  HuntingWorld hunt(kHuntingLevel);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  // Grass just in front of the hunting ground's fence, clear of every spawn point.
  hunt.AimAt({0.0f, 0.0f, 49.0f});
  // Without a target AimAt returns true wherever the view ends up, so the test makes sure that the
  // ray meets something and that it is not an animal.
  const auto ground = hunt.CentreHit();
  ASSERT_TRUE(ground && ground->collider);
  ASSERT_EQ(ground->collider->GetComponent<Brenvik::Animal>(), nullptr);
  // With nobody alive the check that every animal runs would pass without proving anything.
  ASSERT_GT(LivingAnimals(hunt), 0);
  hunt.Shoot();
  EXPECT_TRUE(EveryLivingAnimalRuns(hunt));
  // Unlike a hit, a shot into the ground starts no reload, so the button works straight away.
  EXPECT_TRUE(hunt.Hunt().CanShoot());
  EXPECT_TRUE(hunt.Hud().bShoot->interactable);

  // The animals are fleeing now and only standing ones are picked, so this call waits in steps of
  // 0.25 s until one stops within reach.
  Brenvik::Animal* target = hunt.AimAtNearestAnimal();
  ASSERT_NE(target, nullptr);
  engine::Ref<Brenvik::Animal> prey(target);
  hunt.Shoot();
  hunt.RunSeconds(0.25f);
  EXPECT_TRUE(prey && prey->IsDead()) << "the second shot darted an animal";
}

// The capture runs on from the shot, whether or not the scope is still open: the usual 2.3 s later
// the animal is in its room and the post can shoot again.
TEST(Hunting, LeavingTheScopeWithADartInFlightStillCaptures) {
  HuntingWorld hunt(kHuntingLevel);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  Brenvik::Animal* target = hunt.AimAtNearestAnimal();
  ASSERT_NE(target, nullptr);
  engine::Ref<Brenvik::Animal> prey(target);
  hunt.Shoot();
  hunt.App().Tap(*hunt.Hud().bCancel);
  EXPECT_FALSE(hunt.Hunt().IsAiming());
  hunt.RunSeconds(2.3f);
  EXPECT_TRUE(prey->IsDead());
  EXPECT_EQ(hunt.Lab().Rooms().front()->Animal.Get(), prey.Get());
  EXPECT_TRUE(hunt.Hunt().CanShoot());
}

// Checks only what loading leaves behind. The indicator is hidden at this level, so EnterScope,
// which travels by tapping it, cannot be used here.
TEST(Hunting, InTheFirstLevelThePostIsShut) {
  HuntingWorld hunt(1);
  ASSERT_TRUE(hunt.ready);
  ASSERT_TRUE(hunt.Hunt().doorCollider);
  EXPECT_FALSE(hunt.Hunt().doorCollider->IsEnabled()) << "its door does not open";
  auto* waypoints = Brenvik::WaypointController::Instance();
  EXPECT_FALSE(waypoints->sniperWaypoint->GetGameObject().ActiveSelf());
}

// From level 2 on a darted animal waits three seconds for its bed after the hand-over, and the post
// shoots again meanwhile: a shot landing next to the body must not make it get up and flee.
TEST(Hunting, ADartedAnimalWaitingForItsBedDoesNotFleeTheNextShot) {
  HuntingWorld hunt(kHuntingLevel);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  Brenvik::Animal* target = hunt.AimAtNearestAnimal();
  ASSERT_NE(target, nullptr);
  engine::Ref<Brenvik::Animal> prey(target);
  // Taken before the shot, while the animal stands still, so the second shot can be aimed beside
  // the place where it falls.
  const glm::vec3 body = prey->GetTransform().Position();
  hunt.Shoot();
  hunt.RunSeconds(2.4f);  // handed over; its bed takes it three seconds later
  // The case exists only between hand-over and bed, roughly 2.2 to 5.2 s after the shot. If the
  // animal were already asleep, the rest would test something else.
  ASSERT_TRUE(prey && prey->IsDead() && !prey->IsSleeping());
  ASSERT_TRUE(hunt.Hunt().CanShoot());
  const glm::quat facing = prey->GetTransform().Rotation();
  const Brenvik::Animal::State state = prey->CurrentState();
  hunt.AimAt(body + glm::vec3(1.0f, 0.0f, 0.0f));
  hunt.Shoot();
  hunt.RunSeconds(0.5f);
  EXPECT_EQ(prey->CurrentState(), state);
  // A quaternion and its negative are the same rotation, so the sign is dropped. The limit allows
  // a turn of about 1.6 degrees.
  EXPECT_GT(std::abs(glm::dot(prey->GetTransform().Rotation(), facing)), 0.9999f) << "it does not turn";
}

// The miss comes first, while the marker has not been shown yet; after a hit, a marker still
// flashing could be mistaken for one caused by the miss.
TEST(Hunting, AHitFlashesTheMarkerRoundTheCrossHairsAndAMissDoesNot) {
  HuntingWorld hunt(kHuntingLevel);
  ASSERT_TRUE(hunt.ready);
  hunt.EnterScope();
  ASSERT_TRUE(hunt.Hud().iHitMarker);
  engine::GameObject& marker = hunt.Hud().iHitMarker->GetGameObject();
  hunt.AimAt(hunt.Camera().GetTransform().Position() + glm::vec3(0.0f, 50.0f, 20.0f));  // the sky
  hunt.Shoot();
  EXPECT_FALSE(marker.ActiveSelf()) << "nothing hit";
  ASSERT_NE(hunt.AimAtNearestAnimal(), nullptr);
  hunt.Shoot();
  EXPECT_TRUE(marker.ActiveSelf());
  hunt.RunSeconds(Brenvik::HuntController::HIT_MARKER_TIME + 0.1f);
  EXPECT_FALSE(marker.ActiveSelf()) << "a short flash";
}
