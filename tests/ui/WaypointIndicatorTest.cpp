/*
 * Places stations around a camera and checks where their indicators put the icons on a 540 by 1170
 * screen. A test moves a station, steps the world one frame so that the indicator updates, then
 * reads the on-screen or off-screen icon's anchored position. The fixture also counts the
 * on-screen icons announced, which shows when switching an indicator off and on builds a new one.
 * The last test links several indicators through stackAfter and compares their places pairwise.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WaypointIndicator.h"

using engine::GameObject;

namespace {

struct IndicatorScene : ::testing::Test {
  // Declared first because the objects below are created from it during member initialisation.
  engine::World world{{.screenSize = {540, 1170}}};
  GameObject& cameraObject = world.CreateGameObject("Camera");
  GameObject& station = world.CreateGameObject("Sniper");
  engine::WaypointIndicator* indicator = nullptr;
  int created = 0;

  IndicatorScene() {
    world.AddSystem(std::make_unique<engine::UiSystem>());
    cameraObject.SetTag("MainCamera");
    cameraObject.AddComponent<engine::Camera>();
    engine::RectTransform& hud = engine::RectTransform::CreateObject(world, "Hud");
    hud.GetGameObject().AddComponent<engine::Canvas>();
    indicator = &station.AddComponent<engine::WaypointIndicator>();
    indicator->onScreenIconCreated.Subscribe([this](GameObject&) { ++created; });
    // The listener can be added only once the component exists, so the indicator is switched off
    // and on afterwards to make an icon that the counter sees. Without this the counts in the
    // tests would not start from a known 1.
    indicator->SetEnabled(false);
    indicator->SetEnabled(true);
  }
  glm::vec2 IconPosition(GameObject* icon) {
    return icon->GetComponent<engine::RectTransform>()->AnchoredPosition();
  }
};

}  // namespace

TEST_F(IndicatorScene, OnScreenIconFollowsTheStationInView) {
  station.GetTransform().SetPosition({0.0f, -2.5f, 10.0f});  // the marked point is straight ahead
  world.Step(1.0f / 60.0f);
  ASSERT_NE(indicator->OnScreenIcon(), nullptr);
  EXPECT_TRUE(indicator->IsOnScreen());
  EXPECT_TRUE(indicator->OnScreenIcon()->ActiveSelf());
  EXPECT_FALSE(indicator->OffScreenIcon()->ActiveSelf());
  const glm::vec2 centre = IconPosition(indicator->OnScreenIcon());
  // A point dead ahead lands in the middle of the screen: 540 / 2 = 270 and 1170 / 2 = 585.
  EXPECT_NEAR(centre.x, 270.0f, 0.5f);
  EXPECT_NEAR(centre.y, 585.0f, 0.5f);
}

TEST_F(IndicatorScene, OffScreenIconClingsToTheEdgeTowardsTheStationEvenBehindTheCamera) {
  struct Case {
    const char* where;
    glm::vec3 position;
    bool (*atEdge)(glm::vec2 p);
  };
  // The first mark is level with the camera, so its badge must sit near mid-height, within 120 of
  // the right edge. For the second, dividing x by the negative depth would give -5 / -10 = 0.5 and
  // mirror it to the right, so the left edge shows that points behind the camera are handled.
  const std::vector<Case> cases = {
      {"far right",
       {100.0f, -2.5f, 10.0f},
       [](glm::vec2 p) { return p.x > 420.0f && std::abs(p.y - 585.0f) < 60.0f; }},
      {"behind, to the left", {-5.0f, -2.5f, -10.0f}, [](glm::vec2 p) { return p.x < 120.0f; }},
  };
  for (const Case& c : cases) {
    station.GetTransform().SetPosition(c.position);
    world.Step(1.0f / 60.0f);
    EXPECT_FALSE(indicator->IsOnScreen()) << c.where;
    ASSERT_TRUE(indicator->OffScreenIcon()->ActiveSelf()) << c.where;
    EXPECT_FALSE(indicator->OnScreenIcon()->ActiveSelf()) << c.where;
    EXPECT_TRUE(c.atEdge(IconPosition(indicator->OffScreenIcon()))) << c.where;
  }
  indicator->SetOffScreenSize(0.75f);
  // The new size is read from the icon's scale after another frame has run.
  world.Step(1.0f / 60.0f);
  EXPECT_FLOAT_EQ(indicator->OffScreenIcon()->GetTransform().LocalScale().x, 0.75f);
}

TEST_F(IndicatorScene, SwitchingTheDisplayOffAndOnMakesANewOnScreenIconAndSaysSo) {
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(created, 1);
  // A Ref turns false once its object is destroyed, so the old icon can still be tested after the
  // step that removes it.
  engine::Ref<GameObject> first = indicator->OnScreenIcon();
  indicator->SetEnabled(false);
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(first) << "the icon goes with the display";
  indicator->SetEnabled(true);
  world.Step(1.0f / 60.0f);
  EXPECT_EQ(created, 2);
  station.SetActive(false);
  station.SetActive(true);
  // No step runs between the reactivation and this check, so the icon has to be made and announced
  // during SetActive itself.
  EXPECT_EQ(created, 3) << "deactivating the station's object hides it too";
}

TEST_F(IndicatorScene, IndicatorsOfNeighbouringStationsStackInsteadOfCoveringEachOther) {
  GameObject& dna = world.CreateGameObject("Dna");
  GameObject& zoo = world.CreateGameObject("Zoo");
  auto& second = dna.AddComponent<engine::WaypointIndicator>();
  auto& third = zoo.AddComponent<engine::WaypointIndicator>();
  // Each indicator lists those it must give way to, so the first keeps its place, the second
  // avoids it and the third avoids both.
  second.stackAfter = {indicator};
  third.stackAfter = {indicator, &second};
  const auto overlap = [](glm::vec2 a, glm::vec2 b, glm::vec2 size) {
    // Two boxes of equal size overlap only when their centres are closer than that size on both
    // axes; boxes that just touch do not count.
    return std::abs(a.x - b.x) < size.x && std::abs(a.y - b.y) < size.y;
  };
  // Three stations a hand apart, seen from far away: on screen, then out of view to the right.
  for (const float x : {0.0f, 100.0f}) {
    SCOPED_TRACE(x);
    station.GetTransform().SetPosition({x, -2.5f, 30.0f});
    dna.GetTransform().SetPosition({x + 0.3f, -2.5f, 30.0f});
    zoo.GetTransform().SetPosition({x - 0.2f, -2.5f, 30.0f});
    world.Step(1.0f / 60.0f);
    const bool onScreen = x == 0.0f;
    std::vector<glm::vec2> placed;
    for (engine::WaypointIndicator* each : {indicator, &second, &third}) {
      ASSERT_EQ(each->IsOnScreen(), onScreen);
      placed.push_back(IconPosition(onScreen ? each->OnScreenIcon() : each->OffScreenIcon()));
    }
    // The badges are drawn scaled, so their base size is multiplied by the current scale to get
    // the space they really take.
    const glm::vec2 size =
        onScreen ? indicator->onScreenIconSize : indicator->offScreenIconSize * indicator->OffScreenSize();
    EXPECT_FALSE(overlap(placed[0], placed[1], size));
    EXPECT_FALSE(overlap(placed[0], placed[2], size));
    EXPECT_FALSE(overlap(placed[1], placed[2], size));
    if (onScreen) {
      EXPECT_NEAR(placed[0].x, 270.0f, 0.5f) << "the first keeps its place over its station";
    } else {
      for (const glm::vec2& badge : placed) EXPECT_GT(badge.x, 420.0f) << "all three on the right edge";
      // The symbol inside the turned badge reads upright.
      const engine::Transform& badge = indicator->OffScreenIcon()->GetTransform();
      EXPECT_GT(std::abs(badge.LocalEulerAngles().z), 45.0f) << "the pointer turns to the right";
      const glm::quat symbol = badge.GetChild(0)->Rotation();
      // The symbol must undo its parent's turn. A quaternion and its negative are the same
      // rotation, hence the absolute value; 0.9999 allows a tilt of about 1.6 degrees.
      EXPECT_GT(std::abs(glm::dot(symbol, glm::quat(1.0f, 0.0f, 0.0f, 0.0f))), 0.9999f);
    }
  }
}
