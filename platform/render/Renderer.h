#pragma once

#include "platform/core/Billboard.h"
#include "platform/render/CameraView.h"
#include "platform/render/Font.h"
#include "platform/render/Image.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/PrimitiveMeshes.h"
#include "platform/render/QuadDraw.h"
#include "platform/render/Texture.h"
#include "platform/render/Window.h"

#include <glm/mat4x4.hpp>

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct FrameStats {
  int meshDraws = 0;
  int shadowDraws = 0;  // meshes drawn into the light's depth map
  int culled = 0;       // meshes outside the camera's view, not drawn
  int billboards = 0;
  int quads = 0;
};

// Draws frames into a Window. Frame order:
//   BeginFrame → SetCamera / SetLight → Submit / DrawBillboards → EndScene → DrawQuad / DrawText → EndFrame,
//   then Screenshot if wanted, then Window::Swap.
// EndScene draws what was submitted so far: opaque meshes front to back, faded meshes back to front, then
// billboards. Screen-space quads are drawn at EndFrame (or ClearDepth) on top of the scene in the order they
// came. Meshes handed to Submit must live until the EndScene or EndFrame that draws them (textures are
// shared). Destroy the renderer before its window.
class Renderer {
 public:
  // Null with a log line when the shaders or the built-in meshes cannot be made.
  static std::unique_ptr<Renderer> Create(Window& window);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  const Mesh& Primitive(PrimitiveShape shape) const;

  void BeginFrame(const glm::vec4& clearColour);
  // `cameraWorld` is the camera's world matrix; the aspect ratio comes from the viewport.
  void SetCamera(const glm::mat4& cameraWorld, float verticalFovDegrees, float nearPlane, float farPlane);
  // `direction` is where the light travels (towards the lit surfaces).
  void SetLight(const glm::vec3& direction, const glm::vec3& colour, float intensity,
                const glm::vec3& ambient);
  // Shadows from the light: a depth map of `distance` metres round the view, darkening shadowed lit
  // surfaces by `strength` (0 none, 1 the light's full share).
  void SetShadows(bool enabled, float distance = 30.0f, float strength = 0.7f);
  // Meshes outside the camera's view are not drawn (but may still cast shadows).
  void Submit(const Mesh& mesh, const Material& material, const glm::mat4& model);
  void DrawBillboards(std::span<const Billboard> billboards,
                      std::shared_ptr<const Texture> texture = nullptr);
  void EndScene();
  // Draws what was submitted and the quads so far, then clears depth, so that what follows draws over
  // the scene and the HUD so far (an overlay camera).
  void ClearDepth();

  void DrawQuad(const QuadDraw& quad);
  // Text with its pivot at `position` (pixels, bottom-left origin); `tint` multiplies the text colour.
  void DrawText(Font& font, std::string_view text, const TextStyle& style, glm::vec2 position,
                glm::vec2 pivot = {0.0f, 0.0f}, const glm::vec4& tint = glm::vec4(1.0f));
  void EndFrame();

  // Waits until the GPU has finished the frame (for timing; reading pixels waits by itself).
  void Finish();
  // The finished frame, rows top-down. Call after EndFrame and before Window::Swap.
  Image ReadPixels();
  // ReadPixels written as a PNG; false with a log line on failure.
  bool Screenshot(const std::string& path);

  const CameraView& Camera() const;
  glm::ivec2 ViewportSize() const;
  const FrameStats& Stats() const;

 private:
  struct State;
  explicit Renderer(std::unique_ptr<State> state);

  std::unique_ptr<State> _state;
};

}  // namespace engine
