/*
 * Builds small UI scenes out of real widgets and drives them with simulated pointers, to pin down
 * which widget gets a press and what it does with it. A press enters through Tap, Press, Move and
 * Release, whose boolean result says whether the UI took it. The outcome is then read from click
 * counters, recorded listener values and screen rectangles. Pointers keep their state between
 * calls, so the tests pair each press with a release or a cancel. Sibling order, canvas order,
 * canvas groups and the event camera decide who is hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "tests/ui/UiTestScene.h"

using engine::Button;
using engine::RectTransform;
using uitest::UiScene;

namespace {

// Two overlapping buttons, a glow drawn over both that takes no presses, and a label on the back one.
struct Overlap : UiScene {
  // Members initialise in declaration order and this fixture relies on it: the counters come
  // before the buttons that receive them, and each later box becomes a later sibling, drawn and
  // hit above the earlier ones.
  int backClicks = 0;
  int frontClicks = 0;
  // Back covers 100..500 by 100..300 and front 300..700 by 200..400, so they share 300..500 by
  // 200..300. The points tapped below are chosen from these ranges.
  Button& back = ButtonBox(canvas, "Back", {100.0f, 100.0f}, {500.0f, 300.0f}, backClicks);
  Button& front = ButtonBox(canvas, "Front", {300.0f, 200.0f}, {700.0f, 400.0f}, frontClicks);
  engine::UiImage& glow = ImageBox(canvas, "Glow", {250.0f, 150.0f}, {350.0f, 250.0f}, false);
  // Corners are relative to the parent, so on screen the label covers 110..190 by 110..140, which
  // is where the tap at (130, 130) lands. It must follow back, whose transform it uses as its
  // parent.
  engine::Text& label = Box(*back.GetComponent<RectTransform>(), "Label", {10.0f, 10.0f}, {90.0f, 40.0f})
                            .GetGameObject()
                            .AddComponent<engine::Text>();
};

}  // namespace

TEST_F(Overlap, TopmostRaycastTargetTakesThePressAndOtherPressesFallThrough) {
  struct Case {
    glm::vec2 at;
    bool taken;
    int back, front;
    const char* what;
  };
  for (const Case& c :
       {Case{{150, 250}, true, 1, 0, "back alone"},
        Case{{450, 250}, true, 0, 1, "overlap: the later sibling is on top"},
        Case{{320, 220}, true, 0, 1, "glow over the overlap passes the press down"},
        Case{{260, 160}, true, 1, 0, "glow over the back button"},
        Case{{130, 130}, true, 1, 0, "label routes to its button"},
        Case{{800, 800}, false, 0, 0, "outside every UI"}, Case{{350, 350}, true, 0, 1, "front alone"}}) {
    // All cases share one scene, so the counts start again from zero for each tap.
    backClicks = frontClicks = 0;
    EXPECT_EQ(Tap(c.at), c.taken) << c.what;
    EXPECT_EQ(backClicks, c.back) << c.what;
    EXPECT_EQ(frontClicks, c.front) << c.what;
  }
  // Each tap's release must let go of its pointer, whether or not anything was hit.
  EXPECT_EQ(events.CapturedCount(), 0u);
}

TEST_F(Overlap, NonInteractableButtonBlocksThePressButDoesNotClick) {
  // Blocking and clicking are separate: the button stays a raycast target, so the tap counts as
  // taken even though no listener runs.
  front.interactable = false;
  EXPECT_TRUE(Tap({450.0f, 250.0f}));
  EXPECT_EQ(frontClicks, 0);
  EXPECT_EQ(backClicks, 0) << "the press must not reach the button below";

  // Its graphic shows the disabled colour, the other one the normal colour.
  world.Run(1, 0.1f);
  EXPECT_EQ(front.GetComponent<engine::UiImage>()->Tint(), front.colors.disabledColor);
  EXPECT_EQ(back.GetComponent<engine::UiImage>()->Tint(), back.colors.normalColor);

  // No frame runs between this change and the tap, so the flag has to be read when the press
  // arrives, not cached from an earlier update.
  front.interactable = true;
  EXPECT_TRUE(Tap({450.0f, 250.0f}));
  EXPECT_EQ(frontClicks, 1);
}

TEST_F(Overlap, OnlyAReleaseOverThePressedButtonClicks) {
  // Dragged off and released outside: no click.
  ASSERT_TRUE(Press({150.0f, 150.0f}));
  EXPECT_TRUE(back.IsPressed());
  Move({900.0f, 900.0f});
  // Leaving the button clears the pressed state but not the capture, which is why a later return
  // can still click.
  EXPECT_FALSE(back.IsPressed());
  Release({900.0f, 900.0f});
  EXPECT_EQ(backClicks, 0);

  // Released over another button: neither clicks.
  ASSERT_TRUE(Press({150.0f, 150.0f}));
  // There is no Move before this release, so the release position itself has to be tested against
  // the pressed button.
  Release({650.0f, 350.0f});
  EXPECT_EQ(backClicks + frontClicks, 0);

  // Off and back on before the release: clicks.
  ASSERT_TRUE(Press({150.0f, 150.0f}));
  // The press still belongs to back while the pointer is away. Coming back to (160, 150), not the
  // exact starting point, is enough, because only being over the button counts.
  Move({900.0f, 900.0f});
  Move({160.0f, 150.0f});
  Release({160.0f, 150.0f});
  EXPECT_EQ(backClicks, 1);

  // A cancelled press never clicks.
  ASSERT_TRUE(Press({150.0f, 150.0f}));
  // The cancel is sent straight to the event system at the very point of the press. An ordinary
  // release there would click, so only the event kind can be what prevents it.
  events.OnPointerUp({engine::PointerEvent::Kind::Cancel, 0, {150.0f, 150.0f}});
  EXPECT_EQ(backClicks, 1);
  EXPECT_FALSE(back.IsPressed());
}

TEST_F(Overlap, TwoFingersEachKeepTheirOwnButton) {
  // The last arguments are pointer ids. The fingers lift in the opposite order to their presses,
  // so a single shared "pressed button" would credit the wrong one or lose a click.
  ASSERT_TRUE(Press({150.0f, 150.0f}, 1));
  ASSERT_TRUE(Press({650.0f, 350.0f}, 2));
  Release({650.0f, 350.0f}, 2);
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  Release({150.0f, 150.0f}, 1);
  EXPECT_EQ(backClicks, 1);
}

TEST_F(Overlap, RemoveAllListenersLeavesTheClickWithNobodyToCall) {
  int other = 0;
  // This listener joins the one that counts backClicks, so a single tap raises both.
  back.onClick.AddListener([&other] { ++other; });
  Tap({150.0f, 150.0f});
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(other, 1);
  back.onClick.RemoveAllListeners();
  Tap({150.0f, 150.0f});
  EXPECT_EQ(backClicks, 1);
  EXPECT_EQ(other, 1);
  // Adding 10 instead of 1 tells the listeners apart: 1 + 10 gives 11, while a surviving old
  // listener would make it 12.
  back.onClick.AddListener([&other] { other += 10; });
  Tap({150.0f, 150.0f});
  EXPECT_EQ(other, 11);
}

TEST_F(Overlap, CanvasGroupsLockAndUnblockWholeSubtrees) {
  // Put both buttons under a panel with a group.
  RectTransform& panel = Box(canvas, "Panel", {0.0f, 0.0f}, {1248.0f, 2688.0f});
  auto& group = panel.GetGameObject().AddComponent<engine::CanvasGroup>();
  // Only front moves under the panel; back stays directly on the canvas. Passing true keeps front
  // where it was on screen, and the panel, made after back, keeps it on top. The panel has no
  // graphic, so it takes no presses itself.
  front.GetTransform().SetParent(&panel.GetTransform(), true);

  group.interactable = false;
  EXPECT_TRUE(Tap({450.0f, 250.0f}));
  EXPECT_EQ(frontClicks + backClicks, 0) << "a locked group still blocks";
  EXPECT_FALSE(front.IsInteractable());

  group.interactable = true;
  // Without raycast blocking the whole subtree is skipped in the hit test. At (450, 250) back lies
  // underneath and takes the press, while (650, 350) is covered by front alone.
  group.blocksRaycasts = false;
  EXPECT_TRUE(Tap({450.0f, 250.0f}));
  EXPECT_EQ(backClicks, 1) << "the press goes through the front button to the one below";
  EXPECT_FALSE(Tap({650.0f, 350.0f})) << "nothing else below: the press falls through";

  // A group below that ignores its parents blocks again; a disabled group counts for nothing.
  auto& own = front.GetGameObject().AddComponent<engine::CanvasGroup>();
  // The nearest group is asked first, and this flag stops the walk up before the panel's
  // non-blocking group is reached, so front can be hit again.
  own.ignoreParentGroups = true;
  EXPECT_TRUE(Tap({650.0f, 350.0f}));
  EXPECT_EQ(frontClicks, 1);
  // With its own group disabled, front falls under the panel's settings once more and the press
  // passes through.
  own.SetEnabled(false);
  EXPECT_FALSE(Tap({650.0f, 350.0f}));
}

TEST_F(UiScene, HigherSortingOrderWinsThenTheLaterCanvas) {
  // High is made before Low yet must win, so sorting order comes before creation order. Low and
  // the fixture's canvas tie, and there the later one wins.
  RectTransform& high = MakeCanvas("High", 5);
  RectTransform& low = MakeCanvas("Low", 0);
  int baseClicks = 0;
  int highClicks = 0;
  int lowClicks = 0;
  ButtonBox(canvas, "Base", {0.0f, 0.0f}, {400.0f, 400.0f}, baseClicks);
  ButtonBox(high, "OnHigh", {0.0f, 0.0f}, {200.0f, 200.0f}, highClicks);
  ButtonBox(low, "OnLow", {0.0f, 0.0f}, {300.0f, 300.0f}, lowClicks);
  // The buttons are nested squares of 200, 300 and 400. The first tap is inside all three, the
  // second inside Low's and the base one, the third inside the base one alone, so one click each
  // proves the whole order.
  Tap({100.0f, 100.0f});
  Tap({250.0f, 250.0f});
  Tap({350.0f, 350.0f});
  EXPECT_EQ(highClicks, 1);
  EXPECT_EQ(lowClicks, 1) << "at equal orders the later canvas is on top";
  EXPECT_EQ(baseClicks, 1);
}

TEST_F(UiScene, WorldSpaceCanvasTakesPressesThroughItsCamera) {
  // A 1000-unit panel scaled to 10 m, 5 m in front of a camera that looks along +z and sees ±10 m
  // across a 1248-pixel-wide view, y likewise over 2688 pixels.
  RectTransform& panel = RectTransform::CreateObject(world, "Panel");
  auto& worldCanvas = panel.GetGameObject().AddComponent<engine::Canvas>();
  worldCanvas.renderMode = engine::CanvasRenderMode::WorldSpace;
  panel.GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  panel.GetTransform().SetLocalScale(glm::vec3(0.01f));
  int clicks = 0;
  // The key is 200 of the panel's units wide and centred in it. At a scale of 0.01 it reaches 1 m
  // either side of the origin.
  Button& key = ButtonBox(panel, "Key", {400.0f, 400.0f}, {600.0f, 600.0f}, clicks);
  const glm::vec2 screen(1248.0f, 2688.0f);
  // Maps metres to pixels: the 20 m view spans the screen and the origin is its middle. So 0 m
  // lands on pixel (624, 1344), and 1.5 m is 0.575 of the way across, about x = 718.
  auto toScreen = [&](glm::vec2 world) { return (world / 20.0f + 0.5f) * screen; };

  EXPECT_FALSE(Tap(toScreen({0.0f, 0.0f}))) << "no camera yet";
  // The exact inverse of toScreen. Each pixel becomes a ray starting at z = 0 and running along +z
  // to meet the panel at z = 5. The two formulas must change together or the taps miss.
  worldCanvas.SetEventCamera([screen](glm::vec2 pixel) -> std::optional<engine::UiRay> {
    const glm::vec2 at = (pixel / screen - 0.5f) * 20.0f;
    return engine::UiRay{{at, 0.0f}, {0.0f, 0.0f, 1.0f}};
  });
  EXPECT_TRUE(Tap(toScreen({0.0f, 0.0f})));
  EXPECT_FALSE(Tap(toScreen({1.5f, 1.5f}))) << "beyond the key's metre either side of the centre";
  EXPECT_EQ(clicks, 1);
  // The key pushed into the panel (the machine buttons' press animation) is still hit.
  key.GetTransform().SetLocalPosition(key.GetTransform().LocalPosition() + glm::vec3(0.0f, 0.0f, 10.0f));
  // Ten local units are 0.1 m at this scale, so the key now lies at z = 5.1, behind the panel's
  // plane. The point is just inside its 1 m edge.
  EXPECT_TRUE(Tap(toScreen({0.9f, -0.9f})));
  EXPECT_EQ(clicks, 2);

  // Turned round, the panel shows the camera its back and takes no press, which then goes on to
  // whatever lies behind it.
  panel.GetTransform().SetRotation(glm::angleAxis(glm::radians(180.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
  // The half turn about the vertical axis leaves the key centred on the same ray, so only the way
  // it faces can explain the miss.
  EXPECT_FALSE(Tap(toScreen({0.0f, 0.0f}))) << "seen from behind";
  EXPECT_EQ(clicks, 2);
  // The identity rotation, w first. Facing the camera again, the key could take the next tap,
  // which makes the overlay's win meaningful.
  panel.GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));

  // A screen-space button over the same pixel is on top of the world.
  int overlayClicks = 0;
  ButtonBox(canvas, "Overlay", toScreen({-0.5f, -0.5f}), toScreen({0.5f, 0.5f}), overlayClicks);
  Tap(toScreen({0.0f, 0.0f}));
  EXPECT_EQ(overlayClicks, 1);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UiScene, ButtonsMadeBetweenFramesAreHitWhereTheLayoutPutsThem) {
  RectTransform& row = Box(canvas, "Row", {0.0f, 0.0f}, {1000.0f, 100.0f});
  // The group alone separates the buttons, which are both created at the same place: the first
  // fills 0..100 and, after 50 of spacing, the second 150..250.
  row.GetGameObject().AddComponent<engine::HorizontalLayoutGroup>().spacing = 50.0f;
  int first = 0;
  int second = 0;
  ButtonBox(row, "First", {0.0f, 0.0f}, {100.0f, 100.0f}, first);
  ButtonBox(row, "Second", {0.0f, 0.0f}, {100.0f, 100.0f}, second);
  // No frame has run: the second button only stands at 150..250 once the group has placed it.
  EXPECT_TRUE(Tap({200.0f, 50.0f}));
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 0);
}

TEST_F(UiScene, SliderFollowsTheDragAndKeepsTheGrabOffsetOnItsHandle) {
  // The bar is 1000 wide starting at x = 100, so a press at x means (x - 100) / 1000: 350 gives
  // 0.25 and 850 gives 0.75.
  RectTransform& bar = Box(canvas, "Bar", {100.0f, 500.0f}, {1100.0f, 560.0f});
  bar.GetGameObject().AddComponent<engine::UiImage>();
  auto& slider = bar.GetGameObject().AddComponent<engine::Slider>();
  RectTransform& fill = RectTransform::CreateObject(world, "Fill", &bar);
  fill.SetSizeDelta(glm::vec2(0.0f));
  // The fill lies over the bar, so it is taken out of the hit test. The handle stays a target,
  // because grabbing it behaves differently from pressing the bar.
  fill.GetGameObject().AddComponent<engine::UiImage>().raycastTarget = false;
  RectTransform& handle = RectTransform::CreateObject(world, "Handle", &bar);
  handle.SetSizeDelta({40.0f, 0.0f});
  handle.GetGameObject().AddComponent<engine::UiImage>();
  slider.fillRect = &fill;
  slider.handleRect = &handle;
  std::vector<float> changes;
  slider.onValueChanged.AddListener([&changes](float v) { changes.push_back(v); });

  ASSERT_TRUE(Press({350.0f, 530.0f}));
  EXPECT_FLOAT_EQ(slider.Value(), 0.25f);
  // This point is above the bar, whose top is at 560. The drag goes on because the slider holds
  // the pointer, and only x matters.
  Move({850.0f, 600.0f});
  EXPECT_FLOAT_EQ(slider.Value(), 0.75f);
  Move({5000.0f, 530.0f});
  EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
  Release({5000.0f, 530.0f});
  // Exactly three changes: positions past the end are clamped to 1, and releasing at the same
  // place reports nothing more.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.75f, 1.0f}));
  // The fill reaches the value, the handle sits on it.
  EXPECT_NEAR(fill.ScreenRect().max.x, 1100.0f, 0.01f);

  slider.SetValue(0.5f);
  EXPECT_NEAR(handle.ScreenRect().Center().x, 600.0f, 0.01f);
  EXPECT_NEAR(fill.ScreenRect().max.x, 600.0f, 0.01f);
  // Taken 10 right of the handle's centre, the value does not jump; a drag of 100 moves it by 0.1.
  ASSERT_TRUE(Press({610.0f, 530.0f}));
  EXPECT_FLOAT_EQ(slider.Value(), 0.5f);
  // The grab was 10 right of the centre, so 710 puts the handle's centre at 700, which is (700 -
  // 100) / 1000 = 0.6.
  Move({710.0f, 530.0f});
  EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
  Release({710.0f, 530.0f});

  slider.interactable = false;
  // A locked slider still takes the press but ignores it; otherwise x = 200 would have set 0.1.
  EXPECT_TRUE(Press({200.0f, 530.0f}));
  Release({200.0f, 530.0f});
  EXPECT_NEAR(slider.Value(), 0.6f, 1e-5f);
}

TEST_F(UiScene, DropdownOpensAListAndAPickRaisesOnValueChanged) {
  RectTransform& box = Box(canvas, "Ab", {100.0f, 1500.0f}, {500.0f, 1580.0f});
  box.GetGameObject().AddComponent<engine::UiImage>();
  auto& dropdown = box.GetGameObject().AddComponent<engine::Dropdown>();
  RectTransform& caption = RectTransform::CreateObject(world, "Caption", &box);
  // Anchors from corner to corner with a zero size delta make the caption fill the box.
  caption.SetAnchors(glm::vec2(0.0f), glm::vec2(1.0f));
  caption.SetSizeDelta(glm::vec2(0.0f));
  dropdown.captionText = &caption.GetGameObject().AddComponent<engine::Text>();
  dropdown.AddOptions({"control", "A", "B"});
  // Adding options writes the current one, index 0, into the caption at once.
  EXPECT_EQ(dropdown.captionText->text, "control");
  std::vector<int> picked;
  dropdown.onValueChanged.AddListener([&picked](int v) { picked.push_back(v); });

  ASSERT_TRUE(Tap(Centre(box)));
  ASSERT_TRUE(dropdown.IsExpanded());
  const auto items = dropdown.Items();
  ASSERT_EQ(items.size(), 3u);
  // Rows hang below the drop-down, one drop-down height each.
  const engine::UiRect third = items[2]->GetComponent<RectTransform>()->ScreenRect();
  // Row 0 starts at the box's bottom edge, 1500, and each row is 80 high, so the third row's top
  // is at 1340.
  EXPECT_NEAR(third.max.y, 1500.0f - 2.0f * 80.0f, 0.01f);
  EXPECT_NEAR(third.min.x, 100.0f, 0.01f);
  EXPECT_EQ(items[2]->GetGameObject().GetComponentInChildren<engine::Text>()->text, "B");

  ASSERT_TRUE(Tap(third.Center()));
  EXPECT_EQ(picked, std::vector<int>{2});
  EXPECT_EQ(dropdown.Value(), 2);
  EXPECT_EQ(dropdown.captionText->text, "B");
  EXPECT_FALSE(dropdown.IsExpanded());
  world.Run(1, 0.1f);
  EXPECT_EQ(world.Find("Ab List"), nullptr) << "the list is gone";

  // A press beside the open list closes it without a change; picking the current option raises nothing.
  Tap(Centre(box));
  ASSERT_TRUE(dropdown.IsExpanded());
  EXPECT_TRUE(Tap({1000.0f, 100.0f})) << "the blocker takes the press";
  EXPECT_FALSE(dropdown.IsExpanded());
  Tap(Centre(box));
  Tap(dropdown.Items()[2]->GetComponent<RectTransform>()->ScreenRect().Center());
  // The second pick chooses index 2, which is already the value, so the recorded list does not
  // grow.
  EXPECT_EQ(picked, std::vector<int>{2});
}

TEST_F(UiScene, DropdownNearTheBottomOpensUpwards) {
  // Two rows of 80 need 160 but only 40 is free below the box, so the list goes above it, from 120
  // to 280. The rows keep their order from top to bottom, so the last one touches the box.
  RectTransform& box = Box(canvas, "Low", {100.0f, 40.0f}, {500.0f, 120.0f});
  box.GetGameObject().AddComponent<engine::UiImage>();
  auto& dropdown = box.GetGameObject().AddComponent<engine::Dropdown>();
  dropdown.AddOptions({"one", "two"});
  dropdown.Show();
  const auto items = dropdown.Items();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_NEAR(items[1]->GetComponent<RectTransform>()->ScreenRect().min.y, 120.0f, 0.01f);
  EXPECT_NEAR(items[0]->GetComponent<RectTransform>()->ScreenRect().max.y, 280.0f, 0.01f);
}

TEST_F(UiScene, InputFieldFocusesOnClickAndEndsEditingOnAPressElsewhere) {
  RectTransform& box = Box(canvas, "Code", {100.0f, 1000.0f}, {700.0f, 1100.0f});
  box.GetGameObject().AddComponent<engine::UiImage>();
  auto& field = box.GetGameObject().AddComponent<engine::InputField>();
  RectTransform& shown = RectTransform::CreateObject(world, "Text", &box);
  field.textComponent = &shown.GetGameObject().AddComponent<engine::Text>();
  RectTransform& hint = RectTransform::CreateObject(world, "Placeholder", &box);
  field.placeholder = &hint.GetGameObject().AddComponent<engine::Text>();
  // The password type changes only what is displayed; the listeners below still receive the real
  // text.
  field.contentType = engine::InputContentType::Password;
  int focused = 0;
  std::vector<std::string> changes;
  std::vector<std::string> ended;
  field.onFocus.AddListener([&focused] { ++focused; });
  field.onValueChanged.AddListener([&changes](const std::string& t) { changes.push_back(t); });
  field.onEndEdit.AddListener([&ended](const std::string& t) { ended.push_back(t); });

  field.InsertText("x");
  EXPECT_TRUE(changes.empty()) << "typing goes nowhere before focus";
  ASSERT_TRUE(Tap(Centre(box)));
  EXPECT_EQ(focused, 1);
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(events.FocusedField(), &field);
  // Two characters in three UTF-8 bytes. One insert reports one change, and the star count shows
  // that characters are counted, not bytes.
  field.InsertText("sé");
  field.InsertText("7");
  field.DeleteBackward();
  EXPECT_EQ(changes, (std::vector<std::string>{"sé", "sé7", "sé"}));
  EXPECT_EQ(field.textComponent->text, "**") << "one star per character";
  EXPECT_FALSE(field.placeholder->IsEnabled());

  // Tapping the field again keeps editing; a press outside every UI ends it and still falls through.
  Tap(Centre(box));
  EXPECT_TRUE(ended.empty());
  // Two results of one press: editing ends, reporting the plain text once, yet the press is not
  // taken because no UI lies under it.
  EXPECT_FALSE(Press({1200.0f, 2600.0f}));
  EXPECT_EQ(ended, std::vector<std::string>{"sé"});
  EXPECT_FALSE(field.IsFocused());
  // Still one, so the second tap on the focused field did not raise onFocus again.
  EXPECT_EQ(focused, 1);
}
