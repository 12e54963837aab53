/*
 * Builds a full-screen text panel from code and keeps its text equal to what a report callback
 * returns. Create assembles the root object, stores the callback and only then runs Build, which
 * lays out the title, the report and the close button. From then on Update asks the callback for
 * fresh text, until Close destroys the root with everything under it.
 */
#include "services/HouseAdDebugScreen.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"

namespace Brenvik::Toolvane {
namespace {

engine::RectTransform& Area(engine::World& world, engine::RectTransform& parent, std::string name,
                            glm::vec2 min, glm::vec2 max) {
  engine::RectTransform& rect = engine::RectTransform::CreateObject(world, std::move(name), &parent);
  // With no size delta the rect covers exactly the fraction of its parent between the anchors: the
  // title, from 0.05 to 0.8 across, takes 75% of the panel's width.
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

engine::Text& Write(engine::RectTransform& rect, std::string text, int size, engine::UiAlignment alignment) {
  auto& label = rect.GetGameObject().AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = alignment;
  // Labels let clicks through, so the X does not block the close button it lies on.
  label.raycastTarget = false;
  return label;
}

}  // namespace

HouseAdDebugScreen& HouseAdDebugScreen::Create(engine::World& world, engine::Transform* parent,
                                               int sortingOrder, std::function<std::string()> report) {
  engine::GameObject& root = world.CreateGameObject("HouseAdDebugScreen", parent);
  engine::RectTransform::Ensure(root);
  root.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  root.AddComponent<engine::CanvasScaler>();
  auto& screen = root.AddComponent<HouseAdDebugScreen>();
  // Has to be set before Build, which ends by calling the source.
  screen._reportSource = std::move(report);
  screen.Build();
  return screen;
}

void HouseAdDebugScreen::Build() {
  engine::World& world = GetWorld();
  engine::RectTransform& root = *GetComponent<engine::RectTransform>();
  engine::RectTransform& panel = Area(world, root, "Panel", {0.0f, 0.0f}, {1.0f, 1.0f});
  panel.GetGameObject().AddComponent<engine::UiImage>().color = {0.05f, 0.08f, 0.12f, 0.97f};
  Write(Area(world, panel, "Title", {0.05f, 0.88f}, {0.8f, 0.95f}), std::string(TITLE), 72,
        engine::UiAlignment::MiddleLeft)
      .fontStyle = engine::UiFontStyle::Bold;
  _report = Write(Area(world, panel, "Report", {0.05f, 0.1f}, {0.95f, 0.86f}), "", 44,
                  engine::UiAlignment::UpperLeft);

  engine::RectTransform& close = Area(world, panel, "Close", {0.82f, 0.88f}, {0.95f, 0.95f});
  close.GetGameObject().AddComponent<engine::UiImage>().color = {0.85f, 0.85f, 0.85f, 1.0f};
  _close = close.GetGameObject().AddComponent<engine::Button>();
  _close->onClick.AddListener(*this, [this] { Close(); });
  Write(Area(world, close, "Label", {0.0f, 0.0f}, {1.0f, 1.0f}), "X", 64, engine::UiAlignment::MiddleCenter)
      .color = {0.0f, 0.0f, 0.0f, 1.0f};
  // Fills in the report now, so the screen does not start out empty.
  Update();
}

void HouseAdDebugScreen::Update() {
  // Calling an empty std::function throws, so a screen without a source just keeps its text.
  if (_report && _reportSource) _report->text = _reportSource();
}

void HouseAdDebugScreen::Close() {
  GetWorld().Destroy(GetGameObject());
}

}  // namespace Brenvik::Toolvane
