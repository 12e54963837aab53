/*
 * Hands argument lists to ParseCommandLine and checks its two outcomes: filled options when the
 * arguments are good, or no options and an error text that gives the reason.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

using cladeworks::ParseCommandLine;

TEST(CommandLine, ParsesEveryOption) {
  const auto parsed =
      ParseCommandLine({"--headless", "--frames", "600", "--seed", "42", "--data-dir", "/tmp/p", "--delta",
                        "0.02", "--screenshot-at", "30:shot.png", "--record", "in.jsonl"});
  // The assert ends the test before an empty result is dereferenced, and prints the parser's own
  // error.
  ASSERT_TRUE(parsed.options) << parsed.error;
  const auto& o = *parsed.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.frames, 600);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "/tmp/p");
  EXPECT_FLOAT_EQ(*o.delta, 0.02f);
  // The value 30:shot.png becomes one entry, split at the colon into frame 30 and file shot.png.
  ASSERT_EQ(o.screenshots.size(), 1u);
  EXPECT_EQ(o.screenshots[0].frame, 30);
  EXPECT_EQ(o.screenshots[0].file, "shot.png");
  EXPECT_EQ(o.recordFile, "in.jsonl");
}

TEST(CommandLine, RejectsWrongArgumentsWithAReason) {
  // A number must fill its whole argument and be in range: 1x fails on its trailing letter, and a
  // delta or screenshot frame of 0 is refused.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--frames"}, "--frames needs a value"},
      {{"--frames", "ten"}, "bad value for --frames"},
      {{"--frames", "-3"}, "bad value for --frames"},
      {{"--seed", "1x"}, "bad value for --seed"},
      {{"--delta", "0"}, "bad value for --delta"},
      {{"--screenshot-at", "frame.png"}, "bad value for --screenshot-at"},
      {{"--screenshot-at", "0:a.png"}, "bad value for --screenshot-at"},
      {{"--record", "a", "--replay", "a"}, "same file"},
  };
  for (const auto& [arguments, reason] : cases) {
    const auto parsed = ParseCommandLine(arguments);
    EXPECT_FALSE(parsed.options) << arguments.front();
    EXPECT_NE(parsed.error.find(reason), std::string::npos) << parsed.error;
  }
}
