#include "app/BrowserMainLoop.h"

#include <SDL.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <memory>

#include "app/Application.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/prefs/PreferencesSystem.h"

namespace cladeworks {
namespace {

// The page's one game. It outlives main(): the browser calls back into it for every frame.
struct BrowserGame {
  std::unique_ptr<Application> application;
  bool running = false;
};

BrowserGame& Game() {
  static BrowserGame game;
  return game;
}

// The page's shell (index.html) shows the loading screen until the first frame, then counts frames
// for its own figures; Module.onGameEvent is its hook.
// clang-format off
EM_JS(void, TellPage, (const char* event, double value), {
  if (Module['onGameEvent']) Module['onGameEvent'](UTF8ToString(event), value);
});
// clang-format on

void EndGame() {
  BrowserGame& game = Game();
  if (!game.running) return;
  game.running = false;
  emscripten_cancel_main_loop();
  game.application->End();
  TellPage("quit", 0.0);
}

void RunFrame(void* /*unused*/) {
  BrowserGame& game = Game();
  if (!game.running) return;
  if (!game.application->Frame()) {
    EndGame();
    return;
  }
  const engine::World* world = game.application->GetWorld();
  TellPage("frame", static_cast<double>(world->GetTime().FrameCount()));
}

EM_BOOL OnVisibilityChange(int /*type*/, const EmscriptenVisibilityChangeEvent* event, void* /*data*/) {
  if (event->hidden) RunFrame(nullptr);
  return EM_FALSE;
}

// Older Safari sends only pagehide when a tab closes or the app switches away.
// clang-format off
EM_JS(void, ListenForPageHide, (), {
  window.addEventListener('pagehide', function() {
    if (Module['_cladeworks_page_hidden']) Module['_cladeworks_page_hidden']();
  });
});
// clang-format on

}  // namespace

// Browsers give a hidden page no animation frames, and may drop it without another word: the pause
// must be handled while the page is still told it is being hidden. SDL has queued its window event
// for it by then; one frame now lets the input system pause the world the usual way.
void StepNow() {
  RunFrame(nullptr);
}

int RunInBrowser(CommandLine options) {
  // The content is packed at /content; the data directory is the IndexedDB mount (platform/web/storage.js).
  if (!options.contentDir) options.contentDir = "/content";
  BrowserGame& game = Game();
  game.application = std::make_unique<Application>(std::move(options));
  if (!game.application->Begin()) {
    TellPage("failed", 0.0);
    return 1;
  }
  game.running = true;
  emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibilityChange);
  ListenForPageHide();
  // 0 frames per second: the browser's animation frames. Not simulating an infinite loop keeps main
  // returning, which the wasm exception handling needs.
  emscripten_set_main_loop_arg(&RunFrame, nullptr, 0, EM_FALSE);
  return 0;
}

}  // namespace cladeworks

extern "C" {

// A pagehide without a visibility change before it (older browsers): pause through SDL's own event.
EMSCRIPTEN_KEEPALIVE void cladeworks_page_hidden() {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_HIDDEN;
  SDL_PushEvent(&event);
  cladeworks::StepNow();
}

// Reads one stored int, so that the page's console (and the browser test) can look at the progress
// kept on the device, e.g. cladeworks_stored_int("QX_PLAYER_LAUNCH_COUNT1", 0).
EMSCRIPTEN_KEEPALIVE int cladeworks_stored_int(const char* key, int fallback) {
  const auto& application = cladeworks::Game().application;
  const engine::World* world = application ? application->GetWorld() : nullptr;
  auto* preferences = world ? world->GetSystem<engine::PreferencesSystem>() : nullptr;
  return preferences && key ? preferences->Store().GetInt(key, fallback) : fallback;
}

}  // extern "C"
