#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/UiEnums.h"
#include "platform/ui/UiRect.h"

namespace engine {

class CanvasScaler;

// The root of a UI tree. A screen-space overlay canvas covers the screen and draws over the 3D scene;
// its rectangle is the screen divided by the scale factor of a CanvasScaler on the same object (1
// without one), and it places its own Transform so that positions below it come out in pixels. A
// world-space canvas is a `size` rectangle (canvas units) that its Transform puts in the 3D scene.
// Canvases draw in `sortingOrder` (higher on top; equal orders by hierarchy, later on top). A Canvas
// below another canvas is part of that one.
class Canvas final : public Component {
  ENGINE_COMPONENT(Canvas)

  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  glm::vec2 size{1000.0f, 1000.0f};  // world-space canvases only

  void VisitFields(FieldVisitor& fields) override;

  bool IsRootCanvas() const;
  bool IsWorldSpace() const { return renderMode == CanvasRenderMode::WorldSpace; }
  // Pixels per canvas unit of a screen-space canvas; 1 for world space.
  float ScaleFactor() const;
  // The canvas rectangle's size in canvas units.
  glm::vec2 CanvasSize() const;

  // World-space canvases take presses only through a camera: `screenPointToRay` gives the world ray
  // from the camera through a screen pixel (origin bottom-left), as the game camera computes it.
  using EventCamera = std::function<std::optional<UiRay>(glm::vec2 screenPoint)>;
  void SetEventCamera(EventCamera screenPointToRay) { _eventCamera = std::move(screenPointToRay); }
  bool HasEventCamera() const { return static_cast<bool>(_eventCamera); }
  // The ray under a screen point: straight into the screen for overlays, through the event camera
  // for world space (nothing without a camera).
  std::optional<UiRay> ScreenRay(glm::vec2 screenPoint) const;

  // The root canvas above (or on) `object`, or nullptr.
  static Canvas* RootOf(const GameObject& object);
  // The world's active, enabled root canvases in hierarchy order (kept by the UiSystem when there is
  // one, found by walking the scene otherwise).
  static std::vector<Canvas*> RootCanvases(World& world);
  static void SortByHierarchy(const World& world, std::vector<Canvas*>& canvases);

  void Awake() override;
  void OnEnable() override;
  // Called by a CanvasScaler on this object when it is enabled.
  void SetScaler(CanvasScaler* scaler);

 private:
  EventCamera _eventCamera;
  // The scaler on this object, remembered because every rectangle's size reads the scale factor.
  Ref<CanvasScaler> _scaler;
  bool _scalerKnown = false;  // before the first OnEnable the scaler is looked up each time
  // Whether a canvas sits above this one, as of the world's structure version `_rootCheckedAt`.
  mutable bool _isRoot = true;
  mutable std::uint64_t _rootCheckedAt = 0;
};

}  // namespace engine
