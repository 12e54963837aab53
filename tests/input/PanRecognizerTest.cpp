#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/InputTestRig.h"

using input_test::kDelta;
using input_test::PanLog;
using input_test::ScriptedWorld;

namespace {

using Lines = std::vector<std::string>;

// The sequence the player's pan handler relies on: Began on the down (before any movement), one Executing
// per frame with movement carrying that frame's delta and the total since the down, Ended on the release.
TEST(PanGesture, OneDragReportsBeganExecutingPerFrameThenEnded) {
  ScriptedWorld rig;
  PanLog log;
  rig.AddPan(log);
  // Up and to the right: y grows upwards, so the totals are positive.
  const std::int64_t released = rig.script->Drag(2, {100, 100}, {130, 400}, 3);
  ASSERT_EQ(released, 6);

  rig.world.Run(8, kDelta);

  EXPECT_EQ(log.lines, (Lines{
                           "2 Began 0 0 0 0",
                           "3 Executing 10 100 10 100",
                           "4 Executing 10 100 20 200",
                           "5 Executing 10 100 30 300",
                           "6 Ended 0 0 30 300",
                       }));
}

TEST(PanGesture, MovesOfOneFrameAddUpAndStillFramesReportNothing) {
  ScriptedWorld rig;
  PanLog log;
  auto pan = rig.AddPan(log);
  rig.script->Press(2, {0, 0})
      .MoveTo(3, {5, -10})
      .MoveTo(3, {8, -30})      // two moves in one frame: one report
      .Press(4, {500, 500}, 1)  // a second finger is not followed
      .MoveTo(5, {600, 600}, 1)
      .Release(7, {8, -40});  // the release moved the finger: Executing first, then Ended

  rig.world.Run(7, kDelta);

  EXPECT_EQ(log.lines, (Lines{
                           "2 Began 0 0 0 0",
                           "3 Executing 8 -30 8 -30",
                           "7 Executing 0 -10 8 -40",
                           "7 Ended 0 0 8 -40",
                       }));
  EXPECT_FALSE(pan->PointerId().has_value());
}

struct ThresholdCase {
  const char* name;
  std::vector<glm::vec2> moves;  // one per frame from frame 3, released on the frame after the last
  Lines expected;
};

// The case's name, not its bytes (which hold heap pointers), in test listings and failures.
void PrintTo(const ThresholdCase& c, std::ostream* out) {
  *out << c.name;
}

class PanThreshold : public testing::TestWithParam<ThresholdCase> {};

TEST_P(PanThreshold, BeginsOnceTheFingerHasTravelledTheThreshold) {
  const ThresholdCase& c = GetParam();
  ScriptedWorld rig;
  PanLog log;
  rig.AddPan(log, 50.0f);
  rig.script->Press(2, {0, 0});
  std::int64_t frame = 3;
  for (glm::vec2 move : c.moves) rig.script->MoveTo(frame++, move);
  rig.script->Release(frame, c.moves.back());

  rig.world.Run(static_cast<int>(frame) + 1, kDelta);

  EXPECT_EQ(log.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanThreshold,
    testing::Values(
        // Totals count from where it began, not from the down.
        ThresholdCase{"Crossed",
                      {{0, 30}, {30, 40}, {30, 100}},
                      {"4 Began 0 0 0 0", "5 Executing 0 60 0 60", "6 Ended 0 0 0 60"}},
        ThresholdCase{"LiftedShort", {{0, 20}, {0, -49}}, {"5 Failed 0 0 0 0"}},
        ThresholdCase{"ExactlyOnTheThreshold", {{0, -50}}, {"3 Began 0 0 0 0", "4 Ended 0 0 0 0"}}),
    [](const testing::TestParamInfo<ThresholdCase>& info) { return info.param.name; });

TEST(PanGesture, CancelAndRemovalReportCancelledAndStopTheGesture) {
  ScriptedWorld rig;
  PanLog log;
  auto pan = rig.AddPan(log);
  rig.script->Press(2, {0, 0}).MoveTo(3, {0, 10}).MoveTo(4, {0, 20}).Release(5, {0, 20});
  rig.script->Press(6, {0, 0}).MoveTo(7, {0, 10});

  rig.world.Run(3, kDelta);
  pan->Cancel();
  rig.world.Run(3, kDelta);  // the rest of the cancelled press is ignored; frame 6 starts a new pan
  rig.input->Gestures().Remove(*pan);
  rig.world.Run(2, kDelta);

  EXPECT_EQ(log.lines, (Lines{"2 Began 0 0 0 0", "3 Executing 0 10 0 10", "3 Cancelled 0 0 0 10",
                              "6 Began 0 0 0 0", "6 Cancelled 0 0 0 0"}));
  EXPECT_EQ(rig.input->Gestures().Count(), 0u);
}

TEST(GestureHostMarkers, ListTheHeldFingersOnlyWhileShown) {
  ScriptedWorld rig;
  engine::GestureHost& host = rig.input->Gestures();
  rig.script->Press(2, {10, 20}).Press(2, {30, 40}, 1).MoveTo(3, {15, 25}).Release(4, {30, 40}, 1);

  rig.world.Run(2, kDelta);
  EXPECT_TRUE(host.TouchMarkers().empty()) << "off until switched on";
  host.ShowTouchMarkers(true);
  EXPECT_EQ(host.TouchMarkers(), (std::vector<glm::vec2>{{10, 20}, {30, 40}}));
  rig.world.Run(2, kDelta);
  EXPECT_EQ(host.TouchMarkers(), (std::vector<glm::vec2>{{15, 25}}));
  host.ShowTouchMarkers(false);
  EXPECT_TRUE(host.TouchMarkers().empty());
}

}  // namespace
