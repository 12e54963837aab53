/*
 * Places bodies in the lab's doorway, takes them out again, and compares the door's count of
 * passers with the state of its animator. After each change three frames run, so that physics and
 * the door can react before the checks.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/physics/CapsuleCollider.h"
#include "player/Door.h"
#include "tests/player/PlayerTestWorld.h"

namespace {

using playertest::LabWorld;

// Accepts the movement as well as the end state, so a check does not depend on how far the
// animation has got after three frames.
bool Opening(engine::Animator& door) {
  return door.IsInState("Opening") || door.IsInState("Opened");
}

// A second figure the door lets through.
engine::GameObject& Passer(LabWorld& lab, const glm::vec3& at) {
  engine::GameObject& passer = lab.World().CreateGameObject("Passer");
  passer.GetTransform().SetPosition(at);
  // Kinematic, so gravity and contacts leave it where it was placed.
  passer.AddComponent<engine::Rigidbody>().isKinematic = true;
  passer.AddComponent<engine::CapsuleCollider>().center = {0.0f, 0.9f, 0.0f};
  // This component is what sets a passer apart from the crate in the test below, which has a body
  // and a capsule too but is not counted.
  passer.AddComponent<Brenvik::Character>();
  return passer;
}

// The door stays open while anyone is still in the doorway, and closes after the last one left or was
// destroyed inside.
TEST(Doors, OpenForPassersAndCloseOnlyWhenTheDoorwayIsEmpty) {
  LabWorld lab(3);
  engine::GameObject& doorway = *lab.World().Find("Door");
  auto& anim = *doorway.GetComponent<engine::Animator>();
  const auto& door = *doorway.GetComponent<Brenvik::Door>();
  const glm::vec3 inside = doorway.GetTransform().Position();
  const glm::vec3 away = inside + glm::vec3(0.0f, 0.0f, 10.0f);

  lab.Body().SetPosition(inside);
  lab.Run(3);
  EXPECT_EQ(door.PassersInside(), 1);
  EXPECT_TRUE(Opening(anim));

  engine::GameObject& other = Passer(lab, inside + glm::vec3(0.5f, 0.0f, 0.0f));
  lab.Run(3);
  EXPECT_EQ(door.PassersInside(), 2);
  lab.Body().SetPosition(away);
  lab.Run(3);
  EXPECT_EQ(door.PassersInside(), 1);
  EXPECT_TRUE(Opening(anim));

  // Destroyed while still inside, so the count has to fall from 1 to 0 without the figure ever
  // moving out.
  lab.World().Destroy(other);
  lab.Run(3);
  EXPECT_EQ(door.PassersInside(), 0);
  EXPECT_FALSE(Opening(anim));
}

TEST(Doors, IgnoreWhatIsNotAPasser) {
  LabWorld lab(3);
  engine::GameObject& doorway = *lab.World().Find("Door");
  engine::GameObject& crate = lab.World().CreateGameObject("Crate");
  crate.GetTransform().SetPosition(doorway.GetTransform().Position());
  crate.AddComponent<engine::Rigidbody>().isKinematic = true;
  crate.AddComponent<engine::CapsuleCollider>();
  lab.Run(3);
  EXPECT_EQ(doorway.GetComponent<Brenvik::Door>()->PassersInside(), 0);
  EXPECT_TRUE(doorway.GetComponent<engine::Animator>()->IsInState("Closed"));
}

}  // namespace
