/*
 * Builds a full-screen ad from UI objects in code and runs it off one clock. Create sets up the
 * root object and its canvas, then Build lays out the panel, labels and close button. From then on
 * Update adds real time to _elapsed, and completion, the close button, the count-down text and the
 * automatic close all follow from that value. A press on the close button and the automatic close
 * both end in Close, which destroys the root and reports once.
 */
#include "services/HouseAdOverlay.h"

#include <cmath>
#include <utility>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/I18nElement.h"
#include "services/I18nManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {
namespace {

constexpr glm::vec4 kPanelColour{0.06f, 0.07f, 0.09f, 0.96f};
constexpr glm::vec4 kCloseColour{0.85f, 0.85f, 0.85f, 1.0f};
constexpr glm::vec2 kCloseSize{160.0f, 160.0f};
constexpr glm::vec2 kCloseMargin{-60.0f, -160.0f};

// Translated texts differ in length: each label shrinks to fit its band, down to half its size.
engine::Text& AddLabel(engine::RectTransform& rect, std::string text, int size) {
  auto& label = rect.GetGameObject().AddComponent<engine::Text>();
  label.text = std::move(text);
  label.fontSize = size;
  label.alignment = engine::UiAlignment::MiddleCenter;
  // Labels lie over the buttons, so they must not catch the press meant for the button beneath.
  label.raycastTarget = false;
  label.resizeTextForBestFit = true;
  label.maxSize = size;
  label.minSize = size / 2;
  label.wrap = false;
  return label;
}

// A label whose text is a translation key.
engine::Text& AddKeyedLabel(engine::RectTransform& rect, std::string key, int size) {
  engine::Text& label = AddLabel(rect, std::move(key), size);
  // Added after the text is set: with no key of its own, the element's Awake takes the label's
  // text as the key.
  label.GetGameObject().AddComponent<I18nElement>();
  return label;
}

std::string Translated(std::string_view key, const std::vector<std::string>& args = {}) {
  QXManager* root = BaseManager::qxManager();
  if (!root || !root->i18nManager) return std::string(key);
  return root->i18nManager->GetFormat(key, args);
}

// A band across the parent at `y` (fraction of its height, centre of the band).
engine::RectTransform& Band(engine::World& world, engine::RectTransform& parent, std::string name, float y,
                            float height) {
  engine::RectTransform& rect = engine::RectTransform::CreateObject(world, std::move(name), &parent);
  // Both anchors share the same y, so `height` is the band's real height, while the width follows
  // the parent less 80: a parent 1080 wide gives a band of 1000.
  rect.SetAnchors({0.0f, y}, {1.0f, y});
  rect.SetSizeDelta({-80.0f, height});
  rect.SetAnchoredPosition({0.0f, 0.0f});
  return rect;
}

}  // namespace

HouseAdOverlay& HouseAdOverlay::Create(engine::World& world, engine::Transform* parent,
                                       const Options& options) {
  engine::GameObject& root = world.CreateGameObject("HouseAdOverlay", parent);
  // Build dereferences the RectTransform without a check, so it must exist before Build runs.
  engine::RectTransform::Ensure(root);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = options.sortingOrder;
  root.AddComponent<engine::CanvasScaler>();
  auto& overlay = root.AddComponent<HouseAdOverlay>();
  overlay.Build(options);
  return overlay;
}

engine::RectTransform& HouseAdOverlay::Stretch(engine::RectTransform& parent, std::string name) {
  engine::RectTransform& rect = engine::RectTransform::CreateObject(GetWorld(), std::move(name), &parent);
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  rect.SetSizeDelta({0.0f, 0.0f});
  return rect;
}

void HouseAdOverlay::Build(const Options& options) {
  _options = options;
  engine::World& world = GetWorld();
  engine::RectTransform& root = *GetComponent<engine::RectTransform>();

  engine::RectTransform& panelRect = Stretch(root, "Panel");
  panelRect.GetGameObject().AddComponent<engine::UiImage>().color = kPanelColour;
  auto& panel = panelRect.GetGameObject().AddComponent<engine::Button>();
  // The callback is looked up at the press, not here, so the owner can still set onClicked after
  // Create has returned.
  panel.onClick.AddListener(*this, [this] {
    if (onClicked) onClicked();
  });
  _panel = panel;

  AddKeyedLabel(Band(world, panelRect, "Title", 0.62f, 200.0f), options.title, 96).fontStyle =
      engine::UiFontStyle::Bold;
  AddKeyedLabel(Band(world, panelRect, "Kind", 0.54f, 120.0f),
                options.rewarded ? "HOUSE_AD_KIND_REWARDED" : "HOUSE_AD_KIND_INTERSTITIAL", 56);
  // A plain label, not a keyed one: Refresh writes its translated text with the number filled in,
  // and an I18nElement would overwrite that at a language switch.
  _countdown = AddLabel(Band(world, panelRect, "Countdown", 0.40f, 120.0f), "", 64);

  // Outside the panel, so that a press on it closes instead of counting as a click on the ad.
  engine::RectTransform& closeRect = engine::RectTransform::CreateObject(world, "Close", &root);
  closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  // With anchor and pivot both at the top right, the margin is measured corner to corner: the
  // button spans 60 to 220 in from the right edge and 160 to 320 down from the top.
  closeRect.SetPivot({1.0f, 1.0f});
  closeRect.SetSizeDelta(kCloseSize);
  closeRect.SetAnchoredPosition(kCloseMargin);
  closeRect.GetGameObject().AddComponent<engine::UiImage>().color = kCloseColour;
  auto& close = closeRect.GetGameObject().AddComponent<engine::Button>();
  close.onClick.AddListener(*this, [this] {
    if (CanClose()) Close();
  });
  AddLabel(Stretch(closeRect, "Label"), "X", 72).color = glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
  _closeButton = close;
  // Settles the close button and the count-down before the first Update; with a closeDelay of 0
  // the button is there at once.
  Refresh();
}

void HouseAdOverlay::Update() {
  if (_closed) return;
  // The game is frozen at time scale 0 while the ad is on screen: only real time moves the ad on.
  _elapsed += GetWorld().GetTime().UnscaledDeltaTime();
  // Tested before the automatic close below, so when both times are reached in one frame the
  // reward is reported before the ad closes. _completed is set before the callback and keeps it to
  // a single call.
  if (_options.rewarded && !_completed && _elapsed >= _options.duration) {
    _completed = true;
    if (onCompleted) onCompleted();
  }
  Refresh();
  if (_options.autoCloseAfter > 0.0f && _elapsed >= _options.autoCloseAfter) Close();
}

void HouseAdOverlay::Refresh() {
  if (_closeButton) _closeButton->GetGameObject().SetActive(CanClose());
  if (!_countdown) return;
  // A rewarded ad counts down to its reward, not to the moment it may be closed, so its close
  // button can appear while the count is still running.
  const float until = _options.rewarded ? _options.duration : _options.closeDelay;
  // Rounded up, so that 1 stays until the time is really over: a duration of 15 with 14.2 elapsed
  // shows 1. For an interstitial, the text goes in the same refresh that brings the close button.
  const int left = static_cast<int>(std::ceil(until - _elapsed));
  if (_options.rewarded) {
    _countdown->text = _completed ? Translated("HOUSE_AD_REWARD_EARNED")
                                  : Translated("HOUSE_AD_REWARD_IN", {std::to_string(left)});
  } else {
    _countdown->text = left > 0 ? Translated("HOUSE_AD_CLOSE_IN", {std::to_string(left)}) : "";
  }
}

void HouseAdOverlay::Close() {
  if (_closed) return;
  // Set before anything else happens, so a Close called from inside onClosed returns at once.
  _closed = true;
  GetWorld().Destroy(GetGameObject());
  // The callback is moved into a local first, so it does not depend on this component while it
  // runs.
  if (auto closed = std::exchange(onClosed, nullptr)) closed();
}

}  // namespace Brenvik::Toolvane
