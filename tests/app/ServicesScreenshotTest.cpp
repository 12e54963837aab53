// The service layer's screens in pictures: the rating popup, the settings panel in English, its
// language list, the panel in Japanese, and the debug window's tool list. The run is played once in a
// test world with its input recorded (a level-4 player who unlocked the debug tools before), then
// replayed by the executable, which draws headless and saves the frames. With CLADEWORKS_SCREENSHOT_DIR
// set, the pictures are also copied there (docs/screenshots is made that way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "app/Application.h"
#include "frame/Game.h"
#include "frame/MenuGame.h"
#include "platform/core/GameObject.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "services/LangSelector.h"
#include "services/QXRatePopup.h"
#include "services/SettingManager.h"
#include "services/SettingsDebugWindow.h"
#include "tests/support/MainSceneWorld.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr std::uint64_t kServicesSeed = 1;  // the test world's seed

void StoreServicesShotState(engine::PreferencesStore& store) {
  store.SetInt("LEVEL1", 4);
  store.SetInt("DEBUG_OPENED1", 1);
  store.SetString("LANGUAGE1", "EN");
}

// The share of pixels in the middle band of the picture that are near white (the panels' windows).
double WindowWhiteShare(const engine::Image& image) {
  int white = 0, all = 0;
  for (int y = image.Height() * 2 / 5; y < image.Height() * 3 / 5; ++y)
    for (int x = image.Width() / 4; x < image.Width() * 3 / 4; ++x, ++all) {
      const glm::u8vec4 p = image.At(x, y);
      white += p.r > 230 && p.g > 230 && p.b > 230 ? 1 : 0;
    }
  return all ? static_cast<double>(white) / all : 0.0;
}

}  // namespace

TEST(ServicesScreenshots, RatingPopupSettingsInTwoLanguagesAndTheDebugTools) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-services-shots");
  const std::filesystem::path replay = folder.Path() / "services.jsonl";
  std::map<std::string, int> frames;
  {
    frametest::MainSceneWorld app;
    app.World().GetSystem<engine::InputSystem>()->SetRecorder(
        engine::InputRecorder::Create(replay, {{540, 1170}, kServicesSeed, frametest::kHeadlessFrame}));
    StoreServicesShotState(app.Store());
    ASSERT_TRUE(app.LoadMainScene());
    app.Run(3);
    auto next = [&] { return static_cast<int>(app.World().GetTime().FrameCount()) + 1; };
    Brenvik::MenuGame& hud = *Brenvik::QXBehaviour::game()->menuGame();
    Brenvik::Toolvane::SettingManager& panel = *app.Root()->settingManager;
    ASSERT_TRUE(hud.ratePopup->GetGameObject().ActiveSelf()) << "offered at level 4";
    frames["rating-popup"] = next();
    app.Run(2);
    app.Tap(*hud.ratePopup->_bStarClose);
    app.Tap(*hud.bSetting);
    ASSERT_TRUE(panel.content->ActiveSelf());
    frames["settings-en"] = next();
    app.Run(2);
    app.Tap(*panel.bLang);
    ASSERT_TRUE(panel.langsContent->ActiveSelf());
    frames["settings-languages"] = next();
    app.Run(2);
    Brenvik::Toolvane::LangSelector* japanese = nullptr;
    for (const auto& entry : panel.langSelectors)
      if (entry->Lang() == "JA") japanese = entry.Get();
    ASSERT_NE(japanese, nullptr);
    app.Tap(*japanese->bLang);
    frames["settings-ja"] = next();
    app.Run(2);
    app.Tap(*panel.bVersion);
    app.Tap(*panel.bVersion);
    ASSERT_TRUE(panel.debugWindow->GetGameObject().ActiveSelf());
    ASSERT_TRUE(panel.debugWindow->cheatsWindow->ActiveInHierarchy()) << "unlocked before: the tool list";
    frames["debug-tools"] = next();
    app.Run(3);
    app.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  }

  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
    StoreServicesShotState(*store);
    store->Save();
  }
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = frames["debug-tools"] + 2;
  options.seed = kServicesSeed;
  options.dataDir = data.string();
  options.replayFile = replay.string();
  for (const auto& [name, frame] : frames)
    options.screenshots.push_back({frame, (folder.Path() / (name + ".png")).string()});
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  std::map<std::string, std::unique_ptr<engine::Image>> shots;
  for (const auto& [name, frame] : frames) {
    auto image = engine::Image::Load((folder.Path() / (name + ".png")).string());
    if (!image) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
    shots[name] = std::make_unique<engine::Image>(std::move(*image));
  }
  EXPECT_GT(WindowWhiteShare(*shots["rating-popup"]), 0.3) << "the stars window";
  EXPECT_GT(WindowWhiteShare(*shots["settings-en"]), 0.3) << "the settings window";
  EXPECT_NE(shots["settings-en"]->Pixels(), shots["settings-ja"]->Pixels()) << "relabelled in Japanese";

  if (const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(keep);
    for (const auto& [name, frame] : frames)
      std::filesystem::copy_file(folder.Path() / (name + ".png"),
                                 std::filesystem::path(keep) / (name + ".png"),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}
