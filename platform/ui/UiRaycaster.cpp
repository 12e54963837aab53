#include "platform/ui/UiRaycaster.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Whether the ray meets the graphic's back: its front faces a viewer looking along its +z axis.
bool SeenFromBehind(const RectTransform& rect, const UiRay& ray) {
  const glm::mat4 toWorld = rect.GetTransform().LocalToWorldMatrix();
  const glm::vec3 normal = glm::cross(glm::vec3(toWorld[0]), glm::vec3(toWorld[1]));
  return glm::dot(normal, ray.direction) < 0.0f;
}

}  // namespace

std::vector<Canvas*> UiRaycaster::CanvasesTopFirst(World& world) {
  // Reversing the hierarchy order puts later canvases first, and the stable sort keeps that among
  // equal sorting orders.
  std::vector<Canvas*> canvases = Canvas::RootCanvases(world);
  std::reverse(canvases.begin(), canvases.end());
  std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
    if (a->IsWorldSpace() != b->IsWorldSpace()) return !a->IsWorldSpace();
    return a->sortingOrder > b->sortingOrder;
  });
  return canvases;
}

void UiRaycaster::Collect(Transform& transform, std::vector<Graphic*>& out) {
  GameObject& object = transform.GetGameObject();
  // Objects queued for destruction are gone as far as presses go (a closed list's blocker).
  if (!object.ActiveInHierarchy() || object.IsDestroyQueued()) return;
  if (const RectTransform* rect = object.GetComponent<RectTransform>())
    for (Graphic* graphic : rect->Parts().graphics)
      if (graphic->IsEnabled() && graphic->raycastTarget) out.push_back(graphic);
  for (Transform* child : transform.Children()) Collect(*child, out);
}

Graphic* UiRaycaster::RaycastCanvas(Canvas& canvas, glm::vec2 screenPoint) {
  const std::optional<UiRay> ray = canvas.ScreenRay(screenPoint);
  if (!ray) return nullptr;
  std::vector<Graphic*> graphics;
  Collect(canvas.GetTransform(), graphics);
  for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
    Graphic& graphic = **it;
    RectTransform& rect = *graphic.GetComponent<RectTransform>();
    // A world-space graphic seen from behind takes no press: the back of a panel across the room (a
    // station's keys seen through the doorway of the next room) must not swallow the drag that walks
    // the character there.
    if (canvas.IsWorldSpace() && SeenFromBehind(rect, *ray)) continue;
    const std::optional<glm::vec2> local = rect.RayToLocal(*ray);
    if (!local || !rect.Rect().Contains(*local)) continue;
    if (!CanvasGroup::Resolve(graphic.GetGameObject()).blocksRaycasts) continue;
    return &graphic;
  }
  return nullptr;
}

UiHit UiRaycaster::Raycast(World& world, glm::vec2 screenPoint) {
  for (Canvas* canvas : CanvasesTopFirst(world))
    if (Graphic* graphic = RaycastCanvas(*canvas, screenPoint)) return {graphic, canvas};
  return {};
}

}  // namespace engine
