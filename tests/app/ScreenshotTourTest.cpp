// A tour of the game in pictures, as a new player would take it: the entrance, a quarter turn in the
// corridor, the DNA room, the zoo, the sniper post with its ad, the scope aimed at an animal, the capture
// popup, the caught animal asleep on its bed and the way back. The run is played once in a test world with
// its input recorded, then replayed by the executable, which draws headless and saves every frame of the
// tour.
//
// Each picture is checked where the world should show: no single flat colour may cover more than a
// small share of that region. A camera inside a wall, or a view filled by an untextured surface, shows
// one colour there. With CLADEWORKS_SCREENSHOT_DIR set the pictures are copied to its tour/ folder
// (docs/screenshots/tour is made that way).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/Application.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "tests/animals/HuntingWorld.h"
#include "tests/support/TempFolder.h"

namespace screenshottour {

using huntingtest::HuntingWorld;

constexpr int kTourLevel = 3;
constexpr std::uint64_t kTourSeed = 1;  // the test world's seed
constexpr int kTourWidth = 540, kTourHeight = 1170;
// No one colour (to within a few steps of each channel) may cover more of a frame's world region.
constexpr double kMaxFlatShare = 0.35;

// Where the world is expected in a frame, in pixels from the top-left corner. The HUD's buttons and the
// banner sit outside the default region.
struct Region {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};
constexpr Region kWorldBelowHorizon{0, 585, kTourWidth, 1060};
constexpr Region kScopeLens{120, 420, 420, 760};

struct Stop {
  std::string name;
  int frame = 0;
  Region region{};
  bool checked = true;  // an ad covers the world on purpose
};

// The share of the region's pixels that carry its most frequent colour, colours compared in steps of 8.
double FlatShare(const engine::Image& image, const Region& region) {
  std::unordered_map<std::uint32_t, int> counts;
  int total = 0, most = 0;
  for (int y = region.y0; y < region.y1; ++y)
    for (int x = region.x0; x < region.x1; ++x) {
      const glm::u8vec4 p = image.At(x, y);
      const std::uint32_t key = (p.r >> 3) << 10 | (p.g >> 3) << 5 | (p.b >> 3);
      most = std::max(most, ++counts[key]);
      ++total;
    }
  return total > 0 ? static_cast<double>(most) / total : 0.0;
}

class Tour {
 public:
  explicit Tour(HuntingWorld& hunt) : _hunt(hunt) {}

  // The frame that the next Run draws is photographed.
  void Shoot(const std::string& name, Region region = kWorldBelowHorizon, bool checked = true) {
    stops.push_back({name, static_cast<int>(_hunt.World().GetTime().FrameCount()) + 1, region, checked});
    _hunt.Run(1);
  }
  void Settle() { _hunt.RunSeconds(0.8f); }  // the camera's ease and the doors

  std::vector<Stop> stops;

 private:
  HuntingWorld& _hunt;
};

// Walks the tour in the test world, recording the input to `replay`; false when a step went wrong.
void PlayTour(const std::filesystem::path& replay, std::vector<Stop>& stops) {
  HuntingWorld hunt(kTourLevel, {}, [&](frametest::MainSceneWorld& app) {
    app.World().GetSystem<engine::InputSystem>()->SetRecorder(engine::InputRecorder::Create(
        replay, {{kTourWidth, kTourHeight}, kTourSeed, frametest::kHeadlessFrame}));
  });
  ASSERT_TRUE(hunt.ready);
  Tour tour(hunt);
  tour.Shoot("01-entrance");

  hunt.WalkTo({0.0f, 0.0f, 4.0f});
  hunt.TurnTo(90.0f);
  tour.Settle();
  tour.Shoot("02-corridor-quarter-turn-right");
  hunt.TurnTo(-90.0f);
  tour.Settle();
  tour.Shoot("03-corridor-quarter-turn-left");
  hunt.TurnTo(180.0f);
  tour.Settle();
  tour.Shoot("04-corridor-towards-the-entrance");

  hunt.WalkTo({0.0f, 0.0f, 15.0f});
  hunt.TurnTo(90.0f);
  tour.Settle();
  tour.Shoot("05-dna-room-door");
  hunt.WalkTo({5.5f, 0.0f, 15.0f});
  hunt.TurnTo(90.0f);
  tour.Settle();
  tour.Shoot("06-inside-the-dna-room");
  hunt.WalkTo({4.5f, 0.0f, 11.0f});
  hunt.WalkTo({11.5f, 0.0f, 11.0f});
  hunt.WalkTo({12.0f, 0.0f, 15.0f});
  hunt.WalkTo({18.0f, 0.0f, 15.0f});
  hunt.TurnTo(90.0f);
  tour.Settle();
  tour.Shoot("07-zoo");

  hunt.WalkTo({12.0f, 0.0f, 15.0f});
  hunt.WalkTo({11.5f, 0.0f, 11.0f});
  hunt.WalkTo({4.5f, 0.0f, 11.0f});
  hunt.WalkTo({0.0f, 0.0f, 15.0f});
  // Back in the corridor, past the interstitial interval.
  hunt.TurnTo(0.0f);  // the post's indicator in view, to be tapped
  hunt.TravelToSniperPost();
  tour.Shoot("08-sniper-post");
  // The first station action of a run never waits for an ad (the next one may show one, below).
  hunt.App().Tap(*hunt.Hud().bAction);
  hunt.RunSeconds(1.2f);
  Brenvik::Animal* target = hunt.AimAtNearestAnimal();
  ASSERT_NE(target, nullptr);
  engine::Ref<Brenvik::Animal> prey(target);
  tour.Shoot("09-scope-aimed", kScopeLens);
  hunt.Shoot();
  hunt.RunSeconds(2.5f);
  tour.Shoot("10-capture-popup", kScopeLens);
  hunt.RunSeconds(2.5f);
  hunt.App().Tap(*hunt.Hud().bCancel);
  hunt.RunSeconds(0.6f);

  hunt.WalkTo({0.0f, 0.0f, 31.0f});
  hunt.WalkTo({0.0f, 0.0f, 8.0f});
  hunt.WalkTo({-6.6f, 0.0f, 8.0f});
  hunt.TurnTo(-105.0f);
  tour.Settle();
  ASSERT_TRUE(prey && prey->IsSleeping()) << "on the bed of the first room";
  tour.Shoot("11-sleeping-animal");
  // The bed's action (its volume is just inside the room's door), once the ads' interval has passed,
  // puts up an interstitial first.
  hunt.RunSeconds(hunt.App().Root()->adsManager->GetInterstitialDelay());
  hunt.WalkTo({-4.0f, 0.0f, 8.0f});
  hunt.RunSeconds(0.3f);
  hunt.App().Tap(*hunt.Hud().bAction);
  hunt.RunSeconds(0.5f);
  ASSERT_TRUE(hunt.App().Root()->adsManager->IsInterstitialOrRewardedVisible()) << "an interstitial is up";
  tour.Shoot("12-ad", {}, false);
  hunt.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  stops = tour.stops;
}

}  // namespace screenshottour

TEST(ScreenshotTour, EveryStopShowsTheWorldAndNoWallFillsTheView) {
  using namespace screenshottour;
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-tour");
  const std::filesystem::path replay = folder.Path() / "tour.jsonl";
  std::vector<Stop> stops;
  PlayTour(replay, stops);
  if (HasFatalFailure()) return;
  ASSERT_GE(stops.size(), 12u);

  const std::filesystem::path data = folder.Path() / "data";
  std::filesystem::create_directories(data);
  {
    auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
    store->SetInt("LEVEL1", kTourLevel);
    store->Save();
  }
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = stops.back().frame + 2;
  options.seed = kTourSeed;
  options.dataDir = data.string();
  options.replayFile = replay.string();
  for (const Stop& stop : stops)
    options.screenshots.push_back({stop.frame, (folder.Path() / (stop.name + ".png")).string()});
  ASSERT_EQ(cladeworks::Application(options).Run(), 0);

  const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR");
  if (keep) std::filesystem::create_directories(std::filesystem::path(keep) / "tour");
  for (const Stop& stop : stops) {
    SCOPED_TRACE(stop.name);
    const std::filesystem::path shot = folder.Path() / (stop.name + ".png");
    auto image = engine::Image::Load(shot.string());
    if (!image) GTEST_SKIP() << "no GL context on this machine: no screenshot was taken";
    const double flat = FlatShare(*image, stop.region);
    std::printf("tour: %s, largest flat share %.2f\n", stop.name.c_str(), flat);
    if (stop.checked) {
      EXPECT_LE(flat, kMaxFlatShare) << "one flat colour fills the view";
    }
    if (keep)
      std::filesystem::copy_file(shot, std::filesystem::path(keep) / "tour" / shot.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}
