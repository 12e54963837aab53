/*
 * Checks that nested captures both receive a line and that the outer one records on after the
 * inner ends.
 */
#include "platform/core/Log.h"

#include <gtest/gtest.h>

TEST(Log, CaptureSeesLinesWhileAliveAndNests) {
  engine::LogCapture outer;
  {
    engine::LogCapture inner;
    engine::LogInfo("[Toolvane] hello");
    EXPECT_TRUE(inner.Contains("hello"));
  }
  engine::LogWarning("after");
  EXPECT_EQ(outer.Count("hello"), 1);
  EXPECT_EQ(outer.Lines().back().level, engine::LogLevel::Warning);
}
