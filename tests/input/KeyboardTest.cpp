/*
 * Checks how scripted text and key presses edit an open keyboard and how it closes. One
 * parameterised test serves all cases: it opens the keyboard with the case's starting text and
 * limit, queues the case's input by frame, runs the world and compares the text, the status and
 * whether the keyboard is still active.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/input/InputTestRig.h"

using engine::InputKey;
using engine::KeyboardStatus;
using input_test::kDelta;
using input_test::ScriptedWorld;

namespace {

struct Typed {
  // Counted from the start of the world. The test spends frame 1 before opening and then runs six
  // more, so usable values are 2 to 7.
  std::int64_t frame;
  std::string text;  // empty: press `key`
  InputKey key = InputKey::None;
};

struct KeyboardCase {
  const char* name;
  std::string initial;
  // 0 means no limit.
  int characterLimit;
  std::vector<Typed> input;
  std::string text;
  KeyboardStatus status;
  bool active;
};

// The case's name, not its bytes (which hold heap pointers), in test listings and failures.
void PrintTo(const KeyboardCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyboardTyping : public testing::TestWithParam<KeyboardCase> {};

TEST_P(KeyboardTyping, TextAndKeysFromTheScriptReachTheOpenKeyboard) {
  const KeyboardCase& c = GetParam();
  ScriptedWorld rig;
  engine::Keyboard& keyboard = rig.input->GetKeyboard();
  EXPECT_FALSE(keyboard.IsActive());
  // This text must be dropped and not kept for later, or it would turn up in the result once the
  // keyboard opens.
  rig.script->Type(1, "ignored while closed");
  rig.world.Run(1, kDelta);
  ASSERT_TRUE(keyboard.Open(c.initial, {.characterLimit = c.characterLimit}));
  EXPECT_EQ(keyboard.Status(), KeyboardStatus::Visible);
  for (const Typed& typed : c.input) {
    if (typed.text.empty())
      rig.script->PressKey(typed.frame, typed.key);
    else
      rig.script->Type(typed.frame, typed.text);
  }

  rig.world.Run(6, kDelta);

  EXPECT_EQ(keyboard.Text(), c.text);
  EXPECT_EQ(keyboard.Status(), c.status);
  EXPECT_EQ(keyboard.IsActive(), c.active);
}

// In BackspaceAndLimit, two characters are typed and one removed, which leaves one; of the four
// that follow, three fit under the limit of 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyboardTyping,
    testing::Values(
        // Text typed after Return is not part of the result.
        KeyboardCase{"ReturnIsDone",
                     "Dino",
                     0,
                     {{2, "saur"}, {3, "", InputKey::Return}, {4, "x"}},
                     "Dinosaur",
                     KeyboardStatus::Done,
                     false},
        KeyboardCase{"EscapeIsCanceled",
                     "",
                     0,
                     {{2, "Rex"}, {3, "", InputKey::Escape}},
                     "Rex",
                     KeyboardStatus::Canceled,
                     false},
        KeyboardCase{"StillOpen", "", 0, {{2, "ab"}}, "ab", KeyboardStatus::Visible, true},
        // Backspace removes whole characters, and the limit counts characters, not bytes.
        KeyboardCase{"BackspaceAndLimit",
                     "",
                     4,
                     {{2, "éa"}, {3, "", InputKey::Backspace}, {4, "€€€€"}},
                     "é€€€",
                     KeyboardStatus::Visible,
                     true}),
    [](const testing::TestParamInfo<KeyboardCase>& info) { return info.param.name; });

}  // namespace
