/*
 * Checks that input written to a file plays back as the same run, and that damaged files are
 * handled line by line. RunSession steps a world fed by a script or by a file, and Describe turns
 * each frame into text, so two runs can be compared as lists of strings. The remaining tests write
 * small recordings by hand, an encoded header followed by one JSON event per line, and open them
 * through ReplayInputSource or CreateInputSystem. Failures show up as a null result or a truncated
 * source, together with a log line that LogCapture picks up.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/InputEventCodec.h"
#include "platform/input/InputSession.h"
#include "platform/input/ReplayInputSource.h"
#include "tests/input/InputTestRig.h"

using input_test::FrameProbe;
using input_test::kDelta;
using input_test::PanLog;

namespace {

namespace fs = std::filesystem;

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  // Must be built inside a running test, since current_test_info() is null outside one. The
  // process id keeps test processes running side by side out of each other's folders.
  TempFolder() {
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Parameterised tests have slashes in their names, which would nest folders:
    // "Lines/MalformedReplay" becomes "Lines_MalformedReplay".
    std::replace(name.begin(), name.end(), '/', '_');
    _path = fs::temp_directory_path() / ("cladeworks-input-" + std::to_string(::getpid())) / name;
    fs::create_directories(_path);
  }
  ~TempFolder() {
    std::error_code ignored;
    // Removes the folder named after the process too, so only one TempFolder may be alive at a
    // time in a process. The error_code overload keeps a failed removal from throwing out of the
    // destructor.
    fs::remove_all(_path.parent_path(), ignored);
  }
  // Only builds the path and creates nothing, which the tests of missing folders rely on.
  fs::path File(const std::string& name) const { return _path / (name + ".jsonl"); }

 private:
  fs::path _path;
};

void WriteFile(const fs::path& file, const std::string& text) {
  // The temporary stream is closed at the end of this statement, so the text can be read back as
  // soon as WriteFile returns.
  std::ofstream(file, std::ios::binary) << text;
}

// Everything a frame's input left behind, as one line.
std::string Describe(engine::World& world, engine::InputSystem& input) {
  std::ostringstream line;
  line << world.GetTime().FrameCount() << ": touches " << input.TouchCount() << " primary "
       << input.PrimaryButtonHeld() << " paused " << world.IsPaused() << " screen " << world.ScreenSize().x
       << "x" << world.ScreenSize().y << " text '" << input.GetKeyboard().Text() << "' events";
  // Events are encoded with frame 0 because the real frame number already starts the line.
  for (const engine::InputEvent& event : input.FrameEvents())
    line << " " << engine::InputEventCodec::EncodeEvent({0, event});
  for (const engine::PointerState& pointer : input.Pointers())
    line << " [" << pointer.id << " " << pointer.position.x << "," << pointer.position.y << " "
         << pointer.held << pointer.wentDown << pointer.wentUp << "]";
  return line.str();
}

struct Session {
  // One Describe line per frame run, left empty when no input system could be built.
  std::vector<std::string> frames;
  PanLog pan;
};

// Runs 20 frames of a world whose input system `CreateInputSystem` builds from `options`.
Session RunSession(std::unique_ptr<engine::InputSource> live, const engine::InputSessionOptions& options) {
  Session session;
  engine::World world;
  auto system = engine::CreateInputSystem(std::move(live), options);
  if (!system) return session;
  engine::InputSystem& input = world.AddSystem(std::move(system));
  auto pan = std::make_shared<engine::PanRecognizer>();
  session.pan.Attach(world, *pan);
  input.Gestures().Add(pan);
  input.GetKeyboard().Open("");
  world.AddSystem(
      std::make_unique<FrameProbe>([&](engine::World& w) { session.frames.push_back(Describe(w, input)); }));
  world.Run(20, kDelta);
  return session;
}

const engine::InputConditions kConditions{{540, 1170}, 7, kDelta};

TEST(InputRecording, ReplayReproducesTheRecordedRunFrameByFrame) {
  const TempFolder temp;
  const fs::path file = temp.File("round-trip");
  auto script = std::make_unique<engine::ScriptedInputSource>();
  // Fractional positions check that floats survive the text form exactly.
  script->Drag(2, {100.3f, 200.7f}, {140.1f, 333.3f}, 3);
  script->Press(3, {400.25f, 90.5f}, 1).MoveTo(4, {401, 91}, 1).Release(5, {401, 91}, 1);
  // The backspace takes off the whole é, two bytes in UTF-8, and leaves "Rex " for the quoted text
  // of the same frame to follow. Were the order within frame 8 lost, it would delete the newline
  // instead. The quotes and the newline also need escaping, as each event has to stay on one line
  // of the file.
  script->Type(7, "Rex é")
      .PressKey(8, engine::InputKey::Backspace)
      .Type(8, "\"x\"\n")
      .PressKey(9, engine::InputKey::Return);
  // The quit at frame 30 lies beyond the 20 frames of RunSession, so it does not cut the run
  // short.
  script->Resize(10, {600, 1300}).Press(11, {1, 2}).Pause(12).Resume(14).Quit(30);

  const Session recorded = RunSession(std::move(script), {.recordFile = file, .conditions = kConditions});
  // Two sessions that failed to start would both have empty lists and compare equal, so the length
  // is checked first.
  ASSERT_EQ(recorded.frames.size(), 20u);
  // Without a live source, the file is the only place the events can come from.
  const Session replayed = RunSession(nullptr, {.replayFile = file, .conditions = kConditions});

  EXPECT_EQ(replayed.frames, recorded.frames);
  EXPECT_EQ(replayed.pan.lines, recorded.pan.lines);
  // Began, 3 Executing and Ended for the drag; Began and (from the pause) Ended for the last press.
  EXPECT_EQ(recorded.pan.lines.size(), 7u);
  // Equal frames alone would also pass if both runs had lost the text, so the recorded run is
  // checked for it.
  EXPECT_NE(recorded.frames[8].find("'Rex \"x\"\n'"), std::string::npos) << recorded.frames[8];
  EXPECT_NE(recorded.frames[15].find("paused 0"), std::string::npos);
}

TEST(InputRecording, WhileReplayingOnlyTheLiveSourcesQuitGetsThrough) {
  const TempFolder temp;
  const fs::path file = temp.File("live");
  WriteFile(file, engine::InputEventCodec::EncodeHeader(kConditions) + "\n" +
                      R"({"frame":2,"type":"down","pointer":0,"x":10,"y":20})"
                      "\n");
  auto live = std::make_unique<engine::ScriptedInputSource>();
  // Each live event differs from the file's: the press uses pointer 1, where the file presses
  // pointer 0 at frame 2.
  live->Press(3, {50, 50}, 1).Resize(3, {10, 10}).Quit(4);
  engine::World world;
  auto& input = world.AddSystem(engine::CreateInputSystem(std::move(live), {.replayFile = file}));

  world.Run(10, kDelta);

  // Ten frames were asked for, and the live quit ended the run in the fourth.
  EXPECT_EQ(world.GetTime().FrameCount(), 4);
  EXPECT_TRUE(input.IsHeld(0));
  EXPECT_FALSE(input.IsHeld(1));
  EXPECT_EQ(world.ScreenSize(), engine::WorldOptions{}.screenSize);
}

TEST(InputRecording, ReplayWarnsAboutDifferentConditions) {
  const TempFolder temp;
  const fs::path file = temp.File("conditions");
  // A header with no events after it is still a recording that opens.
  WriteFile(file, engine::InputEventCodec::EncodeHeader(kConditions) + "\n");
  engine::LogCapture capture;
  auto replay = engine::ReplayInputSource::Open(file);
  ASSERT_TRUE(replay);
  EXPECT_EQ(replay->Conditions(), kConditions);

  EXPECT_TRUE(replay->CheckConditions(kConditions));
  // Only the seed differs, 8 instead of 7, so the mismatch can come from nothing else.
  EXPECT_FALSE(replay->CheckConditions({{540, 1170}, 8, kDelta}));
  EXPECT_TRUE(capture.Contains("recorded with seed 7, running with 8"));
}

// One bad line and the complaint expected for it. The name becomes part of the test's name, so it
// must be unique and made of letters, digits or underscores.
struct MalformedCase {
  const char* name;
  // Put after the header and two good events, which makes it the fourth line of the file.
  std::string line4;
  const char* message;
};

// The case's name, not its bytes (which hold heap pointers), in test listings and failures.
void PrintTo(const MalformedCase& c, std::ostream* out) {
  *out << c.name;
}

class MalformedReplay : public testing::TestWithParam<MalformedCase> {};

TEST_P(MalformedReplay, LogsTheLineNumberAndStopsBeforeIt) {
  const MalformedCase& c = GetParam();
  const TempFolder temp;
  const fs::path file = temp.File("malformed");
  WriteFile(file, engine::InputEventCodec::EncodeHeader(kConditions) + "\n" +
                      R"({"frame":2,"type":"down","pointer":0,"x":10,"y":20})"
                      "\n"
                      R"({"frame":3,"type":"move","pointer":0,"x":10,"y":30})"
                      "\n" +
                      c.line4 + "\n" +
                      R"({"frame":5,"type":"up","pointer":0,"x":10,"y":30})"
                      "\n");
  engine::LogCapture capture;

  auto source = engine::ReplayInputSource::Open(file);
  // A bad line after a good header shortens the recording but does not refuse it, unlike a bad
  // header.
  ASSERT_TRUE(source);
  EXPECT_TRUE(capture.Contains("line 4: " + std::string(c.message))) << capture.Lines().back().message;
  EXPECT_TRUE(source->WasTruncated());
  engine::World world;
  auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
  // Eight frames go past frame 5, where the release would have played had it been read.
  world.Run(8, kDelta);
  EXPECT_TRUE(input.IsHeld(0)) << "the release after the bad line never plays";
  EXPECT_EQ(input.PointerPosition(0), glm::vec2(10, 30));
}

// The two large numbers fail at different checks. 1e39 is above the largest float, about 3.4e38,
// and is refused as a number, while 1e30 fits a float and is refused as a value of "x". The byte
// 0xff never occurs in UTF-8, and that case needs an ordinary literal because a raw one would not
// turn the escape into the byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, MalformedReplay,
    testing::Values(
        MalformedCase{"NotJson", "{\"frame\":4,", "malformed JSON"},
        MalformedCase{"NotAnObject", "[4]", "not a JSON object"},
        MalformedCase{"BeyondFloat", R"({"frame":4,"type":"move","pointer":0,"x":1e39,"y":1})",
                      "out-of-range number 1e39"},
        MalformedCase{"InvalidUtf8", "{\"frame\":4,\"type\":\"text\",\"text\":\"\xff\"}",
                      "invalid UTF-8 at column"},
        MalformedCase{"HugeCoordinate", R"({"frame":4,"type":"move","pointer":0,"x":1e30,"y":1})",
                      "\"x\" value 1e+30 is out of range"},
        MalformedCase{"UnknownType", R"({"frame":4,"type":"wiggle"})", "unknown event type \"wiggle\""},
        MalformedCase{"BadField", R"({"frame":4,"type":"move","pointer":0,"x":"ten","y":1})",
                      "\"x\" is missing or not a number"},
        MalformedCase{"FrameGoesBack", R"({"frame":1,"type":"quit"})", "frame 1 comes after frame 3"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

TEST(InputRecording, UnusableFilesAreRefusedWithALogLine) {
  const TempFolder temp;
  const fs::path badHeader = temp.File("bad-header");
  WriteFile(badHeader, R"({"format":"cladeworks-input","version":99})"
                       "\n");
  engine::LogCapture capture;

  EXPECT_FALSE(engine::ReplayInputSource::Open(badHeader));
  EXPECT_TRUE(capture.Contains("line 1: bad header: version 99 is not supported"));
  // A screen beyond int range was once shown as 1215752191x1 instead of being refused.
  const fs::path hugeScreen = temp.File("huge-screen");
  // Cut to 32 bits, 99999999999 loses 23 times 2^32 and leaves 1215752191, a plausible positive
  // width, so a check for negative sizes would not notice it.
  WriteFile(
      hugeScreen,
      R"({"format":"cladeworks-input","version":1,"screen":[99999999999,1],"seed":1,"fixedDelta":0.016})"
      "\n");
  EXPECT_FALSE(engine::ReplayInputSource::Open(hugeScreen));
  EXPECT_TRUE(capture.Contains("line 1: bad header: \"screen\" value 99999999999 is out of range"));
  // No folder "missing.jsonl" was made, so the file inside it cannot be opened, and the caller
  // gets null instead of a system without its replay.
  EXPECT_FALSE(engine::CreateInputSystem(nullptr, {.replayFile = temp.File("missing") / "nothing"}));
  EXPECT_TRUE(capture.Contains("input replay: cannot open"));
  EXPECT_FALSE(engine::CreateInputSystem(nullptr, {.recordFile = temp.File("no-folder") / "x.jsonl"}));
  EXPECT_TRUE(capture.Contains("input recording: cannot create"));
}

}  // namespace
