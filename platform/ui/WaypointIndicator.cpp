/*
 * Marks a world point on a canvas with one of two icons: one over the point while it is in view,
 * or a badge at the screen's edge turned towards it. LateUpdate makes the icons if they are
 * missing, asks Placement whether and where the point shows, and otherwise hands over to
 * PlaceOffScreen. Indicators listed in stackAfter are avoided by computing their placements
 * afresh, not by reading their icons, so the order in which indicators update does not matter.
 * Positions are in canvas units, pixels divided by the canvas scale, from the bottom-left corner.
 */
#include "platform/ui/WaypointIndicator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Fields.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void WaypointIndicator::VisitFields(FieldVisitor& fields) {
  fields("onScreenSprite", onScreenSprite)("onScreenColor", onScreenColor)(
      "onScreenIconSize", onScreenIconSize)("worldOffset", worldOffset)("offScreenSprite", offScreenSprite)(
      "offScreenColor", offScreenColor)("offScreenIconSize", offScreenIconSize)("edgeMargin", edgeMargin)(
      "offScreenSymbolColor", offScreenSymbolColor)("offScreenSymbolScale", offScreenSymbolScale)(
      "canvas", canvas)("stackAfter", stackAfter);
}

// Null until CreateIcons has found a canvas, and again after DestroyIcons.
GameObject* WaypointIndicator::OnScreenIcon() const {
  return _onScreenIcon.Get();
}
GameObject* WaypointIndicator::OffScreenIcon() const {
  return _offScreenIcon.Get();
}

// An assigned canvas is taken without checking its mode or whether it is active; only the search
// is limited to active screen-space canvases.
Canvas* WaypointIndicator::TargetCanvas() const {
  if (canvas) return canvas.Get();
  for (Canvas* candidate : GetWorld().ObjectsOfType<Canvas>())
    if (!candidate->IsWorldSpace() && candidate->IsActiveAndEnabled()) return candidate;
  return nullptr;
}

RectTransform& WaypointIndicator::MakeIcon(Canvas& target, const std::string& name, const std::string& sprite,
                                           const glm::vec4& colour, glm::vec2 size) {
  RectTransform* parent = target.GetGameObject().GetComponent<RectTransform>();
  RectTransform& icon = RectTransform::CreateObject(GetWorld(), name, parent);
  // Both anchors at the bottom-left and a centred pivot make the anchored position the icon's
  // centre, which is what the placement code computes.
  icon.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  icon.SetPivot({0.5f, 0.5f});
  icon.SetSizeDelta(size);
  auto& image = icon.GetGameObject().AddComponent<UiImage>();
  image.sprite.path = sprite;
  image.color = colour;
  return icon;
}

// Returns false and makes nothing when there is no canvas yet; OnEnable ignores that because
// LateUpdate tries again.
bool WaypointIndicator::CreateIcons() {
  Canvas* target = TargetCanvas();
  if (!target) return false;
  const std::string name = GetGameObject().Name();
  RectTransform& onScreen =
      MakeIcon(*target, name + " Indicator", onScreenSprite, onScreenColor, onScreenIconSize);
  RectTransform& offScreen =
      MakeIcon(*target, name + " Off-screen Indicator", offScreenSprite, offScreenColor, offScreenIconSize);
  // The edge icon only shows where to look; it never swallows a press meant for the game.
  offScreen.GetGameObject().GetComponent<UiImage>()->raycastTarget = false;
  // As a child of the badge the symbol moves and scales with it; PlaceOffScreen relies on it being
  // child 0.
  RectTransform& symbol = RectTransform::CreateObject(GetWorld(), name + " Off-screen Symbol", &offScreen);
  symbol.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  symbol.SetPivot({0.5f, 0.5f});
  symbol.SetSizeDelta(offScreenIconSize * offScreenSymbolScale);
  auto& symbolImage = symbol.GetGameObject().AddComponent<UiImage>();
  symbolImage.sprite.path = onScreenSprite;
  symbolImage.color = offScreenSymbolColor;
  symbolImage.raycastTarget = false;
  offScreen.GetGameObject().SetActive(false);
  _onScreenIcon = &onScreen.GetGameObject();
  _offScreenIcon = &offScreen.GetGameObject();
  // Raised last, when both icons are stored, so a handler can already use the getters. It is
  // raised again each time the icons are rebuilt, for instance after disabling and enabling.
  onScreenIconCreated.Raise(onScreen.GetGameObject());
  return true;
}

// The icons hang under the canvas, not under this object, so they have to be destroyed explicitly.
void WaypointIndicator::DestroyIcons() {
  if (_onScreenIcon) GetWorld().Destroy(*_onScreenIcon);
  if (_offScreenIcon) GetWorld().Destroy(*_offScreenIcon);
  _onScreenIcon.Reset();
  _offScreenIcon.Reset();
}

void WaypointIndicator::OnEnable() {
  CreateIcons();
}

void WaypointIndicator::OnDisable() {
  DestroyIcons();
}

namespace {
// A stack deeper than this lists itself somewhere; the rest of it is left where it is.
constexpr int kMaxStackDepth = 8;
}  // namespace

// Empty when the point is behind the camera or outside the canvas; a point exactly on the border
// counts as in view. At scale 2, pixel (960, 540) becomes (480, 270).
std::optional<glm::vec2> WaypointIndicator::ViewPosition(const Camera& camera, float scale,
                                                         glm::vec2 canvasSize) const {
  const glm::vec3 screen = camera.WorldToScreenPoint(GetTransform().Position() + worldOffset);
  const glm::vec2 position = glm::vec2(screen) / scale;
  if (screen.z <= 0.0f || position.x < 0.0f || position.y < 0.0f || position.x > canvasSize.x ||
      position.y > canvasSize.y)
    return std::nullopt;
  return position;
}

// Starts from the plain view position and lifts it above the listed icons it overlaps. The depth
// limit ends the recursion when indicators list each other.
std::optional<glm::vec2> WaypointIndicator::Placement(const Camera& camera, float scale, glm::vec2 canvasSize,
                                                      int depth) const {
  std::optional<glm::vec2> position = ViewPosition(camera, scale, canvasSize);
  if (!position || depth >= kMaxStackDepth) return position;
  // Each pass may step onto an icon checked before; as many passes as icons settle any order.
  for (std::size_t pass = 0; pass < stackAfter.size(); ++pass) {
    bool moved = false;
    for (const Ref<WaypointIndicator>& other : stackAfter) {
      if (!other || other.Get() == this || !other->IsActiveAndEnabled()) continue;
      const std::optional<glm::vec2> theirs = other->Placement(camera, scale, canvasSize, depth + 1);
      if (!theirs) continue;
      const glm::vec2 gap = (onScreenIconSize + other->onScreenIconSize) * 0.5f;
      if (std::abs(position->x - theirs->x) >= gap.x || std::abs(position->y - theirs->y) >= gap.y) continue;
      // The move is upwards even if this icon was the lower one. With heights 40 and 60 the gap is
      // 50: at y 320 against 300 the icons overlap, so this one goes to 350.
      position->y = theirs->y + gap.y;
      moved = true;
    }
    if (!moved) break;
  }
  return position;
}

void WaypointIndicator::LateUpdate() {
  // The canvas may appear after this component (scene order); make the icons as soon as it exists.
  if (!_onScreenIcon && !_offScreenIcon && !CreateIcons()) return;
  const Camera* camera = Camera::Main(GetWorld());
  Canvas* target = TargetCanvas();
  // Without a main camera or canvas the icons keep their last state.
  if (!camera || !target || !_onScreenIcon || !_offScreenIcon) return;

  const float scale = std::max(target->ScaleFactor(), 0.0001f);
  const glm::vec2 canvasSize = glm::vec2(GetWorld().ScreenSize()) / scale;
  const std::optional<glm::vec2> placed = Placement(*camera, scale, canvasSize);
  _onScreen = placed.has_value();
  _onScreenIcon->SetActive(_onScreen);
  _offScreenIcon->SetActive(!_onScreen);
  if (_onScreen) {
    // A stacked icon stays below the top edge.
    const glm::vec2 position(placed->x, std::min(placed->y, canvasSize.y - onScreenIconSize.y * 0.5f));
    // Only the drawn position is limited; Placement still gives other indicators the unlimited
    // one.
    _onScreenIcon->GetComponent<RectTransform>()->SetAnchoredPosition(position);
    return;
  }
  PlaceOffScreen(*camera, scale, canvasSize);
}

// Follows the direction from the canvas centre to a box inset by the margin and half the badge. On
// a 1000 by 600 canvas with margin 20 and size 60, the half box is (450, 250); direction (0.6,
// 0.8) reaches it after 312.5, at (687.5, 550).
WaypointIndicator::EdgePlacement WaypointIndicator::OffScreenPlacement(const Camera& camera, float scale,
                                                                       glm::vec2 canvasSize,
                                                                       int depth) const {
  const glm::vec3 point = GetTransform().Position() + worldOffset;
  const glm::vec3 screen = camera.WorldToScreenPoint(point);
  // Direction from the screen's centre towards the station, measured in the camera's own axes so that
  // a station behind the camera still points the right way.
  const CameraView view = camera.View();
  const glm::vec3 toPoint = point - view.Position();
  glm::vec2 direction(glm::dot(toPoint, view.Right()), glm::dot(toPoint, view.Up()));
  // In front of the camera the projected point gives the direction; behind it, projection would
  // mirror the point, so the camera axes stay in use.
  if (screen.z > 0.0f) direction = glm::vec2(screen) / scale - canvasSize * 0.5f;
  // A point straight behind has no direction, and normalizing zero would give NaN; the badge then
  // points down.
  if (glm::length(direction) < 0.0001f) direction = {0.0f, -1.0f};
  direction = glm::normalize(direction);
  const glm::vec2 size = offScreenIconSize * _offScreenSize;
  const glm::vec2 half = canvasSize * 0.5f - glm::vec2(edgeMargin) - size * 0.5f;
  const float reach = std::min(std::abs(direction.x) > 0.0001f ? half.x / std::abs(direction.x) : 1e9f,
                               std::abs(direction.y) > 0.0001f ? half.y / std::abs(direction.y) : 1e9f);
  // The angle turns the badge's up axis: 0 for straight up, -90 for right. A negative reach, from
  // a margin too large for the canvas, leaves the badge at the centre.
  EdgePlacement placed{canvasSize * 0.5f + direction * std::max(reach, 0.0f),
                       glm::degrees(std::atan2(direction.y, direction.x)) - 90.0f};
  if (depth >= kMaxStackDepth) return placed;
  // Badges on one edge line up along it instead of piling up: down the sides, along the top and bottom.
  const glm::vec2 along =
      std::abs(direction.x) * half.y >= std::abs(direction.y) * half.x ? glm::vec2(0, -1) : glm::vec2(1, 0);
  for (const Ref<WaypointIndicator>& other : stackAfter) {
    if (!other || other.Get() == this || !other->IsActiveAndEnabled()) continue;
    if (other->Placement(camera, scale, canvasSize)) continue;  // that one is on screen
    const EdgePlacement theirs = other->OffScreenPlacement(camera, scale, canvasSize, depth + 1);
    const glm::vec2 gap = (size + other->offScreenIconSize * other->_offScreenSize) * 0.5f;
    if (std::abs(placed.position.x - theirs.position.x) >= gap.x ||
        std::abs(placed.position.y - theirs.position.y) >= gap.y)
      continue;
    // The dot product picks the gap along the edge, height on the sides and width at the top or
    // bottom. The extra tenth leaves a space: a gap of 60 puts this badge 66 away.
    placed.position = theirs.position + along * glm::dot(gap, glm::abs(along)) * 1.1f;
  }
  return placed;
}

void WaypointIndicator::PlaceOffScreen(const Camera& camera, float scale, glm::vec2 canvasSize) {
  const EdgePlacement placed = OffScreenPlacement(camera, scale, canvasSize);
  RectTransform& icon = *_offScreenIcon->GetComponent<RectTransform>();
  icon.SetAnchoredPosition(placed.position);
  // The same factor enters the size in OffScreenPlacement, so the margins fit the scaled badge.
  icon.GetTransform().SetLocalScale(glm::vec3(_offScreenSize, _offScreenSize, 1.0f));
  // The badge's pointer (its up axis) points at the station; the symbol inside stays upright.
  icon.GetTransform().SetLocalEulerAngles({0.0f, 0.0f, placed.angle});
  if (Transform* symbol = icon.GetTransform().GetChild(0))
    symbol->SetLocalEulerAngles({0.0f, 0.0f, -placed.angle});
}

}  // namespace engine
