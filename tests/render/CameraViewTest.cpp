/*
 * Checks the projection mathematics of the camera view directly, without a world or components.
 * Poses are built as matrices, known points are projected to pixels and depth, and rays through
 * pixels are projected back to the pixel they came from.
 */
#include "platform/render/CameraView.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace engine {
namespace {

constexpr glm::vec2 kViewport{200.0f, 300.0f};

// Each glm call multiplies on the right, so a point is pitched first, then turned, then moved.
// Positive yaw turns +Z towards +X, and positive pitch turns +Z down.
glm::mat4 Pose(glm::vec3 position, float yawDegrees, float pitchDegrees = 0.0f) {
  glm::mat4 m = glm::translate(glm::mat4(1.0f), position);
  m = glm::rotate(m, glm::radians(yawDegrees), glm::vec3(0, 1, 0));
  return glm::rotate(m, glm::radians(pitchDegrees), glm::vec3(1, 0, 0));
}

TEST(CameraViewTest, ProjectsTheLeftHandedFrameOntoTheScreen) {
  struct Case {
    const char* name;
    glm::mat4 camera;
    glm::vec3 world;
    glm::vec3 expected;  // pixels from the bottom-left, and depth
  };
  // The divisors are depth 5 × tan(30°) = 2.8868 for y, and that times the aspect 2/3 = 1.9245 for
  // x. One unit right therefore lands at 100 + 51.96 pixels.
  const std::vector<Case> cases = {
      {"ahead lands in the centre", glm::mat4(1.0f), {0, 0, 5}, {100, 150, 5}},
      {"+X is right of centre", glm::mat4(1.0f), {1, 0, 5}, {100 + 100 / 1.9245f, 150, 5}},
      {"+Y is above centre", glm::mat4(1.0f), {0, 1, 5}, {100, 150 + 150 / 2.8868f, 5}},
      {"a moved camera keeps its target centred", Pose({3, 2, 1}, 0), {3, 2, 11}, {100, 150, 10}},
      {"yaw +90 looks along +X", Pose({0, 0, 0}, 90), {5, 0, 0}, {100, 150, 5}},
      {"yaw +90 has -Z on its right", Pose({0, 0, 0}, 90), {5, 0, -1}, {100 + 100 / 1.9245f, 150, 5}},
      {"pitch +90 looks down", Pose({0, 0, 0}, 0, 90), {0, -5, 0}, {100, 150, 5}},
      {"behind has negative depth", glm::mat4(1.0f), {0, 0, -5}, {100, 150, -5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const glm::vec3 screen = CameraView(c.camera, 60.0f, 0.3f, 100.0f, kViewport).WorldToScreen(c.world);
    EXPECT_NEAR(screen.x, c.expected.x, 0.05f);
    EXPECT_NEAR(screen.y, c.expected.y, 0.05f);
    EXPECT_NEAR(screen.z, c.expected.z, 1e-4f);
  }
}

TEST(CameraViewTest, ScreenPointRaysRunThroughThePixel) {
  const CameraView view(Pose({1, 2, 3}, 30, -10), 60.0f, 0.3f, 100.0f, kViewport);
  const Ray centre = view.ScreenPointToRay({100, 150});
  EXPECT_NEAR(glm::distance(centre.origin, glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(centre.direction, view.Forward()), 0.0f, 1e-5f);

  const Ray corner = view.ScreenPointToRay({20, 250});
  // The distance of 7 does not affect x and y, since points ahead on one ray share a pixel.
  const glm::vec3 screen = view.WorldToScreen(corner.origin + 7.0f * corner.direction);
  EXPECT_NEAR(screen.x, 20.0f, 0.01f);
  EXPECT_NEAR(screen.y, 250.0f, 0.01f);
}

}  // namespace
}  // namespace engine
