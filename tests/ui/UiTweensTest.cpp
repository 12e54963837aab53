/*
 * Runs widget tweens in fixed 0.1 s steps and checks the widgets, the draw list and the listeners
 * after a known time. The tweens advance inside world.Run and are held by world.Tweens(), so each
 * expected value follows from the number of steps run before it. The second test covers tweens
 * whose widget is destroyed under them.
 */
#include <gtest/gtest.h>

#include "platform/core/Ease.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiTweens.h"
#include "tests/ui/UiTestScene.h"

using engine::Ease;
using engine::RectTransform;
using engine::UiTweens;
using uitest::UiScene;

TEST_F(UiScene, WidgetTweensReachTheirEndValuesThroughTheDrawList) {
  auto& clock = ImageBox(canvas, "Clock", {0.0f, 0.0f}, {100.0f, 100.0f});
  clock.type = engine::UiImageType::Filled;
  auto& group = clock.GetGameObject().AddComponent<engine::CanvasGroup>();
  // A zone of the syringe bar narrowing from ratio 0.5 to 0.1, both anchors at once.
  RectTransform& bar = Box(canvas, "Bar", {100.0f, 1000.0f}, {1100.0f, 1100.0f});
  RectTransform& zone = RectTransform::CreateObject(world, "Zone", &bar);
  zone.SetAnchors({0.25f, 0.0f}, {0.75f, 1.0f});
  zone.SetSizeDelta(glm::vec2(0.0f));
  auto& label = zone.GetGameObject().AddComponent<engine::Text>();
  label.text = "!";

  // The arguments are the end value and the seconds. Fill and alpha both fall from 1 to 0 in 1 s,
  // so five linear steps of 0.1 s leave 0.5.
  UiTweens::Fill(clock, 0.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(group, 0.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::AnchorMin(zone, {0.45f, 0.0f}, 0.5f);
  UiTweens::AnchorMax(zone, {0.55f, 1.0f}, 0.5f);
  UiTweens::Color(label, {1.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
  world.Run(5, 0.1f);
  EXPECT_NEAR(clock.fillAmount, 0.5f, 1e-4f);
  const auto& quad = std::get<engine::UiQuadCommand>(ui.DrawLists().at(0).commands.at(0));
  EXPECT_NEAR(quad.fillAmount, 0.5f, 1e-4f);
  EXPECT_NEAR(quad.colour.a, 0.5f, 1e-4f) << "the group's alpha";
  // With a zero size delta the zone is exactly its anchor span: the bar starts at x 100 and is
  // 1000 wide, so 0.45 and 0.55 give 550 and 650.
  EXPECT_EQ(zone.ScreenRect(), (engine::UiRect{{550.0f, 1000.0f}, {650.0f, 1100.0f}}));
  EXPECT_EQ(label.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));

  // A slider's tweened value notifies like a drag.
  RectTransform& cursorRect = Box(canvas, "Cursor", {0.0f, 0.0f}, {10.0f, 10.0f});
  auto& cursor = cursorRect.GetGameObject().AddComponent<engine::Slider>();
  int changes = 0;
  cursor.onValueChanged.AddListener([&changes](float) { ++changes; });
  UiTweens::Value(cursor, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, engine::LoopType::Yoyo);
  world.Run(15, 0.1f);
  EXPECT_NEAR(cursor.Value(), 0.5f, 1e-4f) << "back half way on the yoyo";
  EXPECT_GE(changes, 14);
  // Killing the slider's tweens freezes it where it is.
  EXPECT_EQ(world.Tweens().Kill(cursor), 1);
  world.Run(3, 0.1f);
  EXPECT_NEAR(cursor.Value(), 0.5f, 1e-4f);
}

TEST_F(UiScene, WidgetTweenDiesWithItsWidget) {
  auto& fill = ImageBox(canvas, "Fill", {0.0f, 0.0f}, {100.0f, 100.0f});
  bool completed = false;
  UiTweens::Fill(fill, 0.0f, 1.0f).OnComplete([&completed] { completed = true; });
  UiTweens::AnchorPos(*fill.GetComponent<RectTransform>(), {500.0f, 500.0f}, 1.0f);
  world.Run(2, 0.1f);
  world.Destroy(fill.GetGameObject());
  // Two more seconds outlast the 1 s tweens, so a survivor would complete and set the flag; the
  // zero count alone would also fit tweens that had finished.
  world.Run(20, 0.1f);
  EXPECT_FALSE(completed);
  EXPECT_EQ(world.Tweens().Count(), 0u);
}
