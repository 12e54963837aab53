#pragma once

// A world with the UI systems and helpers that build widgets in code, shared by the UI tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiRegistration.h"
#include "platform/ui/UiSystem.h"

namespace uitest {

using engine::Button;
using engine::PointerEvent;
using engine::RectTransform;
using engine::UiImage;

inline std::shared_ptr<engine::TypeRegistry> UiTypes() {
  auto types = std::make_shared<engine::TypeRegistry>();
  engine::RegisterUiComponents(*types);
  return types;
}

inline engine::WorldOptions UiWorldOptions(glm::ivec2 screen = {1248, 2688}) {
  return {.types = UiTypes(),
          .resources = std::make_shared<engine::Resources>(CLADEWORKS_TEST_DATA_DIR "/ui"),
          .screenSize = screen};
}

struct UiScene : ::testing::Test {
  engine::World world{UiWorldOptions()};
  engine::UiSystem& ui = world.AddSystem(std::make_unique<engine::UiSystem>());
  engine::UiEventSystem& events = world.AddSystem(std::make_unique<engine::UiEventSystem>(world));
  RectTransform& canvas = MakeCanvas("Canvas");

  // A screen-space canvas at the reference resolution, so canvas units are pixels.
  RectTransform& MakeCanvas(std::string name, int sortingOrder = 0) {
    RectTransform& root = RectTransform::CreateObject(world, std::move(name));
    auto& c = root.GetGameObject().AddComponent<engine::Canvas>();
    c.sortingOrder = sortingOrder;
    root.GetGameObject().AddComponent<engine::CanvasScaler>();
    return root;
  }

  // A rectangle covering [min, max] of its parent, anchored at the parent's bottom-left corner.
  RectTransform& Box(RectTransform& parent, std::string name, glm::vec2 min, glm::vec2 max) {
    RectTransform& rect = RectTransform::CreateObject(world, std::move(name), &parent);
    rect.SetAnchors(glm::vec2(0.0f), glm::vec2(0.0f));
    rect.SetPivot(glm::vec2(0.0f));
    rect.SetSizeDelta(max - min);
    rect.SetAnchoredPosition(min);
    return rect;
  }
  UiImage& ImageBox(RectTransform& parent, std::string name, glm::vec2 min, glm::vec2 max,
                    bool raycastTarget = true) {
    auto& image = Box(parent, std::move(name), min, max).GetGameObject().AddComponent<UiImage>();
    image.raycastTarget = raycastTarget;
    return image;
  }
  // A button with an image, counting its clicks.
  Button& ButtonBox(RectTransform& parent, std::string name, glm::vec2 min, glm::vec2 max, int& clicks) {
    ImageBox(parent, name, min, max);
    auto& button = world.Find(name)->AddComponent<Button>();
    button.onClick.AddListener([&clicks] { ++clicks; });
    return button;
  }

  bool Press(glm::vec2 at, int pointer = 0) {
    return events.OnPointerDown({PointerEvent::Kind::Down, pointer, at});
  }
  void Move(glm::vec2 at, int pointer = 0) { events.OnPointerMove({PointerEvent::Kind::Move, pointer, at}); }
  void Release(glm::vec2 at, int pointer = 0) { events.OnPointerUp({PointerEvent::Kind::Up, pointer, at}); }
  // Press and release at one point; true when the UI took the press.
  bool Tap(glm::vec2 at) {
    const bool taken = Press(at);
    if (taken) Release(at);
    return taken;
  }
  static glm::vec2 Centre(RectTransform& rect) { return rect.ScreenRect().Center(); }
};

}  // namespace uitest
