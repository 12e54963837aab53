// The hunt in pictures: the scope with animals in sight, and the caught animal asleep on its lab bed.
// The run is played once in a test world with its input recorded, then replayed by the executable
// itself, which draws headless into an offscreen target and saves the two frames. With
// CLADEWORKS_SCREENSHOT_DIR set, the pictures are also copied there (docs/screenshots is made that way).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "tests/animals/HuntingWorld.h"
#include "tests/support/TempFolder.h"

namespace {

using huntingtest::HuntingWorld;

constexpr int kLevel = 3;
constexpr std::uint64_t kShotSeed = 1;  // the test world's seed
// In the first lab room, facing its bed with the camera just inside the room's door wall.
constexpr glm::vec3 kBedside{-6.6f, 0.0f, 8.0f};

// Pixels within `radius` of `centre` (x, rows from the top) that `matches`.
template <class Match>
int CountNear(const engine::Image& image, glm::ivec2 centre, int radius, Match matches) {
  int count = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y)
    for (int x = centre.x - radius; x <= centre.x + radius; ++x)
      if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) count += matches(image.At(x, y));
  return count;
}

}  // namespace

TEST(HuntingScreenshots, TheScopeWithAnimalsInSightAndTheCaughtAnimalAsleepOnItsBed) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-hunt-shots");
  const std::filesystem::path replay = folder.Path() / "hunt.jsonl";
  int scopeFrame = 0, bedFrame = 0;
  {
    HuntingWorld hunt(kLevel, {}, [&](frametest::MainSceneWorld& app) {
      app.World().GetSystem<engine::InputSystem>()->SetRecorder(
          engine::InputRecorder::Create(replay, {{540, 1170}, kShotSeed, frametest::kHeadlessFrame}));
    });
    ASSERT_TRUE(hunt.ready);
    hunt.EnterScope();
    Brenvik::Animal* target = hunt.AimAtNearestAnimal();
    ASSERT_NE(target, nullptr);
    engine::Ref<Brenvik::Animal> prey(target);
    scopeFrame = static_cast<int>(hunt.World().GetTime().FrameCount()) + 1;
    hunt.Run(1);
    hunt.Shoot();
    hunt.RunSeconds(2.4f);
    hunt.App().Tap(*hunt.Hud().bCancel);
    hunt.RunSeconds(0.6f);
    for (const glm::vec3 stop : {glm::vec3(0, 0, 31), glm::vec3(0, 0, 8), kBedside}) hunt.WalkTo(stop);
    ASSERT_LT(glm::distance(hunt.Hero().GetTransform().Position(), kBedside), 0.6f);
    hunt.TurnTo(-105.0f);  // the bed a little to the right of the character, in full view
    hunt.RunSeconds(1.0f);
    ASSERT_TRUE(prey && prey->IsSleeping()) << "on the bed of the first room";
    bedFrame = static_cast<int>(hunt.World().GetTime().FrameCount()) + 1;
    hunt.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  }

  // The executable replays the same run under the same seed from a data folder at the same level.
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
    store->SetInt("LEVEL1", kLevel);
    store->Save();
  }
  const std::string scopeShot = (folder.Path() / "scope.png").string();
  const std::string bedShot = (folder.Path() / "bed.png").string();
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = bedFrame + 2;
  options.seed = kShotSeed;
  options.dataDir = data.string();
  options.replayFile = replay.string();
  options.screenshots = {{scopeFrame, scopeShot}, {bedFrame, bedShot}};
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  auto scope = engine::Image::Load(scopeShot);
  auto bed = engine::Image::Load(bedShot);
  if (!scope || !bed) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
  // The scope darkens everything but its lens; in the lens centre stands the aimed animal, not grass.
  const glm::u8vec4 corner = scope->At(10, 300);
  EXPECT_LT(corner.r + corner.g + corner.b, 120) << "the scope's dark surround";
  EXPECT_GT(CountNear(*scope, {270, 585}, 40, [](glm::u8vec4 p) { return p.r > p.g + 40; }), 150)
      << "the red goat or another animal in the cross-hairs, not green grass";
  EXPECT_GT(CountNear(*bed, {400, 700}, 140, [](glm::u8vec4 p) { return p.b > 200 && p.r < 140; }), 500)
      << "the bed's blue mattress in front of the character";

  if (const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(keep);
    std::filesystem::copy_file(scopeShot, std::filesystem::path(keep) / "hunt-scope.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(bedShot, std::filesystem::path(keep) / "lab-bed-sleeping.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}
