/*
 * Loads the Widgets/Hud prefab into a test world and checks that widgets read from content are
 * laid out, drawn, pressed and copied with the values set there. The fixture captures the log and
 * instantiates the prefab before a test body runs; a failed load leaves the HUD null, which is why
 * the tests assert it first. One test reads a frame's draw commands and then sends presses, one
 * opens the drop-down and picks a row, and one copies the live HUD and looks for references that
 * still lead to the original.
 */
#include <gtest/gtest.h>

#include <variant>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Shadow.h"
#include "platform/ui/Slider.h"
#include "tests/ui/UiTestScene.h"

using engine::RectTransform;
using engine::UiQuadCommand;
using engine::UiTextCommand;

namespace {

// The HUD template of tests/data/ui: a shoot button with a shadow, a radial reload fill and a label, a
// drop-down with its own list template, and a read-only progress slider.
struct HudFromContent : uitest::UiScene {
  // Must stay above hud: members are initialised in declaration order, and the capture has to
  // exist before Load() runs, or messages logged while loading would be missed.
  engine::LogCapture log;
  engine::GameObject* hud = Load();

  engine::GameObject* Load() {
    auto prefab = world.GetResources()->Load<engine::Prefab>("Widgets/Hud");
    return prefab ? world.Instantiate(*prefab) : nullptr;
  }
  // Takes a path below the HUD's root. Nothing is checked for null here, so hud must have been
  // asserted and the path must lead to an object with a RectTransform.
  RectTransform& Rect(const char* path) {
    return *hud->GetTransform().Find(path)->GetGameObject().GetComponent<RectTransform>();
  }
};

}  // namespace

TEST_F(HudFromContent, BuildsDrawsAndClicksLikeWidgetsMadeInCode) {
  ASSERT_NE(hud, nullptr);
  for (const engine::LogLine& line : log.Lines()) ADD_FAILURE() << line.message;
  world.Run(1, 0.1f);

  // Bottom-right button, 40 in from both edges.
  EXPECT_EQ(Rect("Shoot").ScreenRect(), (engine::UiRect{{908.0f, 40.0f}, {1208.0f, 340.0f}}));
  const engine::UiDrawList* list = nullptr;
  // Picked by canvas name rather than position, as the fixture brings a canvas of its own. The
  // pointer leads into the UI system's lists, so the checks on it come before the presses.
  for (const auto& l : ui.DrawLists())
    if (l.canvasName == "Hud") list = &l;
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->sortingOrder, 2);
  // Shadow, button, reload, label; the drop-down and its caption; the slider and its fill.
  ASSERT_EQ(list->commands.size(), 8u);
  // std::get throws when a command is of another kind, so these reads also check that the first
  // three commands are quads and the fourth is text.
  const auto& shadow = std::get<UiQuadCommand>(list->commands[0]);
  const auto& button = std::get<UiQuadCommand>(list->commands[1]);
  const auto& reload = std::get<UiQuadCommand>(list->commands[2]);
  const auto& label = std::get<UiTextCommand>(list->commands[3]);
  EXPECT_EQ(button.sprite, "Sprites/Shoot");
  EXPECT_EQ(button.colour, glm::vec4(1.0f, 136.0f / 255.0f, 0.0f, 1.0f));
  EXPECT_EQ(shadow.sprite, "Sprites/Shoot");
  EXPECT_EQ(shadow.corners[0], button.corners[0] + glm::vec3(0.0f, -10.0f, 0.0f));
  EXPECT_FLOAT_EQ(shadow.colour.a, 0.8f);
  EXPECT_EQ(reload.fillMethod, engine::UiFillMethod::Radial360);
  EXPECT_EQ(reload.fillOrigin, 2);
  EXPECT_FLOAT_EQ(reload.fillAmount, 0.5f);
  EXPECT_EQ(label.text, "FIRE");
  EXPECT_TRUE(label.bold);
  EXPECT_EQ(std::get<UiTextCommand>(list->commands[5]).text, "fast") << "the caption shows option 1";
  // Corner 2 is the top-right one, so its x is where the fill ends: a bar 1000 wide that starts at
  // 124 ends its fill at 124 + 250 = 374 for a value of 0.25.
  EXPECT_NEAR(std::get<UiQuadCommand>(list->commands[7]).corners[2].x, 124.0f + 1000.0f * 0.25f, 0.01f);

  // The label is a raycast target: pressing it presses the button, whose target graphic tints.
  int clicks = 0;
  auto* shoot = hud->GetTransform().Find("Shoot")->GetGameObject().GetComponent<engine::Button>();
  shoot->onClick.AddListener([&clicks] { ++clicks; });
  const glm::vec2 onLabel = Rect("Shoot/Label").ScreenRect().Center();
  ASSERT_TRUE(Press(onLabel));
  // Checked between press and release, while the button is still held down.
  EXPECT_EQ(shoot->TargetGraphic()->Tint(), glm::vec4(0.5f, 0.5f, 0.5f, 1.0f));
  Release(onLabel);
  EXPECT_EQ(clicks, 1);
  // The read-only slider (a non-interactable one, the mini-game's cursor) blocks but keeps its value.
  EXPECT_TRUE(Tap(Rect("Progress").ScreenRect().Center()));
  // The tap landed in the middle of the bar, well past the end of the fill, so a slider that
  // followed it would no longer read 0.25.
  EXPECT_FLOAT_EQ(Rect("Progress").GetComponent<engine::Slider>()->Value(), 0.25f);
}

TEST_F(HudFromContent, DropdownListIsBuiltFromItsTemplate) {
  ASSERT_NE(hud, nullptr);
  auto* dropdown = hud->GetTransform().Find("AbDropdown")->GetGameObject().GetComponent<engine::Dropdown>();
  std::vector<int> picked;
  // Listening starts before the list opens, so a change reported by merely opening it would also
  // land in picked and fail the comparison below.
  dropdown->onValueChanged.AddListener([&picked](int v) { picked.push_back(v); });
  ASSERT_TRUE(Tap(Rect("AbDropdown").ScreenRect().Center()));
  ASSERT_TRUE(dropdown->IsExpanded());
  const auto items = dropdown->Items();
  ASSERT_EQ(items.size(), 3u);
  // The panel hangs below the drop-down; each row is the template's row, 80 further down.
  const engine::UiRect dropdownRect = Rect("AbDropdown").ScreenRect();
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::UiRect row = items[i]->GetComponent<RectTransform>()->ScreenRect();
    // With y growing upwards, the tops of the rows lie 5, 85 and 165 below the drop-down's lower
    // edge.
    EXPECT_NEAR(row.max.y, dropdownRect.min.y - 5.0f - 80.0f * static_cast<float>(i), 0.01f) << i;
    EXPECT_NEAR(row.Width(), 590.0f, 0.01f) << i;
    EXPECT_EQ(items[i]->GetGameObject().GetComponentInChildren<engine::Text>()->text,
              dropdown->options[i].text);
  }
  EXPECT_FALSE(Rect("AbDropdown/Template").GetGameObject().ActiveSelf())
      << "the template itself stays hidden";
  ASSERT_TRUE(Tap(items[2]->GetComponent<RectTransform>()->ScreenRect().Center()));
  // The braces make a vector holding the single value 2, so exactly one notification is expected.
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(dropdown->captionText->text, "slow");
}

TEST_F(HudFromContent, CopiesKeepDesignerValuesAndPointInsideTheCopy) {
  ASSERT_NE(hud, nullptr);
  engine::GameObject* copy = world.Instantiate(*hud);
  ASSERT_NE(copy, nullptr);
  engine::GameObject& shoot = copy->GetTransform().Find("Shoot")->GetGameObject();
  // The button's reference must have been redirected to the copy's own image; one still aimed at
  // the original would tint the wrong button.
  EXPECT_EQ(shoot.GetComponent<engine::Button>()->targetGraphic.Get(), shoot.GetComponent<engine::UiImage>());
  EXPECT_EQ(shoot.GetComponent<RectTransform>()->AnchoredPosition(), glm::vec2(-40.0f, 40.0f));
  EXPECT_EQ(shoot.GetComponent<engine::Shadow>()->effectDistance, glm::vec2(0.0f, -10.0f));
  EXPECT_EQ(shoot.GetComponent<engine::UiImage>()->sprite.size, glm::vec2(256.0f));
  auto* dropdown = copy->GetTransform().Find("AbDropdown")->GetGameObject().GetComponent<engine::Dropdown>();
  EXPECT_EQ(dropdown->Value(), 1);
  EXPECT_EQ(dropdown->options.size(), 3u);
  // Addresses are compared, because a template left pointing into the original HUD would have
  // equal values and go unnoticed.
  EXPECT_EQ(&dropdown->listTemplate->GetGameObject(),
            &copy->GetTransform().Find("AbDropdown/Template")->GetGameObject());
  world.Run(1, 0.1f);
  EXPECT_EQ(shoot.GetComponent<RectTransform>()->ScreenRect(), Rect("Shoot").ScreenRect());
}
