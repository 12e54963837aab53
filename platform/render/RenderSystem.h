#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "platform/core/WorldSystem.h"
#include "platform/render/StaticBatches.h"

namespace engine {

class Camera;
class CameraView;
class MeshRenderer;
class Renderer;
class Window;

// Draws the world once per frame, after the late steps. The app owns the Window and the Renderer and
// hands them over; without a renderer (headless runs) the system draws nothing and costs nothing.
//
// A frame: clear with the main camera's clear colour; light the scene with the first active Light; for
// every active camera in depth order (each later one over the earlier ones' picture, depth cleared)
// submit every active, enabled MeshRenderer; during the main camera's pass run the extra drawers in the
// order they were added (particles add billboards, UI layers add screen quads); end the frame; write a
// requested screenshot; present the frame on the window when one was given.
//
// With a window, the world's screen size follows the window's drawable size from the start of each
// frame, so camera maths and layout see the size being drawn.
class RenderSystem final : public WorldSystem {
 public:
  using Drawer = std::function<void(Renderer&, const CameraView&)>;
  using DrawerId = int;

  // Both may be null; neither is owned, and both must outlive the system or be replaced first.
  explicit RenderSystem(Renderer* renderer = nullptr, Window* window = nullptr);

  void SetTarget(Renderer* renderer, Window* window = nullptr);
  Renderer* GetRenderer() const { return _renderer; }
  bool HasRenderer() const { return _renderer != nullptr; }

  // Runs every frame with the renderer and the main camera's view (the default view when there is no
  // camera). A drawer may remove itself or others while running; one added meanwhile runs next frame.
  DrawerId AddDrawer(Drawer drawer);
  void RemoveDrawer(DrawerId id);

  // After drawing frame `frame` (World::GetTime().FrameCount(), the first frame is 1) writes the picture
  // as a PNG to `path` and logs "screenshot: <path>". A request for a frame already drawn is taken at
  // the next frame. Without a renderer the request is dropped with a warning when its frame comes.
  void RequestScreenshot(std::int64_t frame, std::string path);
  // For a target nobody looks at (a headless run): draw only the frames whose picture is asked for.
  void SetDrawOnlyForScreenshots(bool only) { _drawOnlyForScreenshots = only; }

  // The world's screen size from the window (or the renderer's last viewport).
  void SyncScreenSize(World& world) const;

  void BeginFrame(World& world) override;
  void Render(World& world) override;

 private:
  struct DrawerEntry {
    DrawerId id;
    Drawer draw;
  };
  struct ScreenshotRequest {
    std::int64_t frame;
    std::string path;
  };

  void ApplyLight(const World& world);
  void DrawCameraPass(const Camera& camera, const std::vector<MeshRenderer*>& meshes, World& world);
  void RunDrawers();
  void TakeScreenshots(std::int64_t frame);

  Renderer* _renderer;
  StaticBatches _statics;
  Window* _window;
  std::vector<DrawerEntry> _drawers;
  bool ScreenshotDue(std::int64_t frame) const;

  bool _drawOnlyForScreenshots = false;

  std::vector<ScreenshotRequest> _screenshots;
  DrawerId _nextDrawerId = 1;
};

}  // namespace engine
