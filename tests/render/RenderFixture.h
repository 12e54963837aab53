#pragma once

#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <cstdlib>
#include <memory>
#include <string>

namespace engine::test {

// One window and renderer shared by a suite: creating a GL context costs far more than a test.
// Rendering runs on SDL's offscreen driver (EGL on Mesa), so no display is needed.
template <int Width, int Height>
class GlSuite : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    window() = Window::Create({.title = "test_render", .size = {Width, Height}, .vsync = false});
    if (window()) renderer() = Renderer::Create(*window());
  }
  static void TearDownTestSuite() {
    renderer().reset();
    window().reset();
  }
  void SetUp() override {
    if (renderer()) return;
    // CI sets this so that a broken GL stack fails instead of quietly skipping.
    if (std::getenv("CLADEWORKS_REQUIRE_GL") != nullptr) FAIL() << "no GL window/renderer could be created";
    GTEST_SKIP() << "no offscreen GL available (SDL offscreen driver / EGL); see the log above";
  }

  static std::unique_ptr<Window>& window() {
    static std::unique_ptr<Window> instance;
    return instance;
  }
  static std::unique_ptr<Renderer>& renderer() {
    static std::unique_ptr<Renderer> instance;
    return instance;
  }

  // Camera at the origin looking along +Z, as the game's default.
  static void DefaultCamera(Renderer& r) { r.SetCamera(glm::mat4(1.0f), 60.0f, 0.3f, 100.0f); }
};

inline glm::mat4 At(glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f)) {
  return glm::scale(glm::translate(glm::mat4(1.0f), position), scale);
}

// Channel-wise comparison with a tolerance, so other Mesa versions' rounding does not fail the tests.
inline ::testing::AssertionResult ColourNear(glm::u8vec4 actual, glm::u8vec4 expected, int tolerance = 6) {
  for (int c = 0; c < 4; ++c) {
    if (std::abs(int(actual[c]) - int(expected[c])) > tolerance) {
      return ::testing::AssertionFailure()
             << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b) << ","
             << int(actual.a) << "), want (" << int(expected.r) << "," << int(expected.g) << ","
             << int(expected.b) << "," << int(expected.a) << ") ±" << tolerance;
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace engine::test
