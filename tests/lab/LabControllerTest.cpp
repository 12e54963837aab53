/*
 * Drives the lab's rooms, capture popups, HUD bed list and prick countdowns through a loaded scene
 * and checks their state at chosen simulated times. Each test builds its own LabWorld at a level,
 * adds animals with Spawn and AddAnimal (a room only) or with Capture (room, popup and HUD entry),
 * then advances frames and looks at the result. Time stands still between calls to Run and
 * RunSeconds, except that Spawn and Capture each take one frame, so the durations in a test add up
 * to a position on its countdowns. Objects expected to vanish are watched through engine::Ref,
 * which tests false once they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "tests/lab/LabTestWorld.h"

namespace {

using Brenvik::Animal;
using Brenvik::Room;
using Brenvik::UI_Bed;
using labtest::LabWorld;

// Serves both as a distance in world units and as the allowed shortfall of a quaternion dot
// product from 1.
constexpr float kNear = 1e-3f;

// The tolerance bounds the length of the whole difference, not each axis by itself. A failure is
// reported without ending the test, so later checks still run.
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance,
                const std::string& what) {
  EXPECT_LT(glm::length(actual - expected), tolerance)
      << what << ": (" << actual.x << ", " << actual.y << ", " << actual.z << ") instead of (" << expected.x
      << ", " << expected.y << ", " << expected.z << ")";
}

// Heading about the vertical axis, in degrees.
float Heading(const engine::Transform& transform) {
  const glm::vec3 forward = transform.Forward();
  // With x as the first argument, 0 degrees points along +z and 90 along +x. The result jumps from
  // 180 to -180 behind, so two headings must be compared through TurnedBy and not by plain
  // subtraction.
  return glm::degrees(std::atan2(forward.x, forward.z));
}

// Signed shortest turn between two headings, above -180 and up to 180 degrees. From 170 to -100
// the difference is -270; adding 540 gives 270, fmod leaves it as it is, and taking off 180 gives
// a turn of 90.
float TurnedBy(float from, float to) {
  // std::fmod keeps the sign of its dividend. Headings within 180 degrees of zero differ by -360
  // at the least, so the added 540 keeps the dividend at 180 or more.
  float delta = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  // An exact half turn comes out as -180 (180 + 540 = 720, which leaves 0) and is reported as 180,
  // so that it has one value only.
  if (delta <= -180.0f) delta += 360.0f;
  return delta;
}

// The messages of the lines logged so far that are exactly `text`, and the other prick lines, in order.
std::vector<std::string> PrickLines(const engine::LogCapture& capture) {
  std::vector<std::string> lines;
  // The room's countdown logs the line with the X, the lab's the one without. Whole messages are
  // compared because the shorter text is also contained in the longer one.
  for (const engine::LogLine& line : capture.Lines())
    if (line.message == "PrickAnimal" || line.message == "X PrickAnimal") lines.push_back(line.message);
  return lines;
}

bool ClockShown(const Room& room) {
  return room.clock->ActiveSelf();
}

float Fill(const Room& room) {
  return room.iFill->fillAmount;
}

// Matches by the animal's address and skips empty references. The result is null for an animal
// that was given a room but no popup, so callers may dereference it only after Capture.
UI_Bed* EntryOf(LabWorld& lab, const Animal& animal) {
  for (const auto& bed : lab.Lab().UiBeds())
    if (bed && bed->Animal.Get() == &animal) return bed.Get();
  return nullptr;
}

// Level 1 puts each animal to bed without a delay, so the room assignment can be checked straight
// after AddAnimal with no frames in between.
TEST(LabRooms, RoomsFillInHierarchyOrderAndAFullLabTakesNoMore) {
  LabWorld lab(1);
  ASSERT_EQ(lab.Lab().Rooms().size(), 3u) << "the closed room is not one of the lab's";
  EXPECT_EQ(lab.Lab().RoomAvailableCount(), 3);
  const char* expected[] = {"Room1", "Room2", "Room3"};
  std::vector<Animal*> animals;
  for (int i = 0; i < 3; ++i) {
    Animal& animal = lab.Spawn({static_cast<float>(i) * 3.0f, 0.0f, -10.0f});
    lab.Lab().AddAnimal(animal);
    animals.push_back(&animal);
    EXPECT_EQ(lab.Lab().GetAnimalRoom(animal), &lab.RoomNamed(expected[i])) << "capture " << i;
    // The count drops with each capture: 2, 1, then 0, and only the last one makes the lab full.
    EXPECT_EQ(lab.Lab().RoomAvailableCount(), 2 - i);
    EXPECT_EQ(lab.Lab().AllRoomsFull(), i == 2);
  }
  Animal& fourth = lab.Spawn({0.0f, 0.0f, -20.0f});
  // Read after Spawn's frame; the 0.1 tolerance below leaves room for the physics to settle the
  // body during the five frames that follow.
  const glm::vec3 standing = fourth.GetTransform().Position();
  lab.Lab().AddAnimal(fourth);
  lab.Run(5);
  EXPECT_EQ(lab.Lab().GetAnimalRoom(fourth), nullptr);
  EXPECT_FALSE(fourth.IsSleeping());
  ExpectNear(fourth.GetTransform().Position(), standing, 0.1f, "the fourth animal stays where it was");
  // The closed room must not serve as a spare when the three others are taken.
  EXPECT_EQ(lab.RoomNamed("ClosedRoom").Animal.Get(), nullptr);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lab.RoomNamed(expected[i]).Animal.Get(), animals[i]);
}

// Below level 2 the animal lies on the bed at once; from level 2 on only after 3 s, the room being
// reserved all the while. The bed is the bed marker's world position one unit up the world's vertical,
// with the marker's local rotation (the fixture's rooms are tilted and turned so that neither the local
// up nor the world rotation would do).
TEST(LabRooms, TheAnimalLiesOnTheBedAtOnceInTheFirstLevelAndAfterThreeSecondsLater) {
  // Level 2 is the first with the delay and level 3 shows that it stays. Within one world the
  // three rooms fill in turn, so each pass of the inner loop gets the next room.
  for (const int level : {1, 2, 3}) {
    LabWorld lab(level);
    const bool delayed = level >= 2;
    for (const char* name : {"Room1", "Room2", "Room3"}) {
      Room& room = lab.RoomNamed(name);
      EXPECT_FALSE(room.syringe->ActiveSelf());
      EXPECT_FALSE(ClockShown(room));
      Animal& animal = lab.Spawn({0.0f, 0.0f, -10.0f});
      lab.Lab().AddAnimal(animal);
      ASSERT_EQ(lab.Lab().GetAnimalRoom(animal), &room) << "reserved at once, level " << level;
      EXPECT_EQ(animal.IsSleeping(), !delayed) << name << ", level " << level;
      if (delayed) {
        // 2.9 s is just short of the 3 s delay; the further 0.15 s reaches 3.05 s, just past it.
        lab.RunSeconds(2.9f);
        EXPECT_FALSE(animal.IsSleeping()) << name << ", level " << level;
        EXPECT_FALSE(room.syringe->ActiveSelf());
        lab.RunSeconds(0.15f);
      }
      ASSERT_TRUE(animal.IsSleeping()) << name << ", level " << level;
      lab.Run(10);  // the body stays put: asleep means kinematic
      const std::string where = std::string(name) + ", level " + std::to_string(level);
      ExpectNear(animal.GetTransform().Position(), room.animalPos->Position() + glm::vec3(0.0f, 1.0f, 0.0f),
                 kNear, where);
      // A quaternion and its negative describe the same rotation, so the absolute value of the dot
      // product is compared with 1.
      EXPECT_LT(
          1.0f - std::abs(glm::dot(animal.GetTransform().LocalRotation(), room.animalPos->LocalRotation())),
          kNear)
          << where;
      EXPECT_TRUE(room.syringe->ActiveSelf()) << where;
      EXPECT_FALSE(ClockShown(room)) << "no countdown before the prick, " << where;
    }
  }
}

TEST(LabRooms, ARoomIsFreeAsSoonAsItsAnimalHasDisappeared) {
  LabWorld lab(1);
  std::vector<Animal*> animals;
  for (int i = 0; i < 3; ++i) {
    animals.push_back(&lab.Spawn({static_cast<float>(i) * 3.0f, 0.0f, -10.0f}));
    lab.Lab().AddAnimal(*animals.back());
  }
  ASSERT_TRUE(lab.Lab().AllRoomsFull());
  // The second animal lies in Room2, in the middle of the order, so the room found for the next
  // capture shows that a gap is filled. The reference outlives the animal, while the pointer in
  // the vector must not be used afterwards.
  const engine::Ref<Animal> gone = animals[1];
  gone->Disappear();
  // The shrink takes 0.2 s: at 0.15 s the animal still holds its room, at 0.25 s it is gone and
  // the room is free.
  lab.RunSeconds(0.15f);
  ASSERT_TRUE(gone) << "still shrinking";
  EXPECT_TRUE(lab.Lab().AllRoomsFull());
  lab.RunSeconds(0.1f);
  ASSERT_FALSE(gone);
  EXPECT_FALSE(lab.Lab().AllRoomsFull());
  EXPECT_EQ(lab.Lab().RoomAvailableCount(), 1);
  EXPECT_TRUE(lab.RoomNamed("Room2").IsFree());

  Animal& next = lab.Spawn({0.0f, 0.0f, -15.0f});
  lab.Lab().AddAnimal(next);
  EXPECT_EQ(lab.Lab().GetAnimalRoom(next), &lab.RoomNamed("Room2"));
  EXPECT_TRUE(lab.Lab().AllRoomsFull());
}

TEST(LabRooms, TheCapturePopupShowsAnInertSpinningCopyForFourAndAHalfSeconds) {
  LabWorld lab(2);
  Brenvik::MenuGame& hud = lab.Hud();
  ASSERT_FALSE(hud.popupPanel->ActiveSelf()) << "the HUD starts with the popup hidden";
  engine::Transform& container = lab.Named("PopupContainer");
  // No frame runs after the popup is added, so the checks that follow see it at time zero, and the
  // times below count from here.
  Animal& animal = lab.Capture({0.0f, 0.0f, -10.0f});

  ASSERT_EQ(container.ChildCount(), 1);
  const engine::Ref<engine::Transform> copy = container.GetChild(0);
  Animal* shown = copy->GetGameObject().GetComponent<Animal>();
  ASSERT_NE(shown, nullptr);
  EXPECT_NE(shown, &animal);
  EXPECT_FALSE(shown->IsEnabled()) << "the copy never thinks";
  EXPECT_TRUE(copy->GetComponent<engine::Rigidbody>()->isKinematic) << "the copy never falls";
  ExpectNear(copy->LocalPosition(), glm::vec3(0.0f), kNear, "the copy sits at the container");
  ExpectNear(copy->LocalScale(), glm::vec3(0.0f), kNear, "the copy pops in from nothing");
  EXPECT_TRUE(hud.popupPanel->ActiveSelf());
  engine::Transform& caption = hud.tPopup->GetTransform();
  ExpectNear(caption.LocalScale(), glm::vec3(0.0f), kNear, "the caption pops in from nothing");

  lab.RunSeconds(0.25f);
  ExpectNear(copy->LocalScale(), glm::vec3(1.0f), kNear, "popped in after 0.25 s");
  ExpectNear(caption.LocalScale(), glm::vec3(1.0f), kNear, "caption popped in after 0.25 s");

  // A steady quarter turn per second about the vertical, across the loops' ends.
  float heading = Heading(*copy);
  for (int second = 1; second <= 3; ++second) {
    lab.RunSeconds(1.0f);
    // The tolerance is one frame's turn: 90 degrees per second at 60 frames per second is 1.5
    // degrees.
    EXPECT_NEAR(TurnedBy(heading, Heading(*copy)), 90.0f, 1.5f) << "second " << second;
    heading = Heading(*copy);
  }
  ExpectNear(copy->Position(), container.Position(), kNear, "the copy stays in place");

  lab.RunSeconds(0.65f);  // 3.9 s after the capture
  ExpectNear(copy->LocalScale(), glm::vec3(1.0f), kNear, "full size until 4 s");
  lab.RunSeconds(0.35f);  // 4.25 s
  ASSERT_TRUE(copy);
  // The copy shrinks between 4 and 4.5 s, so it is halfway through here. The wide bounds ask only
  // that shrinking is under way, not for a particular curve.
  EXPECT_GT(copy->LocalScale().x, 0.05f);
  EXPECT_LT(copy->LocalScale().x, 0.95f);
  EXPECT_TRUE(hud.popupPanel->ActiveSelf());
  lab.RunSeconds(0.27f);  // 4.52 s
  EXPECT_FALSE(copy) << "gone 4.5 s after the capture";
  EXPECT_EQ(container.ChildCount(), 0);
  EXPECT_FALSE(hud.popupPanel->ActiveSelf());
  ExpectNear(caption.LocalScale(), glm::vec3(0.0f), kNear, "the caption shrank with the copy");
  // At level 2 the bed is reached 3 s after the capture, well before this point.
  EXPECT_TRUE(animal.IsSleeping()) << "the captured animal itself is on its bed";
}

TEST(LabRooms, TwoCapturesInQuickSuccessionShowTheirPopupsOneAfterTheOther) {
  LabWorld lab(2);
  Brenvik::MenuGame& hud = lab.Hud();
  engine::Transform& container = lab.Named("PopupContainer");
  lab.Capture({0.0f, 0.0f, -10.0f});
  lab.RunSeconds(1.0f);
  lab.Capture({3.0f, 0.0f, -10.0f});
  ASSERT_EQ(container.ChildCount(), 1) << "the second waits";
  const engine::Ref<engine::Transform> first = container.GetChild(0);
  EXPECT_EQ(lab.Lab().UiBeds().size(), 2u) << "its HUD entry does not wait";

  // The second Capture took a frame of its own, so this is 1 + 1/60 + 3.6 s, a little past the
  // first popup's 4.5 s.
  lab.RunSeconds(3.6f);  // 4.6 s after the first capture: the first popup has ended
  EXPECT_FALSE(first);
  ASSERT_EQ(container.ChildCount(), 1) << "the second popup follows at once";
  EXPECT_TRUE(hud.popupPanel->ActiveSelf()) << "with its own caption";
  lab.RunSeconds(0.3f);
  ExpectNear(hud.tPopup->GetTransform().LocalScale(), glm::vec3(1.0f), kNear, "the caption popped in again");

  // The second popup began at about 4.5 s and so ends near 9 s; this run reaches about 9.4 s.
  lab.RunSeconds(4.5f);
  EXPECT_EQ(container.ChildCount(), 0);
  EXPECT_FALSE(hud.popupPanel->ActiveSelf());
}

TEST(LabRooms, EachCaptureGetsAnHudEntryForTheAnimalItself) {
  LabWorld lab(2);
  engine::Transform& list = lab.Hud().bedContainer->GetTransform();
  Animal& first = lab.Capture({0.0f, 0.0f, -10.0f});
  Animal& second = lab.Capture({3.0f, 0.0f, -10.0f});
  ASSERT_EQ(lab.Lab().UiBeds().size(), 2u);
  ASSERT_EQ(list.ChildCount(), 2);
  // The list's first child must be the very object the lab holds first, so the order on screen is
  // the order of capture.
  EXPECT_EQ(&list.GetChild(0)->GetGameObject(), &lab.Lab().UiBeds()[0]->GetGameObject());
  EXPECT_EQ(lab.Lab().UiBeds()[0]->Animal.Get(), &first);
  EXPECT_EQ(lab.Lab().UiBeds()[1]->Animal.Get(), &second);
  for (const auto& bed : lab.Lab().UiBeds()) EXPECT_FALSE(bed->clock->ActiveSelf());
}

// A prick starts the room's clock, then the HUD entry's; both run out over half the animal's
// disappearDuration, each animal on its own. The room's clock goes at its end, the entry with its animal.
TEST(LabRooms, PricksRunIndependentCountdownsOnRoomsAndEntries) {
  LabWorld lab(1);
  Animal& a = lab.Capture({0.0f, 0.0f, -10.0f});
  Animal& b = lab.Capture({3.0f, 0.0f, -10.0f});
  // The durations must be set before the pricks, and they differ so that a clock driven by the
  // wrong animal would show a wrong fill.
  a.disappearDuration = 4.0f;  // 2-s countdowns
  b.disappearDuration = 8.0f;  // 4-s countdowns
  Room& roomA = *lab.Lab().GetAnimalRoom(a);
  Room& roomB = *lab.Lab().GetAnimalRoom(b);
  UI_Bed& entryA = *EntryOf(lab, a);
  const engine::Ref<UI_Bed> entryB = EntryOf(lab, b);
  // entryA is a plain reference and must not be touched once its animal has gone; this second
  // handle is what can still be asked then.
  const engine::Ref<UI_Bed> entryARef = &entryA;
  lab.RunSeconds(5.0f);  // past the popups

  engine::LogCapture capture;
  a.Prick();
  EXPECT_EQ(PrickLines(capture), (std::vector<std::string>{"X PrickAnimal", "PrickAnimal"}))
      << "the room's countdown starts first";
  EXPECT_TRUE(ClockShown(roomA));
  EXPECT_TRUE(entryA.clock->ActiveSelf());
  EXPECT_FLOAT_EQ(Fill(roomA), 1.0f);
  EXPECT_FLOAT_EQ(entryA.iFill->fillAmount, 1.0f);
  EXPECT_FALSE(ClockShown(roomB));
  EXPECT_FALSE(entryB->clock->ActiveSelf());

  lab.RunSeconds(1.0f);
  EXPECT_NEAR(Fill(roomA), 0.5f, 0.02f) << "linear";
  EXPECT_NEAR(entryA.iFill->fillAmount, 0.5f, 0.02f);
  b.Prick();
  lab.RunSeconds(0.5f);
  // A is 1.5 s into 2 s, which leaves 0.25; B is 0.5 s into 4 s, which leaves 0.875.
  EXPECT_NEAR(Fill(roomA), 0.25f, 0.02f);
  EXPECT_NEAR(Fill(roomB), 0.875f, 0.02f);
  EXPECT_NEAR(entryB->iFill->fillAmount, 0.875f, 0.02f);

  lab.RunSeconds(0.55f);  // A's countdown is over (2.05 s), its animal shrinking
  EXPECT_FALSE(ClockShown(roomA));
  EXPECT_TRUE(ClockShown(roomB));
  // 2.25 s after A's prick, past the 2 s countdown and the 0.2 s shrink, so both room and entry
  // have been released.
  lab.RunSeconds(0.2f);
  EXPECT_TRUE(roomA.IsFree());
  EXPECT_FALSE(entryARef) << "the entry went with its animal";
  ASSERT_EQ(lab.Lab().UiBeds().size(), 1u);
  EXPECT_EQ(lab.Lab().UiBeds()[0], entryB);
  EXPECT_EQ(lab.Hud().bedContainer->GetTransform().ChildCount(), 1);
  // B was pricked 1 s after A and has run 0.5 + 0.55 + 0.2 = 1.25 s of its 4 s, which leaves
  // 0.6875.
  EXPECT_NEAR(Fill(roomB), 1.0f - 1.25f / 4.0f, 0.02f) << "B counts on, untouched by A's end";
  EXPECT_NEAR(entryB->iFill->fillAmount, 1.0f - 1.25f / 4.0f, 0.02f);
  // Two lines for each of the two pricks; the end of a countdown adds none.
  EXPECT_EQ(PrickLines(capture).size(), 4u);
}

// The tutorial's animal has a room but no HUD entry: its prick runs the room's clock only, and the
// entries of the other animals are left alone.
TEST(LabRooms, AnAnimalWithoutAnHudEntryStartsOnlyTheRoomClock) {
  LabWorld lab(1);
  Animal& tutorial = lab.Spawn({0.0f, 0.0f, -10.0f});
  // Without the AddAnimalPopup call that Capture makes, no HUD entry is created.
  lab.Lab().AddAnimal(tutorial);
  Animal& captured = lab.Capture({3.0f, 0.0f, -10.0f});
  UI_Bed& entry = *EntryOf(lab, captured);
  Room& room = *lab.Lab().GetAnimalRoom(tutorial);
  ASSERT_EQ(&room, &lab.RoomNamed("Room1"));

  engine::LogCapture capture;
  tutorial.Prick();
  EXPECT_EQ(PrickLines(capture), (std::vector<std::string>{"X PrickAnimal"}));
  EXPECT_TRUE(ClockShown(room));
  EXPECT_FALSE(ClockShown(*lab.Lab().GetAnimalRoom(captured)));
  EXPECT_FALSE(entry.clock->ActiveSelf());

  // Asked directly, the lab finds no entry and changes nothing.
  lab.Lab().PrickAnimal(tutorial);
  // Only the HUD list is concerned: the room's clock keeps running and frees the room later, as
  // the end of the test shows.
  lab.Lab().RemoveAnimal(tutorial);
  EXPECT_EQ(PrickLines(capture).back(), "PrickAnimal");
  EXPECT_FALSE(entry.clock->ActiveSelf());
  EXPECT_EQ(lab.Lab().UiBeds().size(), 1u);

  lab.RunSeconds(15.3f);  // the default 30-s disappearDuration: 15 s, then the shrink
  EXPECT_FALSE(ClockShown(room));
  EXPECT_TRUE(room.IsFree());
  EXPECT_EQ(lab.Lab().UiBeds().size(), 1u);
}

TEST(LabRooms, CountdownsEndWithTheirRoomAndTheLab) {
  LabWorld lab(1);
  Animal& a = lab.Capture({0.0f, 0.0f, -10.0f});
  Animal& b = lab.Capture({3.0f, 0.0f, -10.0f});
  // The first animal loses its room and both lose the lab. From here on lab.Lab() must not be
  // called, as it dereferences the controller's instance.
  lab.World().Destroy(lab.RoomNamed("Room1").GetGameObject());
  lab.World().Destroy(*lab.World().Find("Lab"));
  lab.Run(1);
  engine::LogCapture capture;
  a.Prick();
  b.Prick();
  EXPECT_EQ(PrickLines(capture), (std::vector<std::string>{"X PrickAnimal"})) << "only Room2 is left";
  // Runs past Room2's 15 s countdown and the shrink with no lab left. There is nothing to compare
  // afterwards; the test passes by getting through these frames.
  lab.RunSeconds(16.0f);
}

}  // namespace
