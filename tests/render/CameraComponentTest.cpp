/*
 * Checks the camera component against hand-computed projections in a 200 × 300 world. The fixture
 * sets the screen size before a test adds cameras, because pixel results depend on it. The tests
 * cover the mappings between world, viewport and screen in both directions, changes to the field
 * of view and screen size, the tweened zoom, and which camera counts as the main one.
 */
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace engine {
namespace {

constexpr float kTolerance = 1e-3f;

void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = kTolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class CameraComponentTest : public ::testing::Test {
 protected:
  // Puts the screen centre at (100, 150) and the aspect at 2:3, which the expected values below
  // rely on.
  CameraComponentTest() { world.SetScreenSize({200, 300}); }

  Camera& AddCamera(glm::vec3 position, glm::vec3 euler, glm::vec3 scale = glm::vec3(1.0f)) {
    GameObject& object = world.CreateGameObject("Camera");
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    object.GetTransform().SetLocalScale(scale);
    return object.AddComponent<Camera>();
  }

  World world;
};

TEST_F(CameraComponentTest, PointsAheadLandInTheCentreAndCentreRaysRunAlongForward) {
  struct Case {
    const char* name;
    glm::vec3 position, euler, scale;
  };
  const Case cases[] = {
      {"default pose", {0, 0, 0}, {0, 0, 0}, {1, 1, 1}},
      {"moved, turned and pitched", {1, 2, 3}, {-10, 30, 0}, {1, 1, 1}},
      {"the object's scale does not distort the view", {1, 2, 3}, {-10, 30, 0}, {2, 0.5f, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& camera = AddCamera(c.position, c.euler, c.scale);
    const glm::vec3 forward = camera.GetTransform().Forward();
    // The third component is the distance along forward in world units. It stays 7 even in the
    // case that scales the object by 3 along z.
    ExpectNear(camera.WorldToScreenPoint(c.position + 7.0f * forward), {100, 150, 7});
    ExpectNear(camera.WorldToViewportPoint(c.position + 7.0f * forward), {0.5f, 0.5f, 7});

    const Ray centre = camera.ScreenPointToRay({100, 150});
    ExpectNear(centre.origin, c.position);
    ExpectNear(centre.direction, forward);
    ExpectNear(camera.ViewportPointToRay({0.5f, 0.5f}).direction, forward);

    // Off-centre points go out and come back through the inverse mappings.
    const glm::vec3 offAxis = c.position + 6.0f * forward + camera.GetTransform().Right() * 1.5f;
    // The depth, 6 here, travels in z. Without it the inverse mappings could recover only a ray
    // and not the point.
    const glm::vec3 viewport = camera.WorldToViewportPoint(offAxis);
    ExpectNear(camera.ViewportToWorldPoint(viewport), offAxis);
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(offAxis)), offAxis);
    ExpectNear(camera.ScreenToViewportPoint(camera.WorldToScreenPoint(offAxis)), viewport);
    world.DestroyImmediate(camera.GetGameObject());
  }
}

TEST_F(CameraComponentTest, FieldOfViewAndScreenSizeShapeTheProjection) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec3 point{1, 1, 5};
  // Aspect 2:3. At 60 degrees tan(30°) = 0.5774: x = 100 + 100 × 0.2 / (0.5774 × 2/3).
  ExpectNear(camera.WorldToScreenPoint(point), {151.96f, 150 + 150 * 0.2f / 0.57735f, 5}, 0.02f);
  const glm::mat4 narrow = camera.View().Projection();

  // Writing the public field is enough; the next mapping uses it. With tan = 1, x = 100 + 100 ×
  // 0.2 / (2/3) = 130 and y = 150 + 150 × 0.2 = 180.
  camera.fieldOfView = 90.0f;  // tan(45°) = 1
  ExpectNear(camera.WorldToScreenPoint(point), {130, 180, 5}, 0.02f);
  EXPECT_NE(camera.View().Projection(), narrow);
  EXPECT_FLOAT_EQ(camera.View().VerticalFov(), 90.0f);

  // The field of view is vertical and the height stays 300, so y remains 180 while the wider
  // aspect moves x to 200 + 200 × 0.2 / (4/3) = 230.
  world.SetScreenSize({400, 300});
  EXPECT_EQ(camera.PixelWidth(), 400);
  EXPECT_EQ(camera.PixelHeight(), 300);
  EXPECT_FLOAT_EQ(camera.Aspect(), 4.0f / 3.0f);
  ExpectNear(camera.WorldToScreenPoint(point), {200 + 200 * 0.2f / (4.0f / 3.0f), 180, 5}, 0.02f);
  ExpectNear(camera.ScreenToViewportPoint({100, 75, 2}), {0.25f, 0.25f, 2});
  ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.25f, 2}), {100, 75, 2});
}

TEST_F(CameraComponentTest, FieldOfViewTweensLikeTheScopeZoom) {
  Camera& camera = AddCamera({0, 0, 0}, {0, 0, 0});
  camera.fieldOfView = 90.0f;
  camera.TweenFieldOfView(60.0f, 1.0f);
  // Half of the one-second tween, so the value must lie strictly between both ends.
  world.Run(30, 1.0f / 60.0f);
  EXPECT_LT(camera.fieldOfView, 90.0f);
  EXPECT_GT(camera.fieldOfView, 60.0f);
  // Makes 61 frames in total, one more than a second needs, so rounding in the summed frame times
  // cannot leave the tween short of its end.
  world.Run(31, 1.0f / 60.0f);
  EXPECT_FLOAT_EQ(camera.fieldOfView, 60.0f);
}

TEST_F(CameraComponentTest, MainIsTheFirstActiveMainCameraElseTheFirstActiveCamera) {
  Camera& plain = AddCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_EQ(Camera::Main(world), &plain);
  Camera& tagged = AddCamera({0, 0, 0}, {0, 0, 0});
  tagged.GetGameObject().SetTag("MainCamera");
  EXPECT_EQ(Camera::Main(world), &tagged) << "the tag wins over creation order";

  tagged.SetEnabled(false);
  EXPECT_EQ(Camera::Main(world), &plain);
  // Enabled again first, so that the next check depends on the inactive object alone.
  tagged.SetEnabled(true);
  tagged.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), &plain);
  plain.GetGameObject().SetActive(false);
  EXPECT_EQ(Camera::Main(world), nullptr);
}

}  // namespace
}  // namespace engine
