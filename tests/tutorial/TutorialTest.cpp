// The first game's guidance on the shipped main scene: the hint's grace period and fade, the guided
// walk from the entrance to the first bed and on to the DNA machine, and what the path ignores.

#include <gtest/gtest.h>

#include "lab/LabController.h"
#include "lab/Room.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/lab/BedVisit.h"
#include "tutorial/Tuto.h"
#include "tutorial/TutoPath.h"

namespace {

using Brenvik::QXBehaviour;
using Brenvik::Tuto;
using Brenvik::TutoPath;
using huntingtest::HuntingWorld;

constexpr glm::vec2 kNeutralTouch{270.0f, 400.0f};  // clear of every button

Tuto& Hint() {
  return *Tuto::Instance();
}
TutoPath& Path() {
  return *TutoPath::Instance();
}
float HintAlpha() {
  return Hint().GetComponent<engine::CanvasGroup>()->alpha;
}

void Touch(HuntingWorld& hunt) {
  const std::int64_t next = hunt.World().GetTime().FrameCount() + 1;
  hunt.App().Input().Press(next, kNeutralTouch).Release(next + 1, kNeutralTouch);
  hunt.Run(2);
}

glm::vec3 StepPoint(int index) {
  return Path()._steps.at(static_cast<std::size_t>(index)).point->Position();
}

float FlatDistance(const glm::vec3& a, const glm::vec3& b) {
  return glm::distance(glm::vec2(a.x, a.z), glm::vec2(b.x, b.z));
}

// A touch inside the hint's first second leaves it up; one after that fades it out half a second later
// over 0.3 s, and the hint's object goes.
TEST(Tutorial, TheHintIgnoresTouchesInItsFirstSecondThenFadesOut) {
  HuntingWorld hunt(1);  // 12 frames in: the hint has been up for 0.2 s
  ASSERT_TRUE(hunt.ready);
  ASSERT_TRUE(Hint().IsShown());
  hunt.RunSeconds(0.5f);
  Touch(hunt);
  hunt.RunSeconds(1.0f);
  EXPECT_TRUE(Hint().IsShown());
  EXPECT_FLOAT_EQ(HintAlpha(), 1.0f) << "a touch inside the grace period changes nothing";

  Touch(hunt);
  hunt.RunSeconds(0.4f);
  EXPECT_FLOAT_EQ(HintAlpha(), 1.0f) << "the fade waits half a second";
  hunt.RunSeconds(0.25f);
  EXPECT_TRUE(Hint().IsShown());
  EXPECT_GT(HintAlpha(), 0.0f);
  EXPECT_LT(HintAlpha(), 1.0f);
  hunt.RunSeconds(0.3f);
  EXPECT_FALSE(Hint().IsShown());
}

// Showing the hint again while it fades brings it back whole, with a fresh grace period: neither the
// pending fade nor the running one may take it away.
TEST(Tutorial, ShowingTheHintAgainCancelsItsDismissal) {
  HuntingWorld hunt(1);
  ASSERT_TRUE(hunt.ready);
  hunt.RunSeconds(1.2f);
  Touch(hunt);
  hunt.RunSeconds(0.6f);  // the fade has begun
  ASSERT_LT(HintAlpha(), 1.0f);
  Hint().StartTuto();
  hunt.RunSeconds(1.0f);
  EXPECT_TRUE(Hint().IsShown());
  EXPECT_FLOAT_EQ(HintAlpha(), 1.0f);
}

// At level 1 the walk starts at launch: to the corridor, then onto the first bed's marker, where it
// holds with the controls frozen until the prick ends. At level 2 nothing of it starts.
TEST(Tutorial, ThePathStartsOnlyInTheFirstGame) {
  for (const int level : {1, 2}) {
    SCOPED_TRACE(level);
    HuntingWorld hunt(level);
    ASSERT_TRUE(hunt.ready);
    const glm::vec3 start = hunt.Hero().GetTransform().Position();
    hunt.RunSeconds(6.0f);
    const glm::vec3 now = hunt.Hero().GetTransform().Position();
    EXPECT_EQ(Path().IsPlaying(), level == 1);
    EXPECT_EQ(Hint().IsShown(), level == 1);
    EXPECT_EQ(static_cast<bool>(hunt.Lab().Rooms().front()->Animal), level == 1) << "the first patient";
    if (level == 1) {
      EXPECT_LT(FlatDistance(now, StepPoint(1)), 0.05f) << "held on the first bed's marker";
      EXPECT_EQ(Path().CurrentStep(), 2);
      EXPECT_TRUE(QXBehaviour::player()->FreezeMovement);
      EXPECT_TRUE(hunt.Hud().bAction->GetGameObject().ActiveInHierarchy()) << "the bed offers the syringe";
    } else {
      EXPECT_LT(FlatDistance(now, start), 0.05f);
      EXPECT_FALSE(QXBehaviour::player()->FreezeMovement);
    }
  }
}

// The stop step holds until the prick ends; then the walk goes on through the non-stop steps without
// handing the controls back on the way (the step back after the prick must not), and half a second
// after the last step's end the path completes: controls back, main panel shown. A later prick does
// not move the character any more.
TEST(Tutorial, APrickMovesThePathOnAndItCompletesHalfASecondAfterTheLastStep) {
  labtest::BedVisit visit(1);
  visit.LayPatient();
  visit.hunt.RunSeconds(3.0f);
  EXPECT_EQ(Path().CurrentStep(), 2) << "waiting at the stop step";
  visit.OpenGame();
  visit.TouchAt(0.5f);
  visit.hunt.RunSeconds(2.3f);  // the evaluation and the prick
  ASSERT_TRUE(visit.patient->IsPricked);
  const int last = static_cast<int>(Path()._steps.size()) - 1;
  double reached = -1.0;
  bool heldOnTheWay = true;
  for (int i = 0; i < 60 * 15 && !Path().IsComplete(); ++i) {
    visit.hunt.Run(1);
    const auto& controls = *QXBehaviour::player();
    if (!Path().IsComplete() && Path().CurrentStep() > 2 && !controls.FreezeMovement) heldOnTheWay = false;
    if (reached < 0.0 && Path().CurrentStep() == last + 1 &&
        FlatDistance(visit.hunt.Hero().GetTransform().Position(), StepPoint(last)) < 1e-3f)
      reached = visit.World().GetTime().GameTime();
  }
  ASSERT_TRUE(Path().IsComplete());
  ASSERT_GE(reached, 0.0) << "the last step was reached";
  EXPECT_NEAR(visit.World().GetTime().GameTime() - reached, TutoPath::COMPLETE_DELAY, 0.05);
  EXPECT_TRUE(heldOnTheWay) << "the controls stay frozen along the guided walk";
  const auto& controls = *QXBehaviour::player();
  EXPECT_FALSE(controls.FreezeMovement || controls.FreezeRotation || controls.FreezeCam);
  EXPECT_TRUE(visit.hunt.Hud().mainPanel->ActiveInHierarchy());
  EXPECT_TRUE(visit.CanWalk());

  // Complete, the path ignores what would move it on.
  const glm::vec3 here = visit.hunt.Hero().GetTransform().Position();
  Path().NextStep();
  Path().FollowPath();
  visit.hunt.RunSeconds(3.0f);
  EXPECT_LT(FlatDistance(visit.hunt.Hero().GetTransform().Position(), here), 0.05f);
  EXPECT_EQ(Path().CurrentStep(), last + 1);
}

// A path without steps completes half a second after it starts, and hands the controls back.
TEST(Tutorial, APathWithoutStepsCompletesHalfASecondAfterItsStart) {
  frametest::MainSceneWorld app;
  ASSERT_TRUE(app.LoadMainScene());
  Path()._steps.clear();  // the content of a first game without a guided walk
  int completions = 0;
  Path().OnComplete.Subscribe([&completions] { ++completions; });
  app.Run(1);  // the start step
  ASSERT_TRUE(Path().IsPlaying());
  app.Run(27);
  EXPECT_FALSE(Path().IsComplete());
  app.Run(6);
  EXPECT_TRUE(Path().IsComplete());
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(QXBehaviour::player()->FreezeMovement);
}

}  // namespace
