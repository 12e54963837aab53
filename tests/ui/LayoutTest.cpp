/*
 * Checks where the layout code puts rectangles, from plain anchors and canvas scaling to layout
 * groups and content fitting. Each test sets up a tree of RectTransforms, in most cases runs a
 * frame so that the layout pass applies changes, and compares screen rectangles with values worked
 * out by hand. Y grows upwards, so a rectangle's max.y is its top edge.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/EstimatedTextMeasurer.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiTweens.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "tests/ui/UiTestScene.h"

using engine::RectTransform;
using engine::UiRect;
using uitest::UiScene;

namespace {

// Compares all four edges with a tolerance of 0.01 pixel for float rounding. The text names the
// rectangle in a failure message.
void ExpectRect(const UiRect& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(actual.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(actual.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(actual.max.x, max.x, 0.01f) << what;
  EXPECT_NEAR(actual.max.y, max.y, 0.01f) << what;
}

}  // namespace

TEST(UiLayout, AnchoredRectsFollowTheCanvasScalerAcrossScreenSizes) {
  struct Case {
    glm::ivec2 screen;
    float match;
    float scale;  // pixels per canvas unit
  };
  // A match of 0 scales by width, so 624 / 1248 gives 0.5; a match of 1 scales by height. Values
  // between blend the two ratios as logarithms: about 1.107 and -1.107 weighted at 0.69 give
  // -0.42, and 2 to that power is about 0.747.
  for (const Case& c :
       {Case{{1248, 2688}, 0.0f, 1.0f}, Case{{624, 1344}, 0.0f, 0.5f}, Case{{1248, 2000}, 0.0f, 1.0f},
        Case{{1248, 2000}, 1.0f, 2000.0f / 2688.0f},
        // A landscape screen with the settings panel's weight: 2^lerp(log2 2.154, log2 0.464, 0.69).
        Case{{2688, 1248}, 0.69f, 0.747099f}}) {
    engine::World world(uitest::UiWorldOptions(c.screen));
    RectTransform& root = RectTransform::CreateObject(world, "Canvas");
    root.GetGameObject().AddComponent<engine::Canvas>();
    root.GetGameObject().AddComponent<engine::CanvasScaler>().matchWidthOrHeight = c.match;
    // Stops here on a wrong scale, since every expected rectangle below is computed from it.
    ASSERT_NEAR(root.GetGameObject().GetComponent<engine::Canvas>()->ScaleFactor(), c.scale, 1e-4f);
    // The canvas size in its own units. A 1248x2000 screen at scale 0.744 is about 1677 units wide
    // and 2688 high, so anchored items move with it.
    const glm::vec2 canvasSize = glm::vec2(c.screen) / c.scale;

    // Pinned to the top-right corner, 20 in and 40 down.
    RectTransform& corner = RectTransform::CreateObject(world, "Corner", &root);
    corner.SetAnchors(glm::vec2(1.0f), glm::vec2(1.0f));
    corner.SetPivot(glm::vec2(1.0f));
    corner.SetAnchoredPosition({-20.0f, -40.0f});
    corner.SetSizeDelta({200.0f, 100.0f});
    // Stretched along the bottom edge, 10 in from each side, 20 to 120 up.
    RectTransform& bar = RectTransform::CreateObject(world, "Bar", &root);
    bar.SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
    bar.SetOffsetMin({10.0f, 20.0f});
    bar.SetOffsetMax({-10.0f, 120.0f});
    // Centred in the bar, nudged right.
    RectTransform& dot = RectTransform::CreateObject(world, "Dot", &bar);
    dot.SetSizeDelta({50.0f, 50.0f});
    dot.SetAnchoredPosition({30.0f, 0.0f});

    const std::string label = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
    const float s = c.scale;
    ExpectRect(corner.ScreenRect(), glm::vec2(canvasSize.x - 220.0f, canvasSize.y - 140.0f) * s,
               glm::vec2(canvasSize.x - 20.0f, canvasSize.y - 40.0f) * s, label + " corner");
    ExpectRect(bar.ScreenRect(), glm::vec2(10.0f, 20.0f) * s, glm::vec2(canvasSize.x - 10.0f, 120.0f) * s,
               label + " bar");
    const float middle = canvasSize.x / 2.0f + 30.0f;
    // The bar runs from 20 to 120, so its middle is at 70 and the 50-high dot spans 45..95. Its
    // equal side insets keep its centre on the canvas's centre, to which the nudge of 30 is added.
    ExpectRect(dot.ScreenRect(), glm::vec2(middle - 25.0f, 45.0f) * s, glm::vec2(middle + 25.0f, 95.0f) * s,
               label + " dot");
  }
}

TEST_F(UiScene, OffsetSettersMoveOneCornerAndAgreeWithSizeAndPosition) {
  RectTransform& panel = RectTransform::CreateObject(world, "Panel", &canvas);
  panel.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  panel.SetSizeDelta(glm::vec2(0.0f));
  // The distances-from-the-edges helpers of the game: left 10, bottom 20, then right 30, top 40.
  panel.SetOffsetMin({10.0f, 20.0f});
  // Only the lower-left corner moved; the opposite one is still at the canvas's edge.
  ExpectRect(panel.ScreenRect(), {10.0f, 20.0f}, {1248.0f, 2688.0f}, "after offsetMin");
  panel.SetOffsetMax({-30.0f, -40.0f});
  ExpectRect(panel.ScreenRect(), {10.0f, 20.0f}, {1218.0f, 2648.0f}, "after offsetMax");
  // With stretched anchors the size delta is offsetMax minus offsetMin: -30 - 10 = -40 and -40 -
  // 20 = -60.
  EXPECT_EQ(panel.SizeDelta(), glm::vec2(-40.0f, -60.0f));
  // The position is that of the central pivot: offsetMin plus half the size delta, 10 - 20 = -10
  // and 20 - 30 = -10.
  EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(-10.0f, -10.0f));
  EXPECT_EQ(panel.OffsetMin(), glm::vec2(10.0f, 20.0f));
  EXPECT_EQ(panel.OffsetMax(), glm::vec2(-30.0f, -40.0f));
  // A new pivot keeps the anchored position, so the rectangle moves around it.
  panel.SetPivot({0.0f, 0.0f});
  // With the pivot at the lower-left corner, that corner's offset equals the anchored position,
  // which stayed at -10.
  EXPECT_EQ(panel.OffsetMin(), glm::vec2(-10.0f, -10.0f));
}

TEST_F(UiScene, MovingTheTransformOfAUiObjectMovesItsRectangle) {
  RectTransform& box = Box(canvas, "Box", {100.0f, 100.0f}, {200.0f, 200.0f});
  // A transform tween moves the pivot 50 right; the next layout pass must keep it there.
  world.Tweens().MoveLocalAxis(box.GetTransform(), 0, box.GetTransform().LocalPosition().x + 50.0f, 0.1f);
  world.Run(3, 0.1f);
  // The move was made on the transform, so it has to be carried back into the anchored position;
  // otherwise the next layout pass would put the box back at 100. Three frames of 0.1 s outlast
  // the tween.
  EXPECT_EQ(box.AnchoredPosition(), glm::vec2(150.0f, 100.0f));
  ExpectRect(box.ScreenRect(), {150.0f, 100.0f}, {250.0f, 200.0f}, "moved");
  // Reparenting keeps the world position, as for any object.
  RectTransform& holder = Box(canvas, "Holder", {1000.0f, 1000.0f}, {1100.0f, 1100.0f});
  box.GetTransform().SetParent(&holder.GetTransform(), true);
  world.Run(1, 0.1f);
  ExpectRect(box.ScreenRect(), {150.0f, 100.0f}, {250.0f, 200.0f}, "reparented");
  // Same place on screen, now measured from the holder's corner: 150 - 1000 and 100 - 1000.
  EXPECT_EQ(box.AnchoredPosition(), glm::vec2(-850.0f, -900.0f));
}

TEST_F(UiScene, HorizontalGroupPlacesActiveChildrenWithSpacingAndPadding) {
  RectTransform& row = Box(canvas, "Row", {100.0f, 1000.0f}, {600.0f, 1100.0f});
  auto& group = row.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
  group.padding = {.left = 10.0f, .right = 0.0f, .top = 5.0f, .bottom = 0.0f};
  group.spacing = 20.0f;
  RectTransform& a = Box(row, "A", {0.0f, 0.0f}, {100.0f, 50.0f});
  RectTransform& hidden = Box(row, "Hidden", {0.0f, 0.0f}, {500.0f, 50.0f});
  hidden.GetGameObject().SetActive(false);
  RectTransform& b = Box(row, "B", {0.0f, 0.0f}, {80.0f, 50.0f});
  RectTransform& c = Box(row, "C", {0.0f, 0.0f}, {60.0f, 40.0f});
  world.Run(1, 0.1f);
  // A starts at 100 + 10 of padding, and its top is 5 below the row's 1100. B follows at 210 + 20
  // and C at 310 + 20: the inactive child takes neither width nor spacing.
  ExpectRect(a.ScreenRect(), {110.0f, 1045.0f}, {210.0f, 1095.0f}, "A");
  ExpectRect(b.ScreenRect(), {230.0f, 1045.0f}, {310.0f, 1095.0f}, "B");
  ExpectRect(c.ScreenRect(), {330.0f, 1055.0f}, {390.0f, 1095.0f}, "C");

  // Centred: the row's 290 (its padding included) sits in the middle of the 500, and each child in the
  // middle of the 95 below the top padding.
  group.childAlignment = engine::UiAlignment::MiddleCenter;
  world.Run(1, 0.1f);
  // The 210 left over is halved, so A starts at 100 + 105 + 10 = 215. Vertically the middle of
  // 1000..1095 is 1047.5, and A's height of 50 reaches 25 either way.
  ExpectRect(a.ScreenRect(), {215.0f, 1022.5f}, {315.0f, 1072.5f}, "A centred");
  ExpectRect(c.ScreenRect(), {435.0f, 1027.5f}, {495.0f, 1067.5f}, "C centred");
}

TEST_F(UiScene, VerticalGroupControllingSizesSharesTheRoomAndHonoursLayoutElements) {
  RectTransform& column = Box(canvas, "Column", {0.0f, 0.0f}, {200.0f, 420.0f});
  auto& group = column.GetGameObject().AddComponent<engine::VerticalLayoutGroup>();
  group.spacing = 10.0f;
  // With the sizes controlled by the group, the 10 by 10 given to the children below does not
  // survive the layout pass.
  group.childControlWidth = group.childControlHeight = true;
  group.childForceExpandWidth = group.childForceExpandHeight = true;
  RectTransform& top = Box(column, "Top", {0.0f, 0.0f}, {10.0f, 10.0f});
  RectTransform& middle = Box(column, "Middle", {0.0f, 0.0f}, {10.0f, 10.0f});
  auto& element = middle.GetGameObject().AddComponent<engine::LayoutElement>();
  element.preferredHeight = 100.0f;
  RectTransform& bottom = Box(column, "Bottom", {0.0f, 0.0f}, {10.0f, 10.0f});
  world.Run(1, 0.1f);
  // 400 of room after spacing; the middle row's 100 comes first and the other 300 is shared equally.
  ExpectRect(top.ScreenRect(), {0.0f, 420.0f - 100.0f}, {200.0f, 420.0f}, "top");
  // Each row gets a third of the 300, which is 100, so the middle one is 100 + 100 = 200 high,
  // between two gaps of 10.
  ExpectRect(middle.ScreenRect(), {0.0f, 110.0f}, {200.0f, 310.0f}, "middle");
  ExpectRect(bottom.ScreenRect(), {0.0f, 0.0f}, {200.0f, 100.0f}, "bottom");

  element.ignoreLayout = true;
  world.Run(1, 0.1f);
  // An ignored child drops out of the sharing along with its gap: (420 - 10) / 2 = 205 for each
  // remaining row.
  ExpectRect(bottom.ScreenRect(), {0.0f, 0.0f}, {200.0f, 205.0f}, "bottom, middle ignored");
}

TEST_F(UiScene, HudCounterFitsItsIconAndTextAndGrowsFromItsLeftEdge) {
  // A counter: icon and "x5" in a row that fits its content, pinned by its left edge.
  RectTransform& counter = Box(canvas, "Counter", {40.0f, 2500.0f}, {41.0f, 2560.0f});
  auto& row = counter.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>();
  row.spacing = 8.0f;
  row.padding.left = row.padding.right = 4.0f;
  // Lets the row size the label to its text. Without it the label would keep the 10 it is created
  // with.
  row.childControlWidth = true;
  row.childAlignment = engine::UiAlignment::MiddleLeft;
  counter.GetGameObject().AddComponent<engine::ContentSizeFitter>().horizontalFit =
      engine::ContentFitMode::PreferredSize;
  auto& icon = ImageBox(counter, "Icon", {0.0f, 0.0f}, {60.0f, 60.0f});
  // The sprite's size gives the icon a preferred width of 60, needed because the row now controls
  // widths.
  icon.sprite = {.path = "Sprites/Syringe", .size = {60.0f, 60.0f}};
  RectTransform& label = Box(counter, "Label", {0.0f, 0.0f}, {10.0f, 60.0f});
  auto& text = label.GetGameObject().AddComponent<engine::Text>();
  text.fontSize = 40;
  text.text = "x5";
  world.Run(1, 0.1f);
  // The estimated measurer gives each character the same advance times the font size, so "x5" is
  // two advances wide and "x125" exactly twice that.
  const float textWidth = 2.0f * engine::EstimatedTextMeasurer::kAdvance * 40.0f;
  ExpectRect(counter.ScreenRect(), {40.0f, 2500.0f},
             {40.0f + 4.0f + 60.0f + 8.0f + textWidth + 4.0f, 2560.0f}, "x5");
  // The label begins after the counter's left edge, padding, icon and spacing: 40 + 4 + 60 + 8 =
  // 112.
  ExpectRect(label.ScreenRect(), {112.0f, 2500.0f}, {112.0f + textWidth, 2560.0f}, "label");

  text.text = "x125";
  world.Run(1, 0.1f);
  // The fixed part is 4 + 60 + 8 + 4 = 76; only the text part doubles. The left edge stays at 40,
  // so all the growth goes to the right.
  EXPECT_NEAR(counter.ScreenRect().Width(), 76.0f + 2.0f * textWidth, 0.01f);
  EXPECT_NEAR(counter.ScreenRect().min.x, 40.0f, 0.01f);
}
