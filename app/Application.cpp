#include "app/Application.h"

#include <unistd.h>

#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/prefs/DataDirectory.h"
#include "platform/prefs/PreferencesSystem.h"

namespace cladeworks {
namespace {

constexpr float kHeadlessDelta = 1.0f / 60.0f;
constexpr const char* kMainScene = "Scenes/Main";

std::filesystem::path ExecutableDirectory() {
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : self.parent_path();
}

}  // namespace

Application::Application(CommandLine options) : _options(std::move(options)) {}

Application::~Application() = default;

std::filesystem::path Application::FindContent(const CommandLine& options) {
  if (options.contentDir) return *options.contentDir;
  const std::filesystem::path besideExecutable = ExecutableDirectory() / "content";
  std::error_code error;
  if (std::filesystem::is_directory(besideExecutable, error)) return besideExecutable;
  return CLADEWORKS_CONTENT_DIR;
}

bool Application::Setup() {
  _types = std::make_shared<engine::TypeRegistry>();
  _resources = std::make_shared<engine::Resources>(FindContent(_options));
  engine::WorldOptions worldOptions;
  worldOptions.types = _types;
  worldOptions.resources = _resources;
  if (_options.seed) worldOptions.seed = *_options.seed;
  _world = std::make_unique<engine::World>(worldOptions);

  const engine::DataDirectory data = engine::DataDirectory::Resolve(_options.dataDir.value_or(""));
  auto store = data.IsReady() ? engine::PreferencesStore::Open(data.File(engine::PreferencesStore::kDefaultFileName))
                              : engine::PreferencesStore::InMemory();
  _world->AddSystem(std::make_unique<engine::PreferencesSystem>(std::move(store)));

  auto scene = _resources->Load<engine::SceneAsset>(kMainScene);
  if (!scene) {
    engine::LogError(std::string("the main scene '") + kMainScene + "' is missing from " + _resources->Root().string());
    return false;
  }
  return _world->LoadScene(*scene);
}

int Application::RunHeadless() {
  const float delta = _options.delta.value_or(kHeadlessDelta);
  if (_options.frames) {
    _world->Run(*_options.frames, delta);
  } else {
    while (!_world->QuitRequested()) _world->Step(delta);
  }
  _world->Quit();
  return 0;
}

int Application::Run() {
  if (!Setup()) return 1;
  engine::LogInfo("Running headless: " + std::to_string(_options.frames.value_or(-1)) + " frames");
  return RunHeadless();
}

}  // namespace cladeworks
