#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/InputTestRig.h"

using engine::PointerEvent;
using input_test::FrameProbe;
using input_test::kDelta;
using input_test::PanLog;
using input_test::ScriptedWorld;

namespace {

struct FrameState {
  int touches;
  bool primary;
  bool downNow;  // pointer 0 went down this frame
  bool upNow;    // pointer 0 went up this frame
  bool operator==(const FrameState&) const = default;
};

TEST(InputState, TouchCountAndPrimaryButtonOverPressMoveRelease) {
  ScriptedWorld rig;
  rig.script->Press(2, {10, 20})
      .MoveTo(3, {30, 40})
      .Press(3, {200, 300}, 1)
      .Release(4, {30, 40})
      .Release(6, {200, 300}, 1)
      .Press(8, {5, 5})  // a tap shorter than a frame
      .Release(8, {5, 5});
  std::vector<FrameState> seen;
  std::vector<glm::vec2> positions;
  rig.world.AddSystem(std::make_unique<FrameProbe>([&](engine::World&) {
    seen.push_back({rig.input->TouchCount(), rig.input->PrimaryButtonHeld(), rig.input->WentDown(0),
                    rig.input->WentUp(0)});
    positions.push_back(rig.input->PointerPosition(0).value_or(glm::vec2(-1)));
  }));

  rig.world.Run(9, kDelta);

  const std::vector<FrameState> expected{
      {0, false, false, false},  // 1
      {1, true, true, false},    // 2 pressed
      {2, true, false, false},   // 3 moved; second finger down
      {2, true, false, true},    // 4 released: still counted in the frame it lifts
      {1, false, false, false},  // 5 only the second finger: not the primary button
      {1, false, false, false},  // 6 second finger lifts
      {0, false, false, false},  // 7
      {1, true, true, true},     // 8 tap
      {0, false, false, false},  // 9
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(positions[1], glm::vec2(10, 20));
  EXPECT_EQ(positions[2], glm::vec2(30, 40));
  EXPECT_EQ(positions[4], glm::vec2(-1));
}

// Logs what it is given and accepts presses left of `acceptBelowX`.
class LoggingHandler : public engine::PointerHandler {
 public:
  LoggingHandler(std::string name, float acceptBelowX, std::vector<std::string>& log)
      : _name(std::move(name)), _acceptBelowX(acceptBelowX), _log(log) {}

  bool OnPointerDown(const PointerEvent& event) override {
    const bool accept = event.position.x < _acceptBelowX;
    Log(accept ? "down+" : "down-", event);
    return accept;
  }
  void OnPointerMove(const PointerEvent& event) override { Log("move", event); }
  void OnPointerUp(const PointerEvent& event) override {
    Log(event.kind == PointerEvent::Kind::Cancel ? "cancel" : "up", event);
  }

 private:
  void Log(const char* what, const PointerEvent& event) {
    _log.push_back(_name + " " + what + " " + std::to_string(event.pointerId));
  }
  std::string _name;
  float _acceptBelowX;
  std::vector<std::string>& _log;
};

TEST(InputRouting, TheFirstHandlerToAcceptCapturesThePointerAndDecliningPassesItOn) {
  ScriptedWorld rig;
  std::vector<std::string> log;
  LoggingHandler ui("ui", 100, log);
  LoggingHandler lower("lower", 1.0e9f, log);
  // Added lowest first: priority, not order of adding, decides who is asked first.
  rig.input->AddHandler(lower, 50);
  rig.input->AddHandler(ui, engine::InputSystem::kUiPriority);
  PanLog pan;
  rig.AddPan(pan);

  // Taken by the UI; moving out of its area does not hand the pointer over.
  rig.script->Press(2, {50, 50}).MoveTo(3, {500, 50}).Release(4, {500, 50});
  // Declined by the UI, so the lower handler gets it, even when it moves into the UI's area.
  rig.script->Press(5, {150, 50}, 1).MoveTo(6, {20, 50}, 1).Release(7, {20, 50}, 1);
  // The captor goes away mid-press: its moves and release go nowhere, not to the next handler.
  rig.script->Press(8, {10, 10}, 2).MoveTo(9, {12, 10}, 2).Release(10, {12, 10}, 2);
  rig.world.Run(8, kDelta);
  rig.input->RemoveHandler(ui);
  rig.world.Run(2, kDelta);

  const std::vector<std::string> expected{
      "ui down+ 0", "ui move 0",     "ui up 0",                     //
      "ui down- 1", "lower down+ 1", "lower move 1", "lower up 1",  //
      "ui down+ 2",
  };
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(pan.lines.empty()) << "the gesture host only gets presses every handler above it declined";
}

TEST(InputWindowEvents, ResizeQuitAndBackgroundReachTheWorld) {
  ScriptedWorld rig;
  rig.script->Resize(2, {600, 1300}).Pause(3).Resume(5).Quit(7);
  std::vector<bool> paused;
  std::vector<glm::ivec2> sizes;
  rig.world.AddSystem(std::make_unique<FrameProbe>([&](engine::World& world) {
    paused.push_back(world.IsPaused());
    sizes.push_back(world.ScreenSize());
  }));

  rig.world.Run(20, kDelta);

  EXPECT_EQ(sizes[0], glm::ivec2(1248, 2688));
  EXPECT_EQ(sizes[1], glm::ivec2(600, 1300));
  EXPECT_EQ(paused, (std::vector<bool>{false, false, true, true, false, false, false}));
  EXPECT_TRUE(rig.world.QuitRequested());
  EXPECT_EQ(rig.world.GetTime().FrameCount(), 7) << "the run stops in the frame the quit arrived";
}

TEST(InputWindowEvents, GoingToTheBackgroundEndsHeldPresses) {
  ScriptedWorld rig;
  std::vector<std::string> log;
  LoggingHandler ui("ui", 100, log);
  rig.input->AddHandler(ui, engine::InputSystem::kUiPriority);
  PanLog pan;
  rig.AddPan(pan);
  rig.script->Press(2, {50, 50}).Press(2, {300, 50}, 1).MoveTo(3, {300, 80}, 1).Pause(4);
  // After coming back, the lift of the old press is ignored and a new press works as usual.
  rig.script->Resume(6).Release(6, {300, 80}, 1).Press(7, {300, 80}, 1);

  rig.world.Run(7, kDelta);

  EXPECT_EQ(log, (std::vector<std::string>{"ui down+ 0", "ui down- 1", "ui cancel 0", "ui down- 1"}));
  EXPECT_EQ(pan.lines, (std::vector<std::string>{"2 Began 0 0 0 0", "3 Executing 0 30 0 30",
                                                 "4 Ended 0 0 0 30", "7 Began 0 0 0 0"}));
  EXPECT_EQ(rig.input->TouchCount(), 1);
}

}  // namespace
