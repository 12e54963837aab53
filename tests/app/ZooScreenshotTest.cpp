// The zoo in pictures: the starter dinosaur following the character to its fence, and a dinosaur eating
// a thrown chicken. The run is played once in a test world with its input recorded, then replayed by
// the executable, which draws headless into an offscreen target and saves the frames. With
// CLADEWORKS_SCREENSHOT_DIR set, the pictures are also copied there (docs/screenshots is made that way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "tests/zoo/ZooWorld.h"

namespace zooshots {

constexpr int kLevel = 3;
constexpr int kChickens = 2;
constexpr std::uint64_t kSeed = 1;  // the test world's seed

void StoreProgress(engine::PreferencesStore& store) {
  store.SetInt("LEVEL1", kLevel);
  store.SetInt("ITEMChicken", kChickens);
}

// Pixels of the picture that `matches`, in the rectangle [x0, x1) x [y0, y1) (rows from the top).
template <class Match>
int Count(const engine::Image& image, int x0, int y0, int x1, int y1, Match matches) {
  int count = 0;
  for (int y = std::max(0, y0); y < std::min(y1, image.Height()); ++y)
    for (int x = std::max(0, x0); x < std::min(x1, image.Width()); ++x) count += matches(image.At(x, y));
  return count;
}

}  // namespace zooshots

TEST(ZooScreenshots, TheStarterFollowingTheCharacterAndEatingAThrownChicken) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-zoo-shots");
  const std::filesystem::path replay = folder.Path() / "zoo.jsonl";
  int followFrame = 0, eatFrame = 0;
  {
    testsupport::TempFolder data;
    huntingtest::HuntingWorld game(zooshots::kLevel, {}, [&](frametest::MainSceneWorld& app) {
      zooshots::StoreProgress(app.Store());
      app.World().GetSystem<engine::InputSystem>()->SetRecorder(
          engine::InputRecorder::Create(replay, {{540, 1170}, zooshots::kSeed, frametest::kHeadlessFrame}));
    });
    ASSERT_TRUE(game.ready);
    zootest::WalkIntoZoo(game);
    Brenvik::Animal& starter = *Brenvik::AnimalZoo::Instance()->Animals().at(0);
    game.RunSeconds(1.0f);
    followFrame = static_cast<int>(game.World().GetTime().FrameCount()) + 1;
    game.Run(1);
    game.App().Tap(*game.Hud().bFood);
    for (int i = 0; i < 60 * 8 && starter.Level == 3; ++i) game.Run(1);
    ASSERT_EQ(starter.Level, 4) << "the starter ate the chicken";
    eatFrame = static_cast<int>(game.World().GetTime().FrameCount()) + 4;  // the level-up sparks
    game.Run(6);
    game.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  }

  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
    zooshots::StoreProgress(*store);
    store->Save();
  }
  const std::string followShot = (folder.Path() / "follow.png").string();
  const std::string eatShot = (folder.Path() / "eat.png").string();
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = eatFrame + 2;
  options.seed = zooshots::kSeed;
  options.dataDir = data.string();
  options.replayFile = replay.string();
  options.screenshots = {{followFrame, followShot}, {eatFrame, eatShot}};
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  auto follow = engine::Image::Load(followShot);
  auto eat = engine::Image::Load(eatShot);
  if (!follow || !eat) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
  // The starter (a yellow raptor) in front of the character, above the HUD's bottom row.
  const auto yellow = [](glm::u8vec4 p) { return p.r > 200 && p.g > 170 && p.b < 110; };
  EXPECT_GT(zooshots::Count(*follow, 0, 200, 540, 900, yellow), 400) << "the yellow starter in view";
  EXPECT_GT(zooshots::Count(*eat, 0, 200, 540, 900, yellow), 400) << "the starter in view as it eats";

  if (const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(followShot, std::filesystem::path(keep) / "zoo-follow.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(eatShot, std::filesystem::path(keep) / "zoo-eating.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}
