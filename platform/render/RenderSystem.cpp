/*
 * Drives one frame of drawing: BeginFrame settles the screen size and whether the frame will be
 * drawn, then Render sorts the cameras, updates the static batches, sets the light, runs a pass
 * per camera and writes due screenshots. Drawers and screenshot requests wait in lists between
 * frames. Render and BeginFrame apply the same test for skipping a frame, so the world's drawn
 * flag matches what happens.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"

namespace engine {
namespace {

// What the scene is lit with when it has no Light: the renderer's own default.
constexpr glm::vec3 kDefaultLightDirection{0.3f, -1.0f, 0.6f};
constexpr glm::vec3 kDefaultAmbient{0.25f};
constexpr glm::vec4 kNoCameraClear{0.0f, 0.0f, 0.0f, 1.0f};

template <class T>
std::vector<T*> ActiveAndEnabled(const World& world) {
  std::vector<T*> found = world.ObjectsOfType<T>();
  std::erase_if(found, [](const T* component) { return !component->IsActiveAndEnabled(); });
  return found;
}

}  // namespace

RenderSystem::RenderSystem(Renderer* renderer, Window* window) : _renderer(renderer), _window(window) {}

void RenderSystem::SetTarget(Renderer* renderer, Window* window) {
  _renderer = renderer;
  _window = window;
}

RenderSystem::DrawerId RenderSystem::AddDrawer(Drawer drawer) {
  // Ids count up and are not reused, so removing an id twice cannot hit a newer drawer.
  const DrawerId id = _nextDrawerId++;
  _drawers.push_back({id, std::move(drawer)});
  return id;
}

void RenderSystem::RemoveDrawer(DrawerId id) {
  // Only cleared here: the list may be being walked by RunDrawers; empty entries are dropped there.
  for (DrawerEntry& entry : _drawers)
    if (entry.id == id) entry.draw = nullptr;
}

void RenderSystem::RequestScreenshot(std::int64_t frame, std::string path) {
  _screenshots.push_back({frame, std::move(path)});
}

void RenderSystem::SyncScreenSize(World& world) const {
  if (_window) {
    // Clamped to at least 1 by 1, so a window reporting 0 by 0 still gives layout and aspect
    // ratios a nonzero size.
    world.SetScreenSize(glm::max(_window->DrawableSize(), glm::ivec2(1)));
  } else if (_renderer) {
    world.SetScreenSize(_renderer->ViewportSize());
  }
}

void RenderSystem::BeginFrame(World& world) {
  SyncScreenSize(world);
  const std::int64_t frame = world.GetTime().FrameCount();
  world.SetFrameDrawn(_renderer && (!_drawOnlyForScreenshots || ScreenshotDue(frame)));
}

void RenderSystem::Render(World& world) {
  const std::int64_t frame = world.GetTime().FrameCount();
  if (!_renderer) {
    // Requests still have to be processed here, or they would pile up without a renderer.
    TakeScreenshots(frame);
    return;
  }
  // Leaves before anything is cleared or swapped, so the window keeps its last picture; requests
  // for later frames stay queued.
  if (_drawOnlyForScreenshots && !ScreenshotDue(frame)) return;
  const Camera* main = Camera::Main(world);
  std::vector<Camera*> cameras = ActiveAndEnabled<Camera>(world);
  // Stable, so cameras of equal depth keep the order in which the world listed them.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  const std::vector<MeshRenderer*> meshes = ActiveAndEnabled<MeshRenderer>(world);
  // Done once before the passes, because each pass submits from these batches.
  _statics.Update(meshes);

  _renderer->BeginFrame(main ? main->clearColor : kNoCameraClear);
  ApplyLight(world);
  for (std::size_t i = 0; i < cameras.size(); ++i) {
    // The first camera relies on the clear in BeginFrame. Later ones clear depth only, so their
    // objects cover the picture already drawn without being hidden by it.
    if (i > 0) {
      _renderer->ClearDepth();
      // Cameras drawn over the first one show a few overlay objects: they cast no shadows.
      _renderer->SetShadows(false);
    }
    DrawCameraPass(*cameras[i], meshes, world);
    if (cameras[i] == main) RunDrawers();
  }
  // Without a main camera no pass above ran the drawers, so they run once here, over everything.
  if (!main) RunDrawers();
  _renderer->EndFrame();
  // Pixels are read before the swap, after which the back buffer's contents are undefined.
  TakeScreenshots(frame);
  if (_window) _window->Swap();
}

bool RenderSystem::ScreenshotDue(std::int64_t frame) const {
  // Overdue requests count too: one for frame 3 is still due at frame 5.
  return std::any_of(_screenshots.begin(), _screenshots.end(),
                     [frame](const ScreenshotRequest& shot) { return shot.frame <= frame; });
}

void RenderSystem::ApplyLight(const World& world) {
  if (const Light* light = Light::Main(world)) {
    _renderer->SetLight(light->Direction(), glm::vec3(light->color), light->intensity,
                        glm::vec3(light->ambientColor));
    _renderer->SetShadows(light->shadows, light->shadowDistance, light->shadowStrength);
  } else {
    // The default direction is about 1.2 long, so it is brought to unit length first.
    _renderer->SetLight(glm::normalize(kDefaultLightDirection), glm::vec3(1.0f), 1.0f, kDefaultAmbient);
    _renderer->SetShadows(false);
  }
}

void RenderSystem::DrawCameraPass(const Camera& camera, const std::vector<MeshRenderer*>& meshes,
                                  World& world) {
  _renderer->SetCamera(camera.PoseMatrix(), camera.fieldOfView, camera.nearClip, camera.farClip);
  // Batchable renderers are skipped because the static batches submitted below draw them;
  // submitting both would draw them twice.
  for (MeshRenderer* mesh : meshes)
    if (camera.Draws(mesh->GetGameObject().Layer()) && !StaticBatches::Batchable(*mesh))
      mesh->Submit(*_renderer, world.GetResources());
  _statics.Submit(*_renderer, camera);
}

void RenderSystem::RunDrawers() {
  // Entries are erased only before the walk starts, so indices stay valid while drawers run.
  std::erase_if(_drawers, [](const DrawerEntry& entry) { return !entry.draw; });
  // Fixed up front, so drawers appended during the walk are left for the next one.
  const std::size_t count = _drawers.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A copy: the drawer may add or remove drawers, which would move or clear the one running.
    const Drawer draw = _drawers[i].draw;
    // Empty when an earlier drawer in this same walk removed this one.
    if (draw) draw(*_renderer, _renderer->Camera());
  }
}

void RenderSystem::TakeScreenshots(std::int64_t frame) {
  // Moves due requests to the tail and keeps the order within both groups: at frame 5, requests
  // for 7, 3 and 5 become 7, then 3 and 5.
  auto due = std::stable_partition(_screenshots.begin(), _screenshots.end(),
                                   [frame](const ScreenshotRequest& r) { return r.frame > frame; });
  // Skips the pixel read, which makes the CPU wait for the GPU, on frames nobody asked for.
  if (due == _screenshots.end()) return;
  if (!_renderer) {
    for (auto it = due; it != _screenshots.end(); ++it)
      LogWarning("screenshot: no renderer, " + it->path + " not written");
  } else {
    // One read serves every request due in this frame.
    const Image picture = _renderer->ReadPixels();
    for (auto it = due; it != _screenshots.end(); ++it)
      if (!picture.Empty() && picture.SavePng(it->path)) LogInfo("screenshot: " + it->path);
  }
  // Erased whether or not the file was written, so a failed save is not tried again.
  _screenshots.erase(due, _screenshots.end());
}

}  // namespace engine
