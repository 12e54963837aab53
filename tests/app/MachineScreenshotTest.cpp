// The DNA machine in pictures: the recipe pad in the character's hand, the machine with its panel raised
// and two slots of the strand filled, and the new dinosaur above the machine. The run is played once in a
// test world with its input recorded, then replayed by the executable itself, which draws headless into
// an offscreen target and saves the three frames. With CLADEWORKS_SCREENSHOT_DIR set, the pictures are
// also copied there (docs/screenshots is made that way).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "app/Application.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "tests/dna/MachineWorld.h"
#include "tests/support/TempFolder.h"

// A named namespace: the suite compiles in unity batches beside the other screenshot tests.
namespace machineshots {

using Brenvik::SyringeType;
using dnatest::MachineWorld;

constexpr int kLevel = 2;
constexpr int kRed = 6;
constexpr std::uint64_t kSeed = 1;  // the test world's seed

// Pixels within `radius` of `centre` (x, rows from the top) that `matches`.
template <class Match>
int CountNear(const engine::Image& image, glm::ivec2 centre, int radius, Match matches) {
  int count = 0;
  for (int y = centre.y - radius; y <= centre.y + radius; ++y)
    for (int x = centre.x - radius; x <= centre.x + radius; ++x)
      if (x >= 0 && y >= 0 && x < image.Width() && y < image.Height()) count += matches(image.At(x, y));
  return count;
}

bool Reddish(glm::u8vec4 p) {
  return p.r > 180 && p.g < 90 && p.b < 90;
}

TEST(MachineScreenshots, ThePadInHandThePanelWithTwoSlotsFilledAndTheNewDinosaurAboveTheMachine) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-machine-shots");
  const std::filesystem::path replay = folder.Path() / "machine.jsonl";
  int padFrame = 0, panelFrame = 0, dinoFrame = 0;
  glm::vec2 slotOnScreen{0.0f};
  {
    MachineWorld game(kLevel, {{SyringeType::Red, kRed}}, {}, {}, [&](frametest::MainSceneWorld& app) {
      app.World().GetSystem<engine::InputSystem>()->SetRecorder(
          engine::InputRecorder::Create(replay, {{540, 1170}, kSeed, frametest::kHeadlessFrame}));
    });
    ASSERT_TRUE(game.Ready());
    game.App().Tap(*game.Hud().bPad);
    game.RunSeconds(0.6f);
    ASSERT_EQ(game.Hero().CurrentItem(), Brenvik::Character::ItemType::Pad);
    padFrame = static_cast<int>(game.World().GetTime().FrameCount()) + 1;
    game.Run(1);

    game.EnterMachine();
    game.TapKey(SyringeType::Red);
    game.TapKey(SyringeType::Red);
    ASSERT_EQ(game.Strand().CurrentId(), 2);
    game.RunSeconds(0.3f);
    const auto& slot = game.Strand().Elements()[0].meshes.front()->GetTransform();
    slotOnScreen = glm::vec2(game.Game().Camera().WorldToScreenPoint(slot.Position()));
    panelFrame = static_cast<int>(game.World().GetTime().FrameCount()) + 1;
    game.Run(1);

    game.TapKey(SyringeType::Red);
    game.TapKey(SyringeType::Red);
    game.RunSeconds(1.1f);
    game.Game().CloseAnyAd();
    game.RunSeconds(1.0f);
    ASSERT_NE(game.Strand().CreatedAnimal(), nullptr) << "the dinosaur is above the machine";
    dinoFrame = static_cast<int>(game.World().GetTime().FrameCount()) + 1;
    game.Run(1);
    game.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  }

  // The executable replays the same run under the same seed from a data folder with the same progress.
  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
    store->SetInt("LEVEL1", kLevel);
    store->SetInt(dnatest::SyringeKey(SyringeType::Red), kRed);
    store->Save();
  }
  const std::string padShot = (folder.Path() / "pad.png").string();
  const std::string panelShot = (folder.Path() / "panel.png").string();
  const std::string dinoShot = (folder.Path() / "dino.png").string();
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = dinoFrame + 2;
  options.seed = kSeed;
  options.dataDir = data.string();
  options.replayFile = replay.string();
  options.screenshots = {{padFrame, padShot}, {panelFrame, panelShot}, {dinoFrame, dinoShot}};
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  auto pad = engine::Image::Load(padShot);
  auto panel = engine::Image::Load(panelShot);
  auto dino = engine::Image::Load(dinoShot);
  if (!pad || !panel || !dino) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
  // The first slot of the strand shows the red of its syringe.
  const glm::ivec2 slot(static_cast<int>(slotOnScreen.x), panel->Height() - static_cast<int>(slotOnScreen.y));
  EXPECT_GT(CountNear(*panel, slot, 6, Reddish), 60) << "a red slot at " << slot.x << "," << slot.y;

  if (const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(keep);
    const auto copy = [keep](const std::string& from, const char* name) {
      std::filesystem::copy_file(from, std::filesystem::path(keep) / name,
                                 std::filesystem::copy_options::overwrite_existing);
    };
    copy(padShot, "dna-pad-in-hand.png");
    copy(panelShot, "dna-machine-two-slots.png");
    copy(dinoShot, "dna-new-dinosaur.png");
  }
}

}  // namespace machineshots
