// The syringe game in pictures: the bar sweeping over the bed, and the HUD's syringe and chicken
// counters after the prick. A capture and the bed visit are played once in a test world with the input
// recorded, then replayed by the executable, which draws the two frames headless. With
// CLADEWORKS_SCREENSHOT_DIR set, the pictures are also copied there (docs/screenshots is made that way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "lab/SyringeStack.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "tests/lab/BedVisit.h"
#include "tests/support/TempFolder.h"

namespace {

constexpr int kLevel = 3;
constexpr std::uint64_t kSyringeShotSeed = 1;  // the test world's seed

// Pixels of a row band (rows from the top) that `matches`.
template <class Match>
int CountInRows(const engine::Image& image, int top, int bottom, Match matches) {
  int count = 0;
  for (int y = top; y < bottom && y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) count += matches(image.At(x, y));
  return count;
}

}  // namespace

TEST(SyringeScreenshots, TheBarOverTheBedAndTheCountersAfterThePrick) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-syringe-shots");
  const std::filesystem::path replay = folder.Path() / "syringe.jsonl";
  int barFrame = 0, hudFrame = 0;
  {
    huntingtest::HuntingWorld hunt(kLevel, {}, [&](frametest::MainSceneWorld& app) {
      app.World().GetSystem<engine::InputSystem>()->SetRecorder(
          engine::InputRecorder::Create(replay, {{540, 1170}, kSyringeShotSeed, frametest::kHeadlessFrame}));
    });
    ASSERT_TRUE(hunt.ready);
    hunt.EnterScope();
    ASSERT_NE(hunt.AimAtNearestAnimal(), nullptr);
    hunt.Shoot();
    hunt.RunSeconds(2.4f);
    hunt.App().Tap(*hunt.Hud().bCancel);
    hunt.RunSeconds(0.6f);
    hunt.WalkTo({0, 0, 31});
    hunt.RunSeconds(1.0f);  // the capture reaches its bed
    ASSERT_FALSE(hunt.Lab().Rooms().front()->IsFree());

    // The bed visit, by the same moves as the game's tests.
    auto* game = Brenvik::SyringeController::Instance();
    ASSERT_NE(game, nullptr);
    hunt.WalkTo(labtest::kCorridor);
    hunt.WalkTo(labtest::kBedVolume);
    ASSERT_TRUE(hunt.Hud().bAction->GetGameObject().ActiveInHierarchy());
    hunt.App().Tap(*hunt.Hud().bAction);
    hunt.CloseAnyAd();
    for (int i = 0; i < 180 && !game->GetGameObject().ActiveInHierarchy(); ++i) hunt.Run(1);
    ASSERT_TRUE(game->GetGameObject().ActiveInHierarchy());
    hunt.Run(40);  // the panel open, the cursor on its way back
    barFrame = static_cast<int>(hunt.World().GetTime().FrameCount());
    for (int i = 0; i < 120 && std::abs(game->cursor->Value() - 0.5f) > 0.01f; ++i) hunt.Run(1);
    const std::int64_t next = hunt.World().GetTime().FrameCount() + 1;
    hunt.App().Input().Press(next, labtest::kScreenTouch).Release(next + 1, labtest::kScreenTouch);
    hunt.RunSeconds(2.4f + 1.2f);  // the prick, the reward, the step back
    ASSERT_FALSE(Brenvik::SyringeStack::Instance()->SyringeDic().empty());
    hudFrame = static_cast<int>(hunt.World().GetTime().FrameCount()) + 1;
    hunt.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  }

  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
    store->SetInt("LEVEL1", kLevel);
    store->Save();
  }
  const std::string barShot = (folder.Path() / "bar.png").string();
  const std::string hudShot = (folder.Path() / "hud.png").string();
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = hudFrame + 2;
  options.seed = kSyringeShotSeed;
  options.dataDir = data.string();
  options.replayFile = replay.string();
  options.screenshots = {{barFrame, barShot}, {hudFrame, hudShot}};
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  auto bar = engine::Image::Load(barShot);
  auto hud = engine::Image::Load(hudShot);
  if (!bar || !hud) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
  // The bar's band, at seven tenths of the screen's height: its three zones in their colours.
  const auto isYellow = [](glm::u8vec4 p) { return p.r > 220 && p.g > 190 && p.b < 90; };
  const auto isGreen = [](glm::u8vec4 p) { return p.g > 130 && p.r < 110 && p.b < 110; };
  const auto isRed = [](glm::u8vec4 p) { return p.r > 200 && p.g < 80 && p.b < 80; };
  EXPECT_GT(CountInRows(*bar, 320, 400, isYellow), 300);
  EXPECT_GT(CountInRows(*bar, 320, 400, isGreen), 1500);
  EXPECT_GT(CountInRows(*bar, 320, 400, isRed), 1000);
  EXPECT_LT(CountInRows(*hud, 320, 400, isYellow), 100) << "the bar has closed after the prick";

  if (const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(barShot, std::filesystem::path(keep) / "syringe-bar.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(hudShot, std::filesystem::path(keep) / "syringe-counters.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}
