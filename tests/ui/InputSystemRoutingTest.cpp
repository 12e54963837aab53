/*
 * Runs the input system, UI system and UI event system together in one world and feeds them
 * scripted touches, to check who receives each press. The UI event system is registered as an
 * input handler: a press it takes clicks the button, and one it declines goes on to the gesture
 * host, where it appears as a touch marker.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "tests/ui/UiTestScene.h"

// The UI event system behind the real input system: presses on the UI stay there, the rest reach the
// gesture host.
TEST(UiInputRouting, TapsOnTheUiClickAndOtherPressesReachTheGestures) {
  engine::World world(uitest::UiWorldOptions());
  auto owned = std::make_unique<engine::ScriptedInputSource>();
  // Ownership moves into the input system on the next line, so this reference must be taken first
  // to keep scripting touches. It stays valid as long as the world keeps that system.
  engine::ScriptedInputSource& script = *owned;
  auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(std::move(owned)));
  world.AddSystem(std::make_unique<engine::UiSystem>());
  auto& events = world.AddSystem(std::make_unique<engine::UiEventSystem>(world));
  input.AddHandler(events, engine::InputSystem::kUiPriority);
  input.Gestures().ShowTouchMarkers(true);

  engine::RectTransform& root = engine::RectTransform::CreateObject(world, "Canvas");
  root.GetGameObject().AddComponent<engine::Canvas>();
  root.GetGameObject().AddComponent<engine::CanvasScaler>();
  engine::RectTransform& rect = engine::RectTransform::CreateObject(world, "Play", &root);
  rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
  rect.SetPivot(glm::vec2(0.0f));
  rect.SetAnchoredPosition({100.0f, 100.0f});
  rect.SetSizeDelta({200.0f, 200.0f});
  rect.GetGameObject().AddComponent<engine::UiImage>();
  int clicks = 0;
  rect.GetGameObject().AddComponent<engine::Button>().onClick.AddListener([&clicks] { ++clicks; });

  // The first arguments are frame numbers. The first touch, inside the 100..300 square, is down on
  // frame 2 and up on 3; the second, well outside it, lasts from 4 to 6. The Run calls below stop
  // between these steps: after frames 2, 3, 4 and 7.
  script.Press(2, {200.0f, 200.0f}).Release(3, {200.0f, 200.0f});
  script.Press(4, {800.0f, 800.0f}).Release(6, {800.0f, 800.0f});
  world.Run(2, 0.02f);
  EXPECT_EQ(events.CapturedCount(), 1u);
  EXPECT_TRUE(input.Gestures().TouchMarkers().empty()) << "the UI holds the finger";
  world.Run(1, 0.02f);
  EXPECT_EQ(clicks, 1);
  world.Run(1, 0.02f);
  const auto markers = input.Gestures().TouchMarkers();
  EXPECT_EQ(markers.size(), 1u) << "a press beside the UI goes to the gesture host";
  EXPECT_EQ(events.CapturedCount(), 0u);
  world.Run(3, 0.02f);
  // The second touch has been released as well by now, and it added no click.
  EXPECT_EQ(clicks, 1);
}
