/*
 * Builds the world for one run of the game, steps it frame by frame and shuts it down. Run makes
 * the whole trip itself: Begin, then Frame until it returns false or a stop signal arrives, then
 * End. A host with its own loop makes the same calls. Begin relies on Setup, where the order
 * matters: headless mode, seed and delta are settled first, then the window, and the world is
 * built from the results. Systems come next, then the services, and the scene is loaded last.
 */
#include "app/Application.h"
#include "app/FontTextMeasurer.h"
#include "app/GameTypes.h"
#include "platform/draw/SceneDrawing.h"
#include "services/ServicesBootstrap.h"

#include <SDL.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/input/Haptics.h"
#include "platform/input/InputSession.h"
#include "platform/input/InputSystem.h"
#include "platform/input/SdlInputSource.h"
#include "platform/net/UrlHandler.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferencesSystem.h"
#include "platform/render/Font.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Window.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"

namespace cladeworks {
namespace {

// With this fixed step 60 frames make one second of game time, however fast the machine gets
// through them.
constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr double kStatusInterval = 10.0;  // real seconds between status lines of an endless headless run
constexpr const char* kMainScene = "Scenes/Main";
// In pixels. It stands in for the window's size when there is no window, so the world still has a
// screen size.
const glm::ivec2 kDefaultScreen{540, 1170};

// A signal handler may only touch a flag; the frame loop reads it and quits cleanly, saving progress.
volatile std::sig_atomic_t gStopSignal = 0;

void OnStopSignal(int) {
  gStopSignal = 1;
}

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  // If the link cannot be read the result is an empty path, and FindContent then looks for
  // "content" in the working directory. For /opt/game/cladeworks the result is /opt/game.
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

Application::Application(CommandLine options) : _options(std::move(options)) {}

// Left to member order, _drawing, declared last, would go before the world whose render system it
// is installed in. Defining the destructor here also lets the header manage with forward
// declarations of the types its unique_ptrs own.
Application::~Application() {
  // Components may hold GL resources: the world goes before the renderer and the window.
  _world.reset();
  _drawing.reset();
  _renderer.reset();
  _window.reset();
}

std::filesystem::path Application::FindContent(const CommandLine& options) {
  // Returned without a check: Setup tests the folder and fails with a message, and does not fall
  // back to the other places.
  if (options.contentDir) return *options.contentDir;
  const std::filesystem::path besideExecutable = ExecutableDirectory() / "content";
  std::error_code error;
  if (std::filesystem::is_directory(besideExecutable, error)) return besideExecutable;
  return CLADEWORKS_CONTENT_DIR;
}

bool Application::HasDisplay() {
#if defined(__EMSCRIPTEN__)
  return true;  // the page's canvas
#else
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable that is set but empty counts as no display.
  return (x11 && *x11) || (wayland && *wayland);
#endif
}

bool Application::OpenWindow() {
  engine::WindowConfig config;
  // Headless runs that want screenshots still draw, into a hidden offscreen target.
  config.visible = !_headless;
  _window = engine::Window::Create(config);
  if (_window) _renderer = engine::Renderer::Create(*_window);
  if (_renderer) return true;
  // A window without a renderer is dropped too, so the two are either both set or both null
  // afterwards.
  _renderer.reset();
  _window.reset();
  return false;
}

// Needs _world, _seed and _delta, and uses the window if there is one. It leaves _dataDirectory
// set for the services. It returns false only when the input system cannot be created, which makes
// Setup fail.
bool Application::AddSystems() {
  engine::World& world = *_world;
  std::unique_ptr<engine::InputSource> live;
  // Without a window there is no live input, and a null source is passed on.
  if (_window) live = std::make_unique<engine::SdlInputSource>(_window->Handle());
  engine::InputSessionOptions input;
  if (_options.recordFile) input.recordFile = *_options.recordFile;
  if (_options.replayFile) input.replayFile = *_options.replayFile;
  input.conditions = {world.ScreenSize(), _seed, _delta};
  auto inputSystem = engine::CreateInputSystem(std::move(live), input);
  if (!inputSystem) return false;
  engine::InputSystem& inputs = world.AddSystem(std::move(inputSystem));
  // Presses go to the UI first; what it does not take reaches the gesture host.
  auto& uiEvents = world.AddSystem(std::make_unique<engine::UiEventSystem>(world));
  inputs.AddHandler(uiEvents, engine::InputSystem::kUiPriority);
  world.AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine::AudioDeviceOptions audio;
  if (_headless) audio.output = engine::AudioOutput::Loopback;
  world.AddSystem(std::make_unique<engine::AudioSystem>(audio));
  // Layout and draw lists are built in the render phase, before the render system draws them.
  std::shared_ptr<engine::Font> font = engine::Font::LoadDefault();
  // The measurer shares its font with the scene drawing, so it has to be copied here before the
  // last use below moves it away.
  world.AddSystem(std::make_unique<engine::UiSystem>(std::make_unique<FontTextMeasurer>(font)));
  // Both pointers may be null, as in a headless run without screenshots.
  auto& render = world.AddSystem(std::make_unique<engine::RenderSystem>(_renderer.get(), _window.get()));
  for (const ScreenshotRequest& shot : _options.screenshots) render.RequestScreenshot(shot.frame, shot.file);
  render.SetDrawOnlyForScreenshots(_headless);
  _drawing = std::make_unique<engine::SceneDrawing>(world, std::move(font));
  _drawing->Install(render);

  const engine::DataDirectory data = engine::DataDirectory::Resolve(_options.dataDir.value_or(""));
  // Without a ready data folder the run still goes on: the preferences get an in-memory store and
  // _dataDirectory stays empty.
  auto store = data.IsReady()
                   ? engine::PreferencesStore::Open(data.File(engine::PreferencesStore::kDefaultFileName))
                   : engine::PreferencesStore::InMemory();
  world.AddSystem(std::make_unique<engine::PreferencesSystem>(std::move(store)));
  // Without a screen nobody feels a vibration or sees a browser: both are only recorded and logged.
  world.AddSystem(std::make_unique<engine::Haptics>(!_headless));
  world.AddSystem(std::make_unique<engine::UrlHandler>(_headless ? engine::UrlHandler::Mode::LogOnly
                                                                 : engine::UrlHandler::Mode::System));
  _dataDirectory = data.IsReady() ? data.Path() : std::filesystem::path();
  return true;
}

bool Application::Setup() {
  _headless = _options.headless || !HasDisplay();
  _seed = _options.seed.value_or(std::random_device{}());
  // 0 means measured time, so a windowed run without --delta follows the clock; Frame tests for a
  // value above 0.
  _delta = _options.delta.value_or(_headless ? kHeadlessDelta : 0.0f);

  // Said before the window's own line, so that a headless run that draws screenshots offscreen reads
  // in order.
  if (_headless) {
    engine::LogInfo(std::string(HasDisplay() || _options.headless ? "Display: running headless"
                                                                  : "Display: none found, running headless") +
                    (_options.screenshots.empty() ? "" : " (drawing offscreen for the screenshots)"));
  }
  // A window is tried for a normal run, or for a headless one that wants screenshots. Only the
  // normal run has to change course when that fails; a headless one simply carries on without a
  // window.
  if ((!_headless || !_options.screenshots.empty()) && !OpenWindow() && !_headless) {
    engine::LogWarning("Display: no window could be opened, running headless");
    _headless = true;
    // The delta was chosen for a windowed run and may be 0, so it is worked out again now that the
    // run is headless.
    _delta = _options.delta.value_or(kHeadlessDelta);
  }

  const std::filesystem::path content = FindContent(_options);
  std::error_code error;
  if (!std::filesystem::is_directory(content, error)) {
    engine::LogError("the content folder " + content.string() + " does not exist" +
                     (_options.contentDir ? " (given with --content)" : ""));
    return false;
  }
  _types = std::make_shared<engine::TypeRegistry>();
  RegisterGameTypes(*_types);
  _resources = std::make_shared<engine::Resources>(content);
  RegisterGameAssets(*_resources);

  engine::WorldOptions worldOptions;
  worldOptions.types = _types;
  worldOptions.resources = _resources;
  worldOptions.seed = _seed;
  worldOptions.screenSize = _window ? _window->DrawableSize() : kDefaultScreen;
  _world = std::make_unique<engine::World>(worldOptions);
  // Has to come before the services, which are given the _dataDirectory it sets.
  if (!AddSystems()) return false;
  // The services root exists before the scene's components are created, and survives scene loads.
  if (!Brenvik::Toolvane::ServicesBootstrap(*_world, {.dataDirectory = _dataDirectory})) return false;

  const std::string scenePath = _options.scene.value_or(kMainScene);
  auto scene = _resources->Load<engine::SceneAsset>(scenePath);
  if (!scene) {
    engine::LogError("the scene '" + scenePath + "' is missing from " + _resources->Root().string());
    return false;
  }
  return _world->LoadScene(*scene);
}

bool Application::Begin() {
  if (!Setup()) return false;
  // The clock starts after Setup, so loading time counts neither in the first measured frame nor
  // in the final frame rate.
  _lastCounter = _startCounter = SDL_GetPerformanceCounter();
  _startFrame = _world->GetTime().FrameCount();
  return true;
}

bool Application::Frame() {
  engine::World& world = *_world;
  if (world.QuitRequested()) return false;
  // Tested before the step, so --frames 0 ends the run without stepping the world at all.
  if (_options.frames && world.GetTime().FrameCount() >= *_options.frames) return false;
  const std::uint64_t now = SDL_GetPerformanceCounter();
  const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const float real = static_cast<float>(static_cast<double>(now - _lastCounter) / frequency);
  // Updated even when the delta is fixed. With measured time, each step covers the time since the
  // previous call, including whatever the host did in between.
  _lastCounter = now;
  world.Step(_delta > 0.0f ? _delta : real);
  ReportProgress(now, frequency);
  return true;
}

// A headless run without a frame limit shows nothing of itself: now and then it says it is still going,
// so it does not look hung.
void Application::ReportProgress(std::uint64_t now, double frequency) {
  if (!_headless || _options.frames) return;
  // 0 marks that no interval has begun; the first call starts one instead of reporting.
  if (_lastReport == 0) _lastReport = now;
  const double seconds = static_cast<double>(now - _lastReport) / frequency;
  if (seconds < kStatusInterval) return;
  const std::int64_t frame = _world->GetTime().FrameCount();
  // The rate covers only the interval since the last line: 7200 new frames in 10 s are reported as
  // 720 frames/s, whatever the run did earlier.
  ReportStatus(seconds, frame - _reportedFrame);
  _lastReport = now;
  _reportedFrame = frame;
}

void Application::End() {
  // Nothing to end if set-up stopped before the world was made.
  if (!_world) return;
  // Logged before the quit, while the world's frame count is still that of the run.
  LogFrameRate();
  _world->Quit();
}

void Application::LogFrameRate() const {
  // How fast a windowed run went, for checking the frame rate from the log.
  const double seconds = static_cast<double>(SDL_GetPerformanceCounter() - _startCounter) /
                         static_cast<double>(SDL_GetPerformanceFrequency());
  const std::int64_t frames = _world->GetTime().FrameCount() - _startFrame;
  // Headless runs are left out, and so are runs with no frames or no elapsed time, which would
  // give no usable rate.
  if (_headless || frames <= 0 || !(seconds > 0.0)) return;
  char line[96];
  std::snprintf(line, sizeof line, "frames: %lld in %.2f s, %.1f fps", static_cast<long long>(frames),
                seconds, static_cast<double>(frames) / seconds);
  engine::LogInfo(line);
}

void Application::ReportStatus(double seconds, std::int64_t frames) const {
  const engine::Time& time = _world->GetTime();
  char line[160];
  std::snprintf(line, sizeof line, "Status: frame %lld, %.0f s of game time, %.0f frames/s",
                static_cast<long long>(time.FrameCount()), time.GameTime(),
                seconds > 0.0 ? static_cast<double>(frames) / seconds : 0.0);
  engine::LogInfo(line);
}

int Application::Run() {
  if (!Begin()) return 1;
  // Set only after Begin, so these handlers replace any that set-up installed for the same
  // signals.
  std::signal(SIGINT, OnStopSignal);
  std::signal(SIGTERM, OnStopSignal);
  if (_headless && !_options.frames)
    engine::LogInfo(
        "Running until stopped: press Ctrl+C (or send SIGTERM) to quit and save; --frames N stops "
        "after N frames");
  // The flag is read between frames: a signal lets the current step finish, and End then quits the
  // world as after a normal run.
  while (!gStopSignal && Frame()) {
  }
  End();
  return 0;
}

}  // namespace cladeworks
