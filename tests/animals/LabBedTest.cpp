// A lab bed in the shipped scene as the character meets it: walking into a room's volume offers the
// syringe action only while an unpricked animal lies on that bed.

#include <gtest/gtest.h>

#include "platform/core/Prefab.h"
#include "platform/ui/UiImage.h"
#include "tests/animals/HuntingWorld.h"

using huntingtest::HuntingWorld;

namespace {

// Inside the first room's door, in the bed's action volume; and the corridor outside it.
constexpr glm::vec3 kBedVolume{-4.0f, 0.0f, 8.0f};
constexpr glm::vec3 kCorridor{0.0f, 0.0f, 8.0f};

bool ActionShown(HuntingWorld& hunt) {
  return hunt.Hud().bAction->GetGameObject().ActiveInHierarchy();
}

}  // namespace

TEST(LabBed, TheBedOffersTheSyringeOnlyForAnUnprickedAnimal) {
  HuntingWorld hunt(2);
  ASSERT_TRUE(hunt.ready);
  // A captured animal, handed to the lab the way the sniper post hands it: on the first bed a little
  // later.
  const auto goat = hunt.World().GetResources()->Load<engine::Prefab>("Animals/Goat");
  engine::GameObject* object = hunt.World().Instantiate(*goat, {0, 0, 60}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(object, nullptr);
  engine::Ref<Brenvik::Animal> patient(object->GetComponent<Brenvik::Animal>());
  hunt.Run(1);
  hunt.Lab().AddAnimal(*patient);
  hunt.RunSeconds(Brenvik::LabController::BED_DELAY + 0.1f);
  ASSERT_TRUE(patient->IsSleeping());
  Brenvik::Room& room = *hunt.Lab().Rooms().front();
  EXPECT_TRUE(room.syringe->ActiveSelf()) << "the syringe waits by the bed";

  hunt.WalkTo(kCorridor);
  hunt.WalkTo(kBedVolume);
  EXPECT_TRUE(ActionShown(hunt));
  EXPECT_EQ(hunt.Hud().iAction->sprite.path, hunt.Hud().syringeIcon.path);
  EXPECT_EQ(hunt.Hero().CurrentAnimal(), patient.Get());

  hunt.WalkTo(kCorridor);
  EXPECT_FALSE(ActionShown(hunt));
  EXPECT_EQ(hunt.Hero().CurrentAnimal(), nullptr) << "leaving the volume lets the animal go";

  // Pricked (the syringe game's hit ends in Prick): the bed offers nothing any more.
  patient->Prick();
  hunt.WalkTo(kBedVolume);
  EXPECT_FALSE(ActionShown(hunt));
  EXPECT_EQ(hunt.Hero().CurrentAnimal(), nullptr);
  EXPECT_TRUE(room.clock->ActiveSelf()) << "the room's countdown runs";

  // Half its disappear duration later the animal is gone and the room is free again.
  hunt.RunSeconds(patient->disappearDuration * 0.5f + 0.5f);
  EXPECT_FALSE(patient);
  EXPECT_TRUE(room.IsFree());
  EXPECT_EQ(hunt.Lab().RoomAvailableCount(), 3);
}
