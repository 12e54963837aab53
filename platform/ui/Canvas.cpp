/*
 * Works out a canvas's size, scale and place among other canvases. CanvasSize builds on
 * ScaleFactor, which asks the scaler on the same object. OnEnable remembers that scaler and
 * registers the canvas with the UiSystem, which RootCanvases asks before it falls back to a search
 * of the world.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace engine {

void Canvas::VisitFields(FieldVisitor& fields) {
  fields("renderMode", renderMode)("sortingOrder", sortingOrder)("size", size);
}

bool Canvas::IsRootCanvas() const {
  // Every rectangle's size asks this; the answer changes only with the hierarchy.
  const std::uint64_t version = GetWorld().StructureVersion();
  if (_rootCheckedAt == version) return _isRoot;
  _rootCheckedAt = version;
  _isRoot = true;
  for (const Transform* t = GetTransform().Parent(); t; t = t->Parent())
    if (t->GetGameObject().GetComponent<Canvas>()) _isRoot = false;
  return _isRoot;
}

float Canvas::ScaleFactor() const {
  if (IsWorldSpace()) return 1.0f;
  // A missing or disabled scaler both lead to a factor of 1.
  const CanvasScaler* scaler = _scalerKnown ? _scaler.Get() : GetComponent<CanvasScaler>();
  return scaler && scaler->IsEnabled() ? scaler->ScaleFactorFor(GetWorld().ScreenSize()) : 1.0f;
}

glm::vec2 Canvas::CanvasSize() const {
  if (IsWorldSpace()) return size;
  // A 1080 x 2340 screen at factor 2 is 540 x 1170 canvas units.
  return glm::vec2(GetWorld().ScreenSize()) / ScaleFactor();
}

std::optional<UiRay> Canvas::ScreenRay(glm::vec2 screenPoint) const {
  // Starts one unit before the plane z = 0 and points along +z, so it meets that plane exactly at
  // the screen point.
  if (!IsWorldSpace()) return UiRay{{screenPoint, -1.0f}, {0.0f, 0.0f, 1.0f}};
  if (!_eventCamera) return std::nullopt;
  return _eventCamera(screenPoint);
}

// Each canvas met on the way up replaces the last, so the topmost one wins.
Canvas* Canvas::RootOf(const GameObject& object) {
  Canvas* root = nullptr;
  for (const Transform* t = &object.GetTransform(); t; t = t->Parent())
    if (Canvas* canvas = t->GetGameObject().GetComponent<Canvas>()) root = canvas;
  return root;
}

void Canvas::SetScaler(CanvasScaler* scaler) {
  _scaler = scaler;
}

void Canvas::Awake() {
  if (RectTransform* rect = GetComponent<RectTransform>()) rect->SetOwnCanvas(this);
}

void Canvas::OnEnable() {
  // A scaler enabled later reports itself through SetScaler, so either order of enabling works.
  _scaler = GetComponent<CanvasScaler>();
  _scalerKnown = true;
  if (UiSystem* ui = GetWorld().GetSystem<UiSystem>()) ui->Track(*this);
}

std::vector<Canvas*> Canvas::RootCanvases(World& world) {
  if (UiSystem* ui = world.GetSystem<UiSystem>()) return ui->RootCanvases(world);
  std::vector<Canvas*> roots;
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>())
    if (canvas->IsEnabled() && canvas->IsRootCanvas()) roots.push_back(canvas);
  return roots;
}

void Canvas::SortByHierarchy(const World& world, std::vector<Canvas*>& canvases) {
  // Place in the hierarchy as the sibling indices from the root down, the root's being its place
  // among the world's roots.
  auto path = [&world](const Canvas* canvas) {
    std::vector<int> indices;
    const Transform* t = &canvas->GetTransform();
    for (; t->Parent(); t = t->Parent()) indices.push_back(t->SiblingIndex());
    const auto& roots = world.Roots();
    indices.push_back(static_cast<int>(std::find(roots.begin(), roots.end(), t) - roots.begin()));
    std::reverse(indices.begin(), indices.end());
    return indices;
  };
  // Each path is built once rather than in every comparison. Paths compare index by index, so {0,
  // 2} comes before its child {0, 2, 1}, and both before {1}.
  std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
  for (Canvas* canvas : canvases) keyed.emplace_back(path(canvas), canvas);
  std::sort(keyed.begin(), keyed.end());
  for (std::size_t i = 0; i < keyed.size(); ++i) canvases[i] = keyed[i].second;
}

}  // namespace engine
