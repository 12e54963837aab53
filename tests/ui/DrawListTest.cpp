/*
 * Checks what the UI system hands to the renderer: one draw list per canvas, holding quad and text
 * commands. The scene tests build widgets in code, run a frame so that the lists are built again,
 * and then read the commands, so a changed widget shows up only after another run. Filled images
 * are also turned into triangles and measured, since their commands carry the whole quad together
 * with the fill settings. The last two tests cover text sizes in pixels and the markup helpers for
 * rich text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <variant>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RichTextMarkup.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/UiFillGeometry.h"
#include "tests/ui/UiTestScene.h"

using engine::RectTransform;
using engine::UiDrawList;
using engine::UiFillGeometry;
using engine::UiQuadCommand;
using engine::UiTextCommand;
using uitest::UiScene;

namespace {

// Returns the first list with that canvas name, or null when there is none; callers here
// dereference the result at once, so the canvas must exist. The pointer leads into the system's
// own lists and should be fetched again after a frame.
const UiDrawList* ListOf(const engine::UiSystem& ui, const std::string& canvas) {
  for (const UiDrawList& list : ui.DrawLists())
    if (list.canvasName == canvas) return &list;
  return nullptr;
}

// Keeps the commands of one kind in drawing order. The pointers refer to the list passed in, so
// they must not outlive it or the frame it belongs to.
template <class Command>
std::vector<const Command*> Commands(const UiDrawList& list) {
  std::vector<const Command*> found;
  for (const auto& command : list.commands)
    if (const auto* typed = std::get_if<Command>(&command)) found.push_back(typed);
  return found;
}

// The bounds start inverted, so the first vertex sets both of them; with no triangles they stay
// that way and the area stays 0.
struct Coverage {
  float area = 0.0f;
  glm::vec2 min{1e9f};
  glm::vec2 max{-1e9f};
  glm::vec2 centroid{0.0f};
};

// Area, bounds and centroid of the triangles that show a quad.
Coverage Cover(const UiQuadCommand& quad) {
  const auto vertices = UiFillGeometry::Triangles(quad);
  Coverage c;
  for (std::size_t i = 0; i + 2 < vertices.size(); i += 3) {
    const glm::vec2 a(vertices[i].position), b(vertices[i + 1].position), d(vertices[i + 2].position);
    // Half the cross product of two edges, positive for counter-clockwise corners. For (100, 100),
    // (300, 100), (300, 300) it is 0.5 × (200 × 200 − 200 × 0) = 20000, half of the 200 × 200
    // image used below.
    const float area = 0.5f * ((b.x - a.x) * (d.y - a.y) - (d.x - a.x) * (b.y - a.y));
    EXPECT_GE(area, -1e-3f) << "triangles are counter-clockwise";
    c.area += area;
    // Each triangle's centre counts by its area; the sum is divided by the total area at the end,
    // which is skipped when nothing is covered.
    c.centroid += area * (a + b + d) / 3.0f;
    for (const glm::vec2& p : {a, b, d}) {
      c.min = glm::min(c.min, p);
      c.max = glm::max(c.max, p);
    }
  }
  if (c.area > 0.0f) c.centroid /= c.area;
  return c;
}

}  // namespace

TEST_F(UiScene, FilledImagesCarryTheirFillAndCutTheRightPart) {
  auto& image = ImageBox(canvas, "Clock", {100.0f, 100.0f}, {300.0f, 300.0f});
  // The UV rectangle is x, y, width, height: the sprite is the right half of its texture.
  image.sprite = {.path = "Sprites/Clock", .uvRect = {0.5f, 0.0f, 0.5f, 1.0f}};
  image.type = engine::UiImageType::Filled;
  struct Case {
    engine::UiFillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 centroid;  // of what is shown
    const char* what;
  };
  // The centroid tells which part is left, where the area alone could not. The eighth from the top
  // is the triangle (200, 200), (200, 300), (300, 300), whose centre is (700/3, 800/3). Three
  // quarters is the full square less a corner centred on 150: (200 × 40000 − 150 × 10000) / 30000
  // = 650/3.
  for (const Case& c :
       {Case{engine::UiFillMethod::Horizontal, 0, true, 0.25f, {125.0f, 200.0f}, "from the left"},
        Case{engine::UiFillMethod::Horizontal, 1, true, 0.5f, {250.0f, 200.0f}, "from the right"},
        Case{engine::UiFillMethod::Vertical, 1, true, 0.5f, {200.0f, 250.0f}, "from the top"},
        Case{engine::UiFillMethod::Radial360,
             2,
             true,
             0.25f,
             {250.0f, 250.0f},
             "clockwise from the top: the top-right quarter"},
        Case{engine::UiFillMethod::Radial360,
             2,
             true,
             0.125f,
             {700.0f / 3.0f, 800.0f / 3.0f},
             "clockwise from the top to the corner: one triangle"},
        Case{engine::UiFillMethod::Radial360,
             0,
             false,
             0.5f,
             {250.0f, 200.0f},
             "counter-clockwise from the bottom: the right half"},
        Case{engine::UiFillMethod::Radial360,
             0,
             true,
             0.5f,
             {150.0f, 200.0f},
             "clockwise from the bottom: the left half"},
        Case{engine::UiFillMethod::Radial360,
             3,
             true,
             0.75f,
             {650.0f / 3.0f, 650.0f / 3.0f},
             "clockwise from the left, three quarters: all but the bottom-left"}}) {
    image.fillMethod = c.method;
    image.fillOrigin = c.origin;
    image.fillClockwise = c.clockwise;
    image.fillAmount = c.amount;
    world.Run(1, 0.1f);
    const auto quads = Commands<UiQuadCommand>(*ListOf(ui, "Canvas"));
    ASSERT_EQ(quads.size(), 1u) << c.what;
    const UiQuadCommand& quad = *quads[0];
    EXPECT_EQ(quad.sprite, "Sprites/Clock");
    EXPECT_EQ(quad.type, engine::UiImageType::Filled);
    EXPECT_EQ(quad.fillMethod, c.method) << c.what;
    EXPECT_EQ(quad.fillOrigin, c.origin) << c.what;
    EXPECT_EQ(quad.fillClockwise, c.clockwise) << c.what;
    EXPECT_FLOAT_EQ(quad.fillAmount, c.amount) << c.what;
    // The corners stay those of the whole image whatever the fill; the cutting is left to
    // UiFillGeometry::Triangles.
    EXPECT_EQ(quad.corners[0], glm::vec3(100.0f, 100.0f, 0.0f));
    EXPECT_EQ(quad.corners[2], glm::vec3(300.0f, 300.0f, 0.0f));
    const Coverage cover = Cover(quad);
    // For a radial fill, area in proportion to the amount holds because the cases use multiples of
    // an eighth. An even sweep of angle over a square matches its area only at the corners and the
    // middles of the sides, so a case such as 0.1 would need another expected area.
    EXPECT_NEAR(cover.area, 40000.0f * c.amount, 1.0f) << c.what;
    EXPECT_NEAR(cover.centroid.x, c.centroid.x, 0.5f) << c.what;
    EXPECT_NEAR(cover.centroid.y, c.centroid.y, 0.5f) << c.what;
  }
  // UVs follow the sprite's part of the texture: the left quarter of the quad is x 0.5 … 0.625.
  image.fillMethod = engine::UiFillMethod::Horizontal;
  image.fillOrigin = 0;
  image.fillAmount = 0.25f;
  world.Run(1, 0.1f);
  for (const auto& vertex : UiFillGeometry::Triangles(*Commands<UiQuadCommand>(*ListOf(ui, "Canvas"))[0])) {
    EXPECT_GE(vertex.uv.x, 0.5f - 1e-5f);
    EXPECT_LE(vertex.uv.x, 0.625f + 1e-5f);
  }
  // Nothing to draw at an empty fill.
  image.fillAmount = 0.0f;
  // An empty fill must leave no command at all, not a quad without area.
  world.Run(1, 0.1f);
  EXPECT_TRUE(ListOf(ui, "Canvas")->commands.empty());
}

TEST_F(UiScene, CanvasGroupAlphaMultipliesDownTheHierarchy) {
  RectTransform& outer = Box(canvas, "Outer", {0.0f, 0.0f}, {500.0f, 500.0f});
  outer.GetGameObject().AddComponent<engine::CanvasGroup>().alpha = 0.5f;
  auto& panel = ImageBox(outer, "Panel", {0.0f, 0.0f}, {400.0f, 400.0f});
  panel.color = {1.0f, 0.0f, 0.0f, 0.8f};
  auto& inner = panel.GetGameObject().AddComponent<engine::CanvasGroup>();
  inner.alpha = 0.5f;
  auto& icon = ImageBox(*panel.GetComponent<RectTransform>(), "Icon", {0.0f, 0.0f}, {10.0f, 10.0f});
  world.Run(1, 0.1f);
  auto quads = Commands<UiQuadCommand>(*ListOf(ui, "Canvas"));
  ASSERT_EQ(quads.size(), 2u);
  // The panel's own alpha of 0.8 is multiplied by both groups: 0.8 × 0.5 × 0.5 = 0.2. The icon has
  // no alpha of its own to add and gets 0.25.
  EXPECT_FLOAT_EQ(quads[0]->colour.a, 0.8f * 0.25f) << "a group on the graphic's own object counts";
  EXPECT_EQ(glm::vec3(quads[0]->colour), glm::vec3(1.0f, 0.0f, 0.0f));
  EXPECT_FLOAT_EQ(quads[1]->colour.a, 0.25f);

  inner.ignoreParentGroups = true;
  world.Run(1, 0.1f);
  // The outer group no longer counts, which leaves the inner 0.5 alone. The commands are fetched
  // again because quads points at those of the earlier frame.
  EXPECT_FLOAT_EQ(Commands<UiQuadCommand>(*ListOf(ui, "Canvas"))[1]->colour.a, 0.5f);
  inner.SetEnabled(false);
  world.Run(1, 0.1f);
  // The same number now comes from the outer group. Disabling drops the inner group's alpha and
  // its ignoreParentGroups together; dropping only the alpha would give 1.0, and dropping only the
  // flag 0.25.
  EXPECT_FLOAT_EQ(Commands<UiQuadCommand>(*ListOf(ui, "Canvas"))[1]->colour.a, 0.5f) << "disabled: ignored";
  // A fully faded subtree draws nothing but still takes presses.
  outer.GetGameObject().GetComponent<engine::CanvasGroup>()->alpha = 0.0f;
  // The inner group is still disabled, so its ignoreParentGroups does not shield the panel from
  // the outer alpha of 0.
  world.Run(1, 0.1f);
  EXPECT_TRUE(ListOf(ui, "Canvas")->commands.empty());
  EXPECT_TRUE(Tap({5.0f, 5.0f}));
  (void)icon;
}

TEST_F(UiScene, CommandsComeInHierarchyOrderWithShadowsFirstAndListsBySortingOrder) {
  RectTransform& top = MakeCanvas("Top", 3);
  ImageBox(top, "TopImage", {0.0f, 0.0f}, {10.0f, 10.0f});
  auto& parent = ImageBox(canvas, "Parent", {0.0f, 0.0f}, {100.0f, 100.0f});
  ImageBox(*parent.GetComponent<RectTransform>(), "Child", {0.0f, 0.0f}, {50.0f, 50.0f}).color = {0, 1, 0, 1};
  RectTransform& labelRect = Box(canvas, "Label", {200.0f, 200.0f}, {400.0f, 260.0f});
  auto& label = labelRect.GetGameObject().AddComponent<engine::Text>();
  label.text = "<color=#FF0000>Go</color>";
  label.color = {1.0f, 1.0f, 1.0f, 0.5f};
  auto& shadow = labelRect.GetGameObject().AddComponent<engine::Shadow>();
  shadow.effectDistance = {0.0f, -10.0f};
  shadow.effectColor = {0.0f, 0.0f, 0.0f, 0.8f};
  // Made last but sorted first, so creation order cannot pass for sorting order. It has no
  // graphics and still gets a list.
  MakeCanvas("Bottom", -1);
  world.Run(1, 0.1f);

  const auto& lists = ui.DrawLists();
  ASSERT_EQ(lists.size(), 3u);
  EXPECT_EQ(lists[0].canvasName, "Bottom");
  EXPECT_EQ(lists[1].canvasName, "Canvas");
  EXPECT_EQ(lists[2].canvasName, "Top");
  EXPECT_EQ(lists[2].sortingOrder, 3);

  const UiDrawList& list = lists[1];
  ASSERT_EQ(list.commands.size(), 4u);
  EXPECT_EQ(std::get<UiQuadCommand>(list.commands[0]).colour, glm::vec4(1.0f));
  EXPECT_EQ(std::get<UiQuadCommand>(list.commands[1]).colour, glm::vec4(0, 1, 0, 1));
  const auto& cast = std::get<UiTextCommand>(list.commands[2]);
  const auto& text = std::get<UiTextCommand>(list.commands[3]);
  EXPECT_EQ(text.text, "<color=#FF0000>Go</color>");
  EXPECT_EQ(cast.text, "Go") << "a shadow is all in its own colour";
  EXPECT_EQ(text.rect, (engine::UiRect{{200.0f, 200.0f}, {400.0f, 260.0f}}));
  // The shadow's rectangle is the text's moved by the effect distance: 200 − 10 = 190 and 260 − 10
  // = 250.
  EXPECT_EQ(cast.rect, (engine::UiRect{{200.0f, 190.0f}, {400.0f, 250.0f}}));
  // The effect colour's alpha is multiplied by the text's: 0.8 × 0.5 = 0.4.
  EXPECT_EQ(cast.colour, glm::vec4(0.0f, 0.0f, 0.0f, 0.4f)) << "the shadow fades with its text";
}

TEST(UiDrawList, TextSizesComeOutInPixelsWithScaleAndBestFit) {
  engine::World world(uitest::UiWorldOptions({624, 1344}));
  auto& ui = world.AddSystem(std::make_unique<engine::UiSystem>());
  RectTransform& root = RectTransform::CreateObject(world, "Canvas");
  root.GetGameObject().AddComponent<engine::Canvas>();
  root.GetGameObject().AddComponent<engine::CanvasScaler>();  // half the reference: 0.5 px per unit
  RectTransform& rect = RectTransform::CreateObject(world, "Label", &root);
  rect.SetSizeDelta({400.0f, 100.0f});
  auto& text = rect.GetGameObject().AddComponent<engine::Text>();
  text.text = "<b>x</b><size=40>5</size>";
  text.fontSize = 32;
  text.alignment = engine::UiAlignment::MiddleCenter;
  rect.GetTransform().SetLocalScale(glm::vec3(2.0f));
  world.Run(1, 0.1f);
  // Copied out of the list rather than referenced, so the value stays valid when the next run
  // builds the lists again.
  auto command = std::get<UiTextCommand>(ListOf(ui, "Canvas")->commands.at(0));
  EXPECT_FLOAT_EQ(command.fontSize, 32.0f) << "32 units × 0.5 canvas scale × 2 object scale";
  // The size tag is scaled like the font size, 40 × 0.5 × 2 = 40, so the text looks untouched
  // here; at object scale 1 below it becomes 20.
  EXPECT_EQ(command.text, "<b>x</b><size=40>5</size>");
  EXPECT_TRUE(command.rich);
  EXPECT_EQ(command.alignment, engine::UiAlignment::MiddleCenter);
  EXPECT_NEAR(command.rect.Width(), 400.0f, 0.01f);

  rect.GetTransform().SetLocalScale(glm::vec3(1.0f));
  world.Run(1, 0.1f);
  command = std::get<UiTextCommand>(ListOf(ui, "Canvas")->commands.at(0));
  EXPECT_EQ(command.text, "<b>x</b><size=20>5</size>");
  EXPECT_FLOAT_EQ(command.fontSize, 16.0f);

  // Best fit: "Hello" is 5 × 0.6 × size wide in the estimate, so 66 fits 200 units but 67 does not.
  text.text = "Hello";
  text.resizeTextForBestFit = true;
  text.minSize = 10;
  text.maxSize = 300;
  rect.SetSizeDelta({200.0f, 100.0f});
  world.Run(1, 0.1f);
  command = std::get<UiTextCommand>(ListOf(ui, "Canvas")->commands.at(0));
  EXPECT_TRUE(command.bestFit);
  // The fitted size replaces fontSize and is then scaled to pixels: 66 × 0.5 = 33, where the plain
  // size of 32 would give 16.
  EXPECT_FLOAT_EQ(command.fontSize, 66.0f * 0.5f);
}

TEST(UiRichText, OnlyTheUnderstoodTagsAreMarkup) {
  using engine::RichTextMarkup;
  struct Case {
    const char* markup;
    const char* plain;
  };
  // Bold, numeric sizes and colours of six or eight digits are removed. Unknown tags, malformed
  // values, an unclosed tag and plain angle brackets stay in the text as typed.
  for (const Case& c : {Case{"<b>x</b><size=40>5</size>", "x5"}, Case{"<color=#FF8800>hot</color>", "hot"},
                        Case{"<color=#FF880080>half</color>", "half"}, Case{"a<i>b</i>", "a<i>b</i>"},
                        Case{"<color=#12>x", "<color=#12>x"}, Case{"<size=big>x", "<size=big>x"},
                        Case{"1 < 2 > 0", "1 < 2 > 0"}, Case{"<b", "<b"}})
    EXPECT_EQ(RichTextMarkup::StripTags(c.markup), c.plain) << c.markup;
  // 40 × 0.5 gives 20, while 1 × 0.5 comes out as 1: a small size must not shrink to 0.
  EXPECT_EQ(RichTextMarkup::ScaleSizes("<size=40>a</size><size=1>b</size>", 0.5f),
            "<size=20>a</size><size=1>b</size>");
  // Only the colour tags go and bold stays, so text drawn in a single colour keeps its other
  // styling.
  EXPECT_EQ(RichTextMarkup::StripColours("<color=#FF0000>a</color><b>b</b>"), "a<b>b</b>");
}
