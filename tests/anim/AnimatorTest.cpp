/*
 * Drives animators on small test models and checks their states, parameters, poses, events,
 * layers, copies and handling of bad content. Tests usually set a parameter, call Advance with a
 * chosen time and look at the result, so no real clock is involved. The step that takes a
 * transition spends none of its time in the new state, which is why many checks advance once to
 * enter a state and again to move within it. The event test steps the whole world instead, because
 * its listener records frame numbers.
 */
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Maths.h"
#include "tests/anim/AnimTestWorld.h"

using engine::Animator;
using engine::GameObject;
using engine::Transform;

namespace {

// Counts the walk cycle's footsteps the way a game component hears them.
class StepListener : public engine::Component {
  ENGINE_COMPONENT(StepListener)

  std::shared_ptr<std::vector<std::int64_t>> frames = std::make_shared<std::vector<std::int64_t>>();

  // Needs an Animator already on the object. Passing *this as the owner ties the subscription to
  // this component, so it ends when the listener is destroyed.
  void Awake() override {
    GetComponent<Animator>()->AddEventListener(
        "footStep", *this, [this] { frames->push_back(GetWorld().GetTime().FrameCount()); });
  }
};

// Each test gets its own creature. The references point at its parts, so a test that destroys a
// part must not use them afterwards.
struct AnimatorTest : animtest::AnimWorld {
  GameObject& creature = Spawn("Models/Creature");
  Animator& anim = *creature.GetComponent<Animator>();
  Transform& body = *creature.GetTransform().Find("Body");
  Transform& head = *creature.GetTransform().Find("Body/Head");
};

// One angle between the two rotations, so a single tolerance covers all axes.
float DegreesFrom(const glm::quat& rotation, const glm::vec3& euler) {
  return engine::AngleBetween(rotation, engine::EulerToQuat(euler));
}

}  // namespace

TEST_F(AnimatorTest, BoolsAndTriggersDriveTransitionsAndTriggersAreConsumedOnce) {
  EXPECT_TRUE(anim.IsInState("Idle")) << "the default state";
  anim.SetBool("Walk", true);
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Walk"));
  anim.SetBool("Walk", false);
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Idle"));

  anim.SetTrigger("Die");
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Die")) << "from any state";
  EXPECT_FALSE(anim.GetBool("Die")) << "the transition consumed the trigger";
  // Play jumps back without touching parameters. If the trigger were still set, the next step
  // would go to Die again.
  anim.Play("Idle");
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Idle")) << "a consumed trigger fires once";

  // A trigger that no transition can take stays set until one can.
  anim.SetTrigger("Die");
  anim.Advance(0.1f);
  // Set while already in Die, which has no transition into itself, so the trigger stays pending.
  anim.SetTrigger("Die");
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Die"));
  // One second would be 1.0 here, and only the second step counts: the first one took the
  // transition. A restart would have put the time back to zero.
  EXPECT_NEAR(anim.NormalizedTime(), 0.1f, 1e-4f) << "Die does not restart itself";
  EXPECT_TRUE(anim.GetBool("Die"));
  anim.Play("Idle");
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Die")) << "the pending trigger fired as soon as it could";

  // ResetTrigger cancels a trigger set where nothing uses it.
  anim.Play("Walk");
  anim.SetBool("Walk", true);
  anim.SetTrigger("Eat");
  anim.ResetTrigger("Eat");
  anim.SetBool("Walk", false);
  // Two steps are needed: the first leaves Walk for Idle, and the second would go on to Eat if the
  // trigger were still set.
  anim.Advance(0.1f);
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Idle"));
  // The counter-check: the same trigger, not reset, does lead from Idle to Eat.
  anim.SetTrigger("Eat");
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Eat")) << "without the reset Idle goes on to Eat";
}

TEST_F(AnimatorTest, ExitTimeTransitionsWaitForTheirPointInTheClip) {
  // Eat (0.5 s, once) returns to Idle at its end.
  anim.SetTrigger("Eat");
  anim.Advance(0.1f);
  ASSERT_TRUE(anim.IsInState("Eat"));
  // Entering Eat used none of its time, so these four steps reach 0.4 s and the one after them
  // reaches the end at 0.5 s.
  for (int i = 0; i < 4; ++i) anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Eat"));
  anim.Advance(0.1f);
  EXPECT_TRUE(anim.IsInState("Idle"));

  // Sleep (looping 1 s) leaves on "Wake" only when a loop passes its half.
  anim.Play("Sleep");
  anim.Advance(0.7f);
  // Set at 0.7, after the first exit point at 0.5 has gone by, so the trigger has to wait for 1.5.
  // The steps reach 1.2 and then 1.6, and only the second crosses it.
  anim.SetTrigger("Wake");
  anim.Advance(0.5f);
  EXPECT_TRUE(anim.IsInState("Sleep")) << "at 1.2 loops the next exit point is 1.5";
  EXPECT_TRUE(anim.GetBool("Wake"));
  anim.Advance(0.4f);
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_FALSE(anim.GetBool("Wake"));
}

TEST_F(AnimatorTest, RebindRestoresTheStartAndFindsThePartsAgain) {
  anim.SetBool("Walk", true);
  anim.SetFloat("Hunger", 3.0f);
  // The first step takes the transition and the second turns the body. The loose bound only makes
  // sure there is a clear pose for Rebind to undo.
  anim.Advance(0.1f);
  anim.Advance(0.25f);
  ASSERT_GT(DegreesFrom(body.LocalRotation(), {0, 0, 0}), 10.0f);

  anim.Rebind();
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_FALSE(anim.GetBool("Walk"));
  // Back to the value the parameter starts with, not to zero.
  EXPECT_FLOAT_EQ(anim.GetFloat("Hunger"), 0.5f);
  EXPECT_LT(DegreesFrom(body.LocalRotation(), {0, 0, 0}), 1e-3f);
  EXPECT_EQ(body.LocalPosition(), glm::vec3(0.0f, 1.0f, 0.0f));

  // Deactivation rebinds too, when the object comes back, unless the animator keeps its state.
  for (const bool keep : {false, true}) {
    anim.keepStateOnDisable = keep;
    anim.Play("Sleep");
    anim.SetTrigger("Wake");
    creature.SetActive(false);
    creature.SetActive(true);
    // No time passes between setting the trigger and these checks, so only the rebind can have
    // cleared it. With keep set, both the state and the pending trigger survive.
    EXPECT_EQ(anim.IsInState("Sleep"), keep);
    EXPECT_EQ(anim.GetBool("Wake"), keep);
  }

  // A model rebuilt under the animator is picked up by the next Rebind.
  world.DestroyImmediate(body.GetGameObject());
  GameObject& newBody = world.CreateGameObject("Body", &creature.GetTransform());
  engine::LogCapture capture;
  anim.Rebind();
  EXPECT_TRUE(capture.Contains("animates part 'Body/Head', which is not below the object"));
  anim.Play("Walk");
  anim.SetBool("Walk", true);
  anim.Advance(0.25f);
  // The new body turns although the head is missing: one lost part does not stop the others.
  EXPECT_LT(DegreesFrom(newBody.GetTransform().LocalRotation(), {0, 45, 0}), 0.01f);
}

TEST_F(AnimatorTest, PartsFollowTheirKeyframedCurves) {
  struct Case {
    const char* state;
    float seconds;
    Transform* part;
    engine::PoseProperty property;
    glm::vec3 expected;
  };
  // Walk turns 90 degrees in 0.5 s and back again, so 1.1 s is 0.1 s into the second loop: 0.1 *
  // 180 = 18. Smooth keys follow 3t² - 2t³: Eat at 0.125 s of 0.5 s has t = 0.25, which gives
  // 0.15625, and times 40 degrees that is 6.25.
  const Case cases[] = {
      {"Walk", 0.25f, &body, engine::PoseProperty::Rotation, {0, 45, 0}},  // linear
      {"Walk", 0.75f, &body, engine::PoseProperty::Rotation, {0, 45, 0}},  // on the way back
      {"Walk", 1.1f, &body, engine::PoseProperty::Rotation, {0, 18, 0}},   // second loop
      {"Eat", 0.25f, &head, engine::PoseProperty::Rotation, {20, 0, 0}},   // smooth, halfway
      {"Eat", 0.125f, &head, engine::PoseProperty::Rotation, {6.25f, 0, 0}},
      {"Die", 3.0f, &body, engine::PoseProperty::Rotation, {0, 0, 90}},            // held at the end
      {"Idle", 0.125f, &body, engine::PoseProperty::Position, {0, 1.015625f, 0}},  // smooth, from rest
      {"Sleep", 0.25f, &body, engine::PoseProperty::Scale, {1, 0.95f, 1}},         // times the rest scale
  };
  for (const Case& c : cases) {
    // The parameter has to agree with the state under test: Walk would leave for Idle with it
    // false, and Idle for Walk with it true.
    anim.SetBool("Walk", std::string_view(c.state) == "Walk");
    // Play switches without a fade, so the pose of the previous case does not mix into this one.
    anim.Play(c.state);
    anim.Advance(c.seconds);
    ASSERT_TRUE(anim.IsInState(c.state)) << c.state;
    const Transform& part = *c.part;
    switch (c.property) {
      case engine::PoseProperty::Rotation:
        EXPECT_LT(DegreesFrom(part.LocalRotation(), c.expected), 0.01f) << c.state << " at " << c.seconds;
        break;
      case engine::PoseProperty::Position:
        EXPECT_NEAR(glm::distance(part.LocalPosition(), c.expected), 0.0f, 1e-4f)
            << c.state << " at " << c.seconds;
        break;
      case engine::PoseProperty::Scale:
        EXPECT_NEAR(glm::distance(part.LocalScale(), c.expected), 0.0f, 1e-4f)
            << c.state << " at " << c.seconds;
        break;
    }
  }
}

TEST_F(AnimatorTest, TransitionsCrossFadeFromThePoseTheyLeave) {
  anim.SetBool("Walk", true);
  anim.Play("Walk");
  anim.Advance(0.25f);
  anim.SetBool("Walk", false);
  // A step of zero takes the transition without moving the fade, so the body still shows the 45
  // degrees it had in Walk.
  anim.Advance(0.0f);
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_TRUE(anim.IsInTransition());
  EXPECT_LT(DegreesFrom(body.LocalRotation(), {0, 45, 0}), 0.01f);
  anim.Advance(0.1f);
  // The fade lasts 0.2 s and the pose being left stays frozen: half of 45 is 22.5. Had the walk
  // gone on, the body would be turned further.
  EXPECT_LT(DegreesFrom(body.LocalRotation(), {0, 22.5f, 0}), 0.01f) << "halfway into Idle's rest rotation";
  anim.Advance(0.1f);
  EXPECT_FALSE(anim.IsInTransition());
  EXPECT_LT(DegreesFrom(body.LocalRotation(), {0, 0, 0}), 0.01f);
}

TEST_F(AnimatorTest, EventsFireOncePerPassEvenInALongFrameAndStopWithTheirListener) {
  // Raised so that the long step of 2.2 s below is not cut short.
  world.GetTime().SetMaximumDeltaTime(5.0f);
  // Copies the shared pointer, so the list can still be read after the listener is destroyed.
  auto frames = creature.AddComponent<StepListener>().frames;
  anim.SetBool("Walk", true);
  anim.Play("Walk");
  // Steps of 1/8 s land exactly on the event: it belongs to the frame that reaches 0.5 s, not the next.
  for (int i = 0; i < 30; ++i) world.Step(0.125f);
  // 30 steps of 0.125 s make 3.75 s. Step 4 reaches 0.5 s, and each loop of 1 s is 8 steps, which
  // gives 12, 20 and 28.
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{4, 12, 20, 28})) << "at 0.5 s of every loop of the 1 s walk";

  world.Step(2.2f);  // from 3.75 s to 5.95 s: passes 4.5 and 5.5
  // Both passes happen within the single step 31, so that frame number appears twice.
  EXPECT_EQ(*frames, (std::vector<std::int64_t>{4, 12, 20, 28, 31, 31}));

  world.Destroy(*creature.GetComponent<StepListener>());
  // Goes from 5.95 s to 6.95 s, past the event at 6.5 s, so a listener still subscribed would have
  // added a seventh entry.
  world.Step(1.0f);
  EXPECT_EQ(frames->size(), 6u) << "a destroyed listener hears nothing";
}

TEST_F(AnimatorTest, LayersPlaySideBySideEachOnItsOwnParts) {
  GameObject& character = Spawn("Models/Character");
  Animator& layered = *character.GetComponent<Animator>();
  const Transform& torso = *character.GetTransform().Find("Body");
  const Transform& arm = *character.GetTransform().Find("Body/Arm");
  ASSERT_EQ(layered.LayerCount(), 2);
  layered.SetBool("Walk", true);
  layered.SetTrigger("DisplayHand");
  // Zero time lets both layers take their transitions; the quarter second that follows then moves
  // each clip from its start.
  layered.Advance(0.0f);
  EXPECT_TRUE(layered.IsInState("Walk", 0));
  EXPECT_TRUE(layered.IsInState("Shown", 1));
  layered.Advance(0.25f);
  EXPECT_LT(DegreesFrom(torso.LocalRotation(), {0, 45, 0}), 0.01f);
  EXPECT_LT(DegreesFrom(arm.LocalRotation(), {-80, 0, 0}), 0.01f);

  // Firing the trigger of the state a layer is in restarts that state, so no stale trigger is left to
  // throw the hand back down after the next DisplayHand.
  layered.SetTrigger("HideHand");
  layered.Advance(0.0f);
  EXPECT_TRUE(layered.IsInState("Hidden", 1));
  // The arm is back at rest without any time passing, so this change has no fade, and the torso
  // keeps its 45 degrees for the same reason.
  EXPECT_LT(DegreesFrom(arm.LocalRotation(), {0, 0, 0}), 0.01f);
  EXPECT_LT(DegreesFrom(torso.LocalRotation(), {0, 45, 0}), 0.01f) << "the walk goes on underneath";
  layered.SetTrigger("HideHand");
  layered.Advance(0.0f);
  // Consumed although the layer was already in Hidden. Left pending, it would send the layer from
  // Shown back to Hidden in the steps below.
  EXPECT_FALSE(layered.GetBool("HideHand"));
  layered.SetTrigger("DisplayHand");
  layered.Advance(0.0f);
  layered.Advance(0.1f);
  EXPECT_TRUE(layered.IsInState("Shown", 1));
}

TEST_F(AnimatorTest, CopiesAnimateTheirOwnParts) {
  // Copies the live creature, not the prefab. The copy must find its own Body: were it still bound
  // to the original's, the last two checks would both fail.
  GameObject* copy = world.Instantiate(creature);
  ASSERT_NE(copy, nullptr);
  Animator& copied = *copy->GetComponent<Animator>();
  EXPECT_EQ(copied.controller.Get(), anim.controller.Get()) << "the controller asset is shared";
  copied.SetBool("Walk", true);
  copied.Advance(0.1f);
  copied.Advance(0.25f);
  EXPECT_TRUE(copied.IsInState("Walk"));
  EXPECT_TRUE(anim.IsInState("Idle"));
  EXPECT_GT(DegreesFrom(copy->GetTransform().Find("Body")->LocalRotation(), {0, 0, 0}), 10.0f);
  EXPECT_LT(DegreesFrom(body.LocalRotation(), {0, 0, 0}), 1e-3f);
}

TEST_F(AnimatorTest, ContentErrorsAreLoggedAndTheRestOfTheControllerPlays) {
  // Has to exist before the load, since the content errors are logged while the controller is
  // read.
  engine::LogCapture capture;
  auto broken = resources->Load<engine::AnimatorController>("Controllers/Broken");
  // Bad entries do not make the load fail; the controller comes back with what could be used.
  ASSERT_NE(broken, nullptr);
  EXPECT_TRUE(capture.Contains("Controllers/Broken.controller: parameter 'Odd': type must be"));
  EXPECT_TRUE(capture.Contains("clip 'Swing': part 'Panel' rotation: bad key [\"late\""));
  EXPECT_TRUE(capture.Contains("transition 0: unknown state \"Ajar\""));
  EXPECT_TRUE(capture.Contains("transition 1: unknown parameter 'Knock'"));

  GameObject& door = world.CreateGameObject("Door");
  // The controller's clips name a part called Panel, so the hand-built door gets a child of that
  // name.
  world.CreateGameObject("Panel", &door.GetTransform());
  Animator& doorAnim = door.AddComponent<Animator>();
  doorAnim.SetController({"Controllers/Broken", broken});
  doorAnim.SetTrigger("Open");
  doorAnim.Advance(0.1f);
  // The transition on Open still works beside the ones that were reported.
  EXPECT_TRUE(doorAnim.IsInState("Open"));

  doorAnim.SetBool("Missing", true);
  // Repeated on purpose: the count below shows that the second call adds no message.
  doorAnim.SetBool("Missing", true);
  doorAnim.SetBool("Open", true);
  EXPECT_EQ(capture.Count("has no parameter 'Missing'"), 1) << "once per name";
  EXPECT_TRUE(capture.Contains("SetBool on the trigger parameter 'Open'"));
}
