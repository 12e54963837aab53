#include "platform/core/Log.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

// The game must survive a machine where no window can be made (it then runs without a renderer).
TEST(WindowTest, UnavailableVideoDriverIsAnErrorResultNotACrash) {
  LogCapture capture;
  const auto window = Window::Create({.videoDriver = "no-such-driver"});
  EXPECT_EQ(window, nullptr);
  EXPECT_TRUE(capture.Contains("Window: SDL video init failed (driver 'no-such-driver')"));
}

}  // namespace
}  // namespace engine
