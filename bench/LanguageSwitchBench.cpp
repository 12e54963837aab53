// Cost of switching the interface language in the shipped main scene with the settings panel open:
// every registered label takes its new text, and the next frame lays the labels out again with the
// real fonts (best fit measures each changed label several times). A switch happens on a tap in the
// language list, so one switch and its frame should stay well inside a frame's budget.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FontTextMeasurer.h"
#include "app/GameTypes.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/TypeRegistry.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/prefs/PreferencesSystem.h"
#include "platform/render/Font.h"
#include "platform/ui/UiEventSystem.h"
#include "platform/ui/UiSystem.h"
#include "services/I18nManager.h"
#include "services/QXManager.h"
#include "services/ServicesBootstrap.h"
#include "services/SettingManager.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::unique_ptr<engine::World> SceneWithFonts() {
  auto types = std::make_shared<engine::TypeRegistry>();
  cladeworks::RegisterGameTypes(*types);
  auto resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
  cladeworks::RegisterGameAssets(*resources);
  auto world = std::make_unique<engine::World>(
      engine::WorldOptions{.types = types, .resources = resources, .seed = 1, .screenSize = {1080, 2340}});
  auto& inputs = world->AddSystem(
      std::make_unique<engine::InputSystem>(std::make_unique<engine::ScriptedInputSource>()));
  auto& uiEvents = world->AddSystem(std::make_unique<engine::UiEventSystem>(*world));
  inputs.AddHandler(uiEvents, engine::InputSystem::kUiPriority);
  std::shared_ptr<engine::Font> font = engine::Font::LoadDefault();
  world->AddSystem(std::make_unique<engine::UiSystem>(std::make_unique<cladeworks::FontTextMeasurer>(font)));
  world->AddSystem(std::make_unique<engine::PreferencesSystem>(engine::PreferencesStore::InMemory()));
  Brenvik::Toolvane::ServicesBootstrap(*world, {.systemLanguage = "en"});
  world->LoadScene(*resources->Load<engine::SceneAsset>("Scenes/Main"));
  return world;
}

void BM_LanguageSwitchAndItsFrame(benchmark::State& state) {
  engine::LogCapture quiet;
  auto world = SceneWithFonts();
  world->Run(2, kFrame);
  auto* root = Brenvik::Toolvane::QXManager::instance();
  root->settingManager->Show();
  world->Run(2, kFrame);
  const std::vector<std::string> languages = root->i18nManager->Languages();
  std::size_t next = 0;
  for (auto _ : state) {
    root->i18nManager->SetLanguage(languages[next++ % languages.size()]);
    world->Step(kFrame);
  }
  state.counters["labels"] = static_cast<double>(root->i18nManager->ElementCount());
}
BENCHMARK(BM_LanguageSwitchAndItsFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
