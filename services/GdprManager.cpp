/*
 * Asks the player for consent in a window built in code, then passes the answer on. Show stores
 * the callback and builds the window unless one is open. Either button leads to Choose, which
 * saves the answer, informs the attribution side, removes the window and finally runs the
 * callback. The _window reference is what tells an open window from none.
 */
#include "services/GdprManager.h"

#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/I18nElement.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {
namespace {

// Anchors are fractions of the parent, and a zero size delta makes the rectangle fill exactly the
// area between them: 0.08 to 0.92 of a parent 1000 wide gives 840.
engine::RectTransform& Place(engine::World& world, engine::RectTransform& parent, std::string name,
                             glm::vec2 min, glm::vec2 max) {
  engine::RectTransform& rect = engine::RectTransform::CreateObject(world, std::move(name), &parent);
  rect.SetAnchors(min, max);
  rect.SetSizeDelta({0.0f, 0.0f});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

// A label whose text is a translation key, shrinking to fit its rectangle.
void KeyedLabel(engine::RectTransform& rect, const char* key, int size, glm::vec4 colour, bool wrap) {
  auto& text = rect.GetGameObject().AddComponent<engine::Text>();
  text.text = key;
  text.fontSize = size;
  text.color = colour;
  text.alignment = engine::UiAlignment::MiddleCenter;
  // Lets taps on the label reach the button behind it.
  text.raycastTarget = false;
  text.wrap = wrap;
  text.resizeTextForBestFit = true;
  text.maxSize = size;
  // Best fit may halve the size at most, for example from 72 to 36.
  text.minSize = size / 2;
  rect.GetGameObject().AddComponent<I18nElement>();
}

}  // namespace

void GdprManager::Awake() {
  if (QXMANAGER) QXMANAGER->gdprManager = this;
}

void GdprManager::Show(std::function<void(bool)> onDone) {
  // A call while the window is open replaces the waiting callback and keeps the window.
  _onDone = std::move(onDone);
  if (!_window) Build();
}

void GdprManager::Build() {
  engine::World& world = GetWorld();
  engine::GameObject& root = world.CreateGameObject("ConsentWindow", &GetTransform());
  engine::RectTransform& canvasRect = engine::RectTransform::Ensure(root);
  root.AddComponent<engine::Canvas>().sortingOrder = SORTING_ORDER;
  root.AddComponent<engine::CanvasScaler>();
  _window = &root;
  Place(world, canvasRect, "Backdrop", {0.0f, 0.0f}, {1.0f, 1.0f})
      .GetGameObject()
      .AddComponent<engine::UiImage>()
      .color = {0.0f, 0.0f, 0.0f, 0.7f};
  engine::RectTransform& panel = Place(world, canvasRect, "Panel", {0.08f, 0.3f}, {0.92f, 0.7f});
  panel.GetGameObject().AddComponent<engine::UiImage>().color = {0.98f, 0.98f, 0.98f, 1.0f};
  const glm::vec4 ink{0.15f, 0.2f, 0.22f, 1.0f};
  KeyedLabel(Place(world, panel, "Title", {0.05f, 0.8f}, {0.95f, 0.95f}), "GDPR_TITLE", 72, ink, false);
  KeyedLabel(Place(world, panel, "Message", {0.06f, 0.3f}, {0.94f, 0.78f}), "GDPR_TEXT", 48, ink, true);
  auto button = [&](const char* name, glm::vec2 min, glm::vec2 max, glm::vec4 colour, const char* key,
                    bool consent) {
    engine::RectTransform& rect = Place(world, panel, name, min, max);
    rect.GetGameObject().AddComponent<engine::UiImage>().color = colour;
    auto& pressed = rect.GetGameObject().AddComponent<engine::Button>();
    // The answer is captured by value because the click comes long after this helper has returned.
    pressed.onClick.AddListener(*this, [this, consent] { Choose(consent); });
    KeyedLabel(Place(world, rect, "Label", {0.05f, 0.0f}, {0.95f, 1.0f}), key, 56, glm::vec4(1.0f), false);
    return engine::Ref<engine::Button>(&pressed);
  };
  _decline =
      button("Decline", {0.06f, 0.06f}, {0.47f, 0.24f}, {0.47f, 0.56f, 0.61f, 1.0f}, "GDPR_DECLINE", false);
  _accept =
      button("Accept", {0.53f, 0.06f}, {0.94f, 0.24f}, {0.26f, 0.63f, 0.28f, 1.0f}, "GDPR_ACCEPT", true);
}

void GdprManager::Choose(bool consent) {
  // One answer covers both ads and analytics, and it is stored before the callback runs, so the
  // callback can already read it.
  if (QXMANAGER && QXMANAGER->dataManager) {
    QXMANAGER->dataManager->SetGdprAds(consent);
    QXMANAGER->dataManager->SetGdprAnalytics(consent);
  }
  if (QXMANAGER && QXMANAGER->mmpManager) QXMANAGER->mmpManager->SetConsent(consent);
  if (_window) GetWorld().Destroy(*_window);
  // Clearing the reference lets a later Show build a new window.
  _window.Reset();
  // The member is emptied before the call, so the callback runs once and may itself call Show
  // without its new callback being wiped.
  if (auto done = std::exchange(_onDone, nullptr)) done(consent);
}

}  // namespace Brenvik::Toolvane
