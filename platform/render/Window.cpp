/*
 * Opens an SDL window with an OpenGL context and keeps both, with the driver name and context
 * details, in one State. Create picks a video driver, starts SDL video, tries an ES context and
 * then a desktop one, and adds an offscreen target when the window is hidden. Whether that target
 * exists decides what DrawableSize, BindFramebuffer and Swap act on. BindFramebuffer and Swap do
 * not switch contexts, so with several windows MakeCurrent has to come before them.
 */
#include "platform/render/Window.h"

#include "platform/core/Log.h"
#include "platform/render/RenderTarget.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace engine {
namespace {

// SDL counts subsystem initialisations itself, so every window holds one reference to the video subsystem.
class SdlVideo {
 public:
  SdlVideo() = default;
  ~SdlVideo() {
    // Set only when Init succeeded, so a failed start does not give back a reference it never
    // took.
    if (_initialised) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;

  bool Init(const std::string& driver) {
    // Override priority lets the configured driver win over an SDL_VIDEODRIVER environment
    // variable.
    if (!driver.empty()) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    // If video is already running this only raises SDL's count and the driver hint has no effect,
    // which is why Create compares the driver afterwards.
    _initialised = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // The hint is process-wide; leaving it set would force the driver on every later window.
    if (!driver.empty()) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    return _initialised;
  }

 private:
  bool _initialised = false;
};

struct WindowDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct ContextDeleter {
  void operator()(void* context) const { SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context)); }
};

// An empty result leaves the choice to SDL.
std::string ChooseDriver(const WindowConfig& config) {
  if (!config.videoDriver.empty()) return config.videoDriver;
#if defined(__EMSCRIPTEN__)
  return {};  // the page's canvas is the display
#else
  const bool hasDisplay = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  // A driver named in the environment is respected even without a display, so the fallback applies
  // only when all three variables are unset.
  if (std::getenv("SDL_VIDEODRIVER") == nullptr && !hasDisplay) return "offscreen";
  return {};
#endif
}

std::string GlString(GLenum name) {
  // glGetString returns null on error, and building a std::string from null is undefined.
  const auto* text = reinterpret_cast<const char*>(glGetString(name));
  return text ? text : "";
}

}  // namespace

// Members are destroyed from the bottom up, so the offscreen target goes while its context exists,
// the context before its window, and SDL video last. Keep this order when adding members.
struct Window::State {
  SdlVideo video;
  std::unique_ptr<SDL_Window, WindowDeleter> window;
  std::unique_ptr<void, ContextDeleter> context;
  std::unique_ptr<RenderTarget> offscreen;
  GlInfo info;
  std::string driver;

  bool CreateWindowAndContext(const WindowConfig& config, bool es);
};

Window::Window(std::unique_ptr<State> state) : _state(std::move(state)) {}
Window::~Window() = default;

std::unique_ptr<Window> Window::Create(const WindowConfig& config) {
  auto state = std::make_unique<State>();
  const std::string driver = ChooseDriver(config);
  if (!state->video.Init(driver)) {
    LogError("Window: SDL video init failed (driver '" + (driver.empty() ? std::string("default") : driver) +
             "'): " + SDL_GetError());
    return nullptr;
  }
  state->driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  // With video already running on "x11", a request for "offscreen" ends here; dropping the state
  // gives the new reference back.
  if (!config.videoDriver.empty() && state->driver != config.videoDriver) {
    LogError("Window: video already runs on driver '" + state->driver + "', cannot switch to '" +
             config.videoDriver + "'");
    return nullptr;
  }
  // A failed attempt leaves no window or context behind, so the desktop attempt starts afresh with
  // its own attributes.
  if (!state->CreateWindowAndContext(config, true) && !state->CreateWindowAndContext(config, false)) {
    LogError("Window: no OpenGL ES 3.0 or OpenGL 3.3 context on driver '" + state->driver + "'");
    return nullptr;
  }
  // The swap interval belongs to the current context, so this has to follow context creation.
  if (SDL_GL_SetSwapInterval(config.vsync ? 1 : 0) != 0) LogDebug("Window: swap interval not set (harmless)");
  if (!config.visible) {
    state->offscreen = RenderTarget::Create(config.size);
    if (!state->offscreen) return nullptr;
  }
  const GlInfo& info = state->info;
  LogInfo("Window: " + state->driver + ", " + info.versionText + ", " + info.renderer +
          (config.visible ? "" : ", offscreen target"));
  // The constructor is private, which make_unique could not reach.
  return std::unique_ptr<Window>(new Window(std::move(state)));
}

namespace {

void SetContextAttributes(bool es) {
  // SDL keeps these attributes globally and reads them when the window and context are created, so
  // leftovers from an earlier attempt are cleared first.
  SDL_GL_ResetAttributes();
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

}  // namespace

// On success the new context is current; on failure both handles are empty.
bool Window::State::CreateWindowAndContext(const WindowConfig& config, bool es) {
  const std::string kind = es ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
  SetContextAttributes(es);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (config.resizable) flags |= SDL_WINDOW_RESIZABLE;
  context.reset();
  window.reset(SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                config.size.x, config.size.y, flags));
  if (!window) {
    LogWarning("Window: cannot create a window for " + kind + ": " + SDL_GetError());
    return false;
  }
  context.reset(SDL_GL_CreateContext(window.get()));
  if (!context || SDL_GL_MakeCurrent(window.get(), context.get()) != 0) {
    // The error text is read before the resets, since their SDL calls could replace it.
    LogWarning("Window: cannot create an " + kind + " context: " + SDL_GetError());
    context.reset();
    window.reset();
    return false;
  }
  const int version = epoxy_gl_version();
  // A driver may return another version or kind than requested. Versions are ten times the major
  // plus the minor, so ES 3.2 gives 32 and passes the ES minimum of 30, while a desktop context is
  // refused in the ES attempt whatever its version.
  if (version < (es ? 30 : 33) || epoxy_is_desktop_gl() == es) {
    LogWarning("Window: asked for " + kind + ", got '" + GlString(GL_VERSION) + "'");
    context.reset();
    window.reset();
    return false;
  }
  info = {es, version, GlString(GL_VENDOR), GlString(GL_RENDERER), GlString(GL_VERSION)};
  return true;
}

SDL_Window* Window::Handle() const {
  return _state->window.get();
}
std::uint32_t Window::Id() const {
  return SDL_GetWindowID(_state->window.get());
}
bool Window::IsOffscreen() const {
  return _state->offscreen != nullptr;
}
const GlInfo& Window::Info() const {
  return _state->info;
}
const std::string& Window::VideoDriver() const {
  return _state->driver;
}

glm::ivec2 Window::DrawableSize() const {
  if (_state->offscreen) return _state->offscreen->Size();
  glm::ivec2 size{0};
  // Counted in pixels, which on a high-DPI display can exceed the size the window was created
  // with.
  SDL_GL_GetDrawableSize(_state->window.get(), &size.x, &size.y);
  return size;
}

void Window::SetOffscreenSize(glm::ivec2 size) {
  if (!_state->offscreen || size == _state->offscreen->Size()) return;
  MakeCurrent();
  // The old target is replaced only once the new one exists, so a failed resize keeps the previous
  // target and size.
  if (auto target = RenderTarget::Create(size)) _state->offscreen = std::move(target);
}

void Window::MakeCurrent() {
  if (SDL_GL_GetCurrentContext() != _state->context.get())
    SDL_GL_MakeCurrent(_state->window.get(), _state->context.get());
}

void Window::BindFramebuffer() {
  if (_state->offscreen) {
    _state->offscreen->Bind();
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
  }
}

void Window::Swap() {
  if (_state->offscreen) {
    // There is no back buffer to show here; the flush submits the queued commands without waiting
    // for them to finish.
    glFlush();
  } else {
    SDL_GL_SwapWindow(_state->window.get());
  }
}

}  // namespace engine
