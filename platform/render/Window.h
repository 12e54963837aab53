#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowConfig {
  std::string title = "Cladeworks";
  glm::ivec2 size{540, 1170};  // portrait phone proportions
  bool resizable = true;
  // False: the window stays hidden and frames are drawn into an offscreen target of `size`.
  bool visible = true;
  bool vsync = true;
  // Empty: SDL's own choice, or "offscreen" (EGL, no X server needed) when there is no display at all.
  std::string videoDriver{};
};

struct GlInfo {
  bool es = true;   // OpenGL ES context, else desktop core profile
  int version = 0;  // e.g. 32 for 3.2
  std::string vendor{};
  std::string renderer{};
  std::string versionText{};
};

// An SDL window with its OpenGL context: ES 3.0 preferred, desktop GL 3.3 core as fallback (both accept
// GLSL ES 300 shaders on Mesa). The context is current on the calling thread after Create. Does not pump
// events; the input layer does that with Handle() / Id(). Destroy every GL resource (Renderer, textures,
// meshes) before the window; any left over are skipped safely.
class Window {
 public:
  // Null with a log line naming what failed (video driver, window, context); never aborts.
  static std::unique_ptr<Window> Create(const WindowConfig& config = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  SDL_Window* Handle() const;
  std::uint32_t Id() const;
  // Size in pixels of what frames are drawn into (the drawable, or the offscreen target).
  glm::ivec2 DrawableSize() const;
  bool IsOffscreen() const;
  // Resizes the offscreen target; ignored for visible windows, which follow the user's resizing.
  void SetOffscreenSize(glm::ivec2 size);
  const GlInfo& Info() const;
  const std::string& VideoDriver() const;

  void MakeCurrent();
  // Binds the framebuffer frames go to: 0 for the window, or the offscreen target.
  void BindFramebuffer();
  // Presents the frame (a flush for the offscreen target).
  void Swap();

 private:
  struct State;
  explicit Window(std::unique_ptr<State> state);

  std::unique_ptr<State> _state;
};

}  // namespace engine
