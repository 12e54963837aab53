// The whole first game from a fresh install, played the way a new player plays it: only taps, drags and
// button presses at screen positions, at 60 frames a second on the shipped main scene. The guided walk
// to the first bed and its prick, a look at the still shut sniper post, the first dinosaur at the DNA
// machine, the sniper post, a capture and its prick, a zoo dinosaur fed a chicken, and a second
// dinosaur; then the store is read back through a second connection.
//
// That run's input is kept as tests/data/first-game.jsonl, with the frames of its pictures in
// tests/data/first-game-shots.json. The second test replays the recording through the executable on a
// fresh install, which must end in the same store, and draws the numbered pictures of
// docs/screenshots/first-game/ on the way. After a change of the game's content or timing, run
//   CLADEWORKS_FIXTURE_DIR=$PWD/tests/data build/test-release/tests/test_firstgame --gtest_filter='*Fresh*'
//   CLADEWORKS_SCREENSHOT_DIR=$PWD/docs/screenshots/first-game build/test-release/tests/test_firstgame
// to write the recording and then the pictures again.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "app/Application.h"
#include "dna/DNAController.h"
#include "dna/DinoManager.h"
#include "lab/ItemStack.h"
#include "lab/SyringeController.h"
#include "lab/SyringeStack.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferencesStore.h"
#include "platform/render/Image.h"
#include "platform/ui/Slider.h"
#include "services/QXRatePopup.h"
#include "tests/dna/MachineWorld.h"
#include "tests/lab/BedVisit.h"
#include "tests/support/TempFolder.h"
#include "tests/zoo/ZooWorld.h"
#include "tutorial/StationLock.h"
#include "tutorial/TutoPath.h"
#include "zoo/AnimalZoo.h"

namespace firstgame {

using Brenvik::SyringeType;

constexpr std::uint64_t kFirstGameSeed = 1;  // the test world's seed
constexpr glm::vec2 kFirstGameTouch{270.0f, 400.0f};
const std::filesystem::path kFixture = std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "first-game.jsonl";
const std::filesystem::path kFixtureShots =
    std::filesystem::path(CLADEWORKS_TEST_DATA_DIR) / "first-game-shots.json";

// The stored progress a first game leaves, as a second connection to the store reads it.
struct Progress {
  int level = 0;
  std::vector<int> unlocked;
  std::map<std::string, int> syringes;  // by stored key
  int chickens = 0;
  std::string zoo;

  bool operator==(const Progress&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Progress& p) {
  out << "level " << p.level << ", unlocked";
  for (const int id : p.unlocked) out << ' ' << id;
  for (const auto& [key, count] : p.syringes) out << ", " << key << ' ' << count;
  return out << ", chickens " << p.chickens << ", zoo " << p.zoo;
}

// What the recorded first game leaves in the store: the goat's prick in yellow paid 12 Red and 12
// chickens, the Stegosaurus took 4 Red, the captured raptor's yellow prick paid 4 Yellow and 2 chickens,
// the starter ate one chicken (level 3 to 4), and a second raptor took 2 Yellow and 2 Red.
Progress FirstGameProgress() {
  Progress progress;
  progress.level = 4;
  progress.unlocked = {0, 1};
  progress.syringes = {{"SYRINGE_KEYRed", 6}, {"SYRINGE_KEYYellow", 2}};
  progress.chickens = 13;
  progress.zoo = R"({"entities":[{"id":0,"level":4},{"id":1,"level":1},{"id":0,"level":1}]})";
  return progress;
}

Progress ReadProgress(const std::filesystem::path& data) {
  const auto store = engine::PreferencesStore::Open(data / engine::PreferencesStore::kDefaultFileName);
  Progress progress;
  progress.level = store->GetInt("LEVEL1", 0);
  for (int id = 0; id < 8; ++id)
    if (store->GetInt("DINO" + std::to_string(id) + "1", 0) == 1) progress.unlocked.push_back(id);
  for (int colour = 0; colour <= static_cast<int>(SyringeType::Black); ++colour) {
    const std::string key = dnatest::SyringeKey(static_cast<SyringeType>(colour));
    if (store->HasKey(key)) progress.syringes[key] = store->GetInt(key, 0);
  }
  progress.chickens = store->GetInt("ITEMChicken", 0);
  progress.zoo = store->GetString("ANIMALS_KEY1", "");
  return progress;
}

// Replays `recording` through the executable, headless, on a fresh data folder; draws `shots`.
int ReplayThroughTheExecutable(const std::filesystem::path& recording, const std::filesystem::path& data,
                               int frames, std::vector<cladeworks::ScreenshotRequest> shots = {}) {
  std::filesystem::create_directories(data);
  cladeworks::CommandLine options;
  options.headless = true;
  options.frames = frames;
  options.seed = kFirstGameSeed;
  options.dataDir = data.string();
  options.replayFile = recording.string();
  options.screenshots = std::move(shots);
  return cladeworks::Application(options).Run();
}

class FirstGame {
 public:
  FirstGame(const std::filesystem::path& data, const std::filesystem::path& recording)
      : _game(0, {}, {}, data, [&](frametest::MainSceneWorld& app) {
          app.World().GetSystem<engine::InputSystem>()->SetRecorder(engine::InputRecorder::Create(
              recording, {{540, 1170}, kFirstGameSeed, frametest::kHeadlessFrame}));
        }) {}

  dnatest::MachineWorld& Machine() { return _game; }
  huntingtest::HuntingWorld& Game() { return _game.Game(); }
  void Run(int frames) { _game.Run(frames); }
  void RunSeconds(float seconds) { _game.RunSeconds(seconds); }
  std::int64_t Frame() { return _game.World().GetTime().FrameCount(); }
  void Shot(const std::string& name) { shots.push_back({static_cast<int>(Frame()), name}); }
  bool Shown(const engine::Ref<engine::Button>& button) {
    return button && button->GetGameObject().ActiveInHierarchy();
  }
  // As a player does it: turns until the station's indicator is on the screen, taps it and waits for
  // the travel to end there.
  void TravelTo(const engine::Ref<engine::WaypointIndicator>& indicator) {
    ASSERT_TRUE(indicator && indicator->GetGameObject().ActiveInHierarchy()) << "the indicator is shown";
    const glm::vec3 to = indicator->GetTransform().Position() - Game().Hero().GetTransform().Position();
    Game().TurnTo(glm::degrees(std::atan2(to.x, to.z)));
    engine::Button* button = nullptr;
    ASSERT_TRUE(WaitFor(
        [&] {
          engine::GameObject* icon = indicator->OnScreenIcon();
          button = icon && icon->ActiveInHierarchy() ? icon->GetComponent<engine::Button>() : nullptr;
          return button != nullptr;
        },
        1.0f))
        << "the indicator's icon is on the screen";
    Game().App().Tap(*button);
    auto* waypoints = Brenvik::WaypointController::Instance();
    ASSERT_TRUE(WaitFor([&] { return !waypoints->IsMoving; }, 30.0f));
    Run(30);  // the final turn
  }

  // Runs frames until `done` answers true (asked once per frame), at most `seconds` long.
  bool WaitFor(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
      if (done()) return true;
      Run(1);
    }
    return done();
  }

  // The bed's action button, an ad closed, the bar sweeping: a touch when the cursor, going right,
  // stands in the middle of the bar (yellow, or green in the very first level).
  void PrickAtTheBed(const std::string& sweepShot) {
    ASSERT_TRUE(Shown(Game().Hud().bAction)) << "the bed offers the syringe";
    Game().App().Tap(*Game().Hud().bAction);
    Game().CloseAnyAd();
    auto* syringes = Brenvik::SyringeController::Instance();
    ASSERT_TRUE(WaitFor([&] { return syringes->GetGameObject().ActiveInHierarchy(); }, 3.0f));
    Run(30);
    Shot(sweepShot);
    float last = syringes->cursor->Value();
    ASSERT_TRUE(WaitFor(
        [&] {
          const float now = syringes->cursor->Value();
          const bool there = now > last && std::abs(now - 0.5f) < 0.01f;
          last = now;
          return there;
        },
        4.0f));
    const std::int64_t next = Frame() + 1;
    Game().App().Input().Press(next, kFirstGameTouch).Release(next + 1, kFirstGameTouch);
    RunSeconds(2.6f);  // the evaluation, the prick 2 s later, the counters
  }

  // At the machine's panel: the keys of the first dinosaur still to make that the stock pays for, else
  // of one already made; then the creation's ad closed and the dinosaur out above the machine.
  void MakeADinosaur(const std::string& shot) {
    const Brenvik::Dino* chosen = nullptr;
    for (const bool locked : {true, false}) {
      for (const Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos)
        if (!chosen && !dino.isReward && Brenvik::DinoManager::Instance()->IsDinoUnlock(dino.id) != locked &&
            Affords(dino))
          chosen = &dino;
    }
    ASSERT_NE(chosen, nullptr) << "the syringes won pay for a dinosaur";
    made.push_back(chosen->id);
    _game.TapKeys(chosen->dnaPatter);
    ASSERT_TRUE(_game.Strand().IsRunning()) << "the strand matches a recipe";
    RunSeconds(1.1f);
    Game().CloseAnyAd();
    ASSERT_TRUE(WaitFor([&] { return _game.Strand().CreatedAnimal() != nullptr; }, 2.0f));
    // From level 4 on every unlock offers the rating popup; this player closes it.
    const auto& rating = Game().Hud().ratePopup;
    if (rating && rating->GetGameObject().ActiveInHierarchy()) Game().App().Tap(*rating->_bStarClose);
    Run(20);
    Shot(shot);
    RunSeconds(4.0f);  // sucked away, into its enclosure; the station left
  }

  bool Affords(const Brenvik::Dino& dino) {
    std::map<SyringeType, int> needed;
    for (const SyringeType colour : dino.dnaPatter) ++needed[colour];
    return std::all_of(needed.begin(), needed.end(),
                       [&](const auto& need) { return _game.Stocked(need.first) >= need.second; });
  }

  struct Picture {
    int frame;
    std::string name;
  };
  std::vector<Picture> shots;
  std::vector<int> made;

 private:
  dnatest::MachineWorld _game;
};

Progress ExpectedFrom(dnatest::MachineWorld& game) {
  Progress progress;
  progress.level = game.Level();
  for (const Brenvik::Dino& dino : Brenvik::DinoManager::Instance()->dinos)
    if (Brenvik::DinoManager::Instance()->IsDinoUnlock(dino.id)) progress.unlocked.push_back(dino.id);
  for (const auto& [colour, counter] : game.Syringes().SyringeDic())
    progress.syringes[dnatest::SyringeKey(colour)] = game.Stocked(colour);
  progress.chickens = Brenvik::ItemStack::Instance()->CountOf(Brenvik::ItemStack::ItemType::Chicken);
  return progress;
}

TEST(FirstGame, FromAFreshInstallToASecondDinosaurByTouchAlone) {
  testsupport::TempFolder folder("cladeworks-first-game");
  const std::filesystem::path data = folder.Path() / "data";
  const std::filesystem::path recording = folder.Path() / "first-game.jsonl";
  std::filesystem::create_directories(data);
  std::vector<FirstGame::Picture> shots;
  Progress expected;
  int frames = 0;
  double minutes = 0.0;
  {
    FirstGame play(data, recording);
    ASSERT_TRUE(play.Game().ready);
    huntingtest::HuntingWorld& game = play.Game();

    // A first game: the DNA room and the sniper post are shut, and their signs say why.
    EXPECT_FALSE(Brenvik::MachineController::Instance()->doorCollider->IsEnabled());
    EXPECT_FALSE(game.Hunt().doorCollider->IsEnabled());
    for (Brenvik::StationLock* lock : game.World().FindObjectsOfType<Brenvik::StationLock>(true))
      EXPECT_EQ(lock->sign->ActiveInHierarchy(), lock->GetGameObject().Name() != "BedsFullLock")
          << lock->GetGameObject().Name();

    // The guided walk takes the character to the first bed, where the tutorial's goat sleeps.
    ASSERT_TRUE(play.WaitFor([&] { return play.Shown(game.Hud().bAction); }, 8.0f));
    play.Run(30);
    play.Shot("01-hint-over-the-first-bed");
    play.PrickAtTheBed("02-the-sweep");
    play.Shot("03-counters-after-the-prick");
    EXPECT_EQ(play.Machine().Level(), 2);

    // On to the DNA machine; the path hands the controls back there.
    ASSERT_TRUE(play.WaitFor([] { return Brenvik::TutoPath::Instance()->IsComplete(); }, 15.0f));
    // A player who wanders off first finds the sniper post shut, with the reason in front of its door.
    const glm::vec3 machineSpot = game.Hero().GetTransform().Position();
    game.WalkTo({0.0f, 0.0f, 15.0f});
    game.WalkTo({0.0f, 0.0f, 31.0f});
    game.Run(20);
    play.Shot("04-the-sniper-post-still-shut");
    EXPECT_FALSE(game.Hunt().doorCollider->IsEnabled());
    game.WalkTo({0.0f, 0.0f, 15.0f});
    game.WalkTo(machineSpot);
    game.Run(10);
    play.Machine().TakeMachineAction();
    play.Shot("05-the-machine");
    play.MakeADinosaur("06-the-first-dinosaur");
    EXPECT_EQ(play.Machine().Level(), 3);

    // The sniper post is open now: travel there, take aim, capture the nearest animal.
    play.TravelTo(Brenvik::WaypointController::Instance()->sniperWaypoint);
    game.TakeSniperAction();
    play.Shot("07-the-sniper-post-open");
    ASSERT_NE(game.AimAtNearestAnimal(), nullptr);
    game.Shoot();
    game.RunSeconds(1.0f);
    play.Shot("08-a-capture");
    game.RunSeconds(1.4f);
    game.App().Tap(*game.Hud().bCancel);
    game.RunSeconds(0.6f);

    // Back along the corridor to the first bed, which the capture takes.
    game.WalkTo({0, 0, 31});
    game.WalkTo(labtest::kCorridor);
    game.WalkTo(labtest::kBedVolume);
    ASSERT_TRUE(play.WaitFor([&] { return play.Shown(game.Hud().bAction); }, 4.0f))
        << "the capture is on its bed";
    play.PrickAtTheBed("09-the-second-sweep");

    // The zoo: the starter's enclosure, a chicken thrown, eaten.
    game.WalkTo(labtest::kCorridor);  // out of the bed's volume: the indicators come back
    play.TravelTo(Brenvik::WaypointController::Instance()->zooWaypoint);
    game.Walk(1.0f, 4 * 60);  // down the passage
    game.WalkTo(glm::vec3(16.5f, 0.0f, 29.3f));
    game.WalkTo(zootest::kBeforeEnclosure0);
    game.TurnTo(zootest::kTowardsEnclosure0);
    play.Shot("10-the-zoo");
    ASSERT_TRUE(play.Shown(game.Hud().bFood));
    int levels = 0;
    for (const auto& animal : play.Machine().Zoo().Animals()) levels += animal ? animal->Level : 0;
    game.App().Tap(*game.Hud().bFood);
    game.RunSeconds(0.8f);
    play.Shot("11-feeding");
    ASSERT_TRUE(play.WaitFor(
        [&] {
          int now = 0;
          for (const auto& animal : play.Machine().Zoo().Animals()) now += animal ? animal->Level : 0;
          return now > levels;
        },
        8.0f))
        << "a zoo dinosaur ate the chicken";

    // Out through the DNA room's zoo door to the machine, and a second dinosaur.
    for (const glm::vec3 stop : {glm::vec3(30, 0, 26), glm::vec3(30, 0, 15), glm::vec3(20, 0, 15),
                                 glm::vec3(12.3f, 0, 15), glm::vec3(12.0f, 0, 19), glm::vec3(6.6f, 0, 19)})
      game.WalkTo(stop);  // round the machine to the spot in front of its panel
    game.WalkTo(Brenvik::MachineController::Instance()->_characterPos->Position());
    game.Run(10);
    play.Machine().TakeMachineAction();
    play.MakeADinosaur("12-the-second-dinosaur");
    EXPECT_EQ(play.Machine().Level(), 4);

    expected = ExpectedFrom(play.Machine());
    shots = play.shots;
    frames = static_cast<int>(play.Frame());
    minutes = play.Game().World().GetTime().GameTime() / 60.0;
    game.World().GetSystem<engine::InputSystem>()->Recorder()->Flush();
  }
  std::printf("first game: %d frames, %.1f in-game minutes\n", frames, minutes);
  expected.zoo = ReadProgress(data).zoo;
  const Progress stored = ReadProgress(data);
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(stored.level, 4);
  EXPECT_EQ(stored.unlocked.size(), 2u) << "the starter and the first dinosaur";
  EXPECT_NE(stored.zoo.find(R"({"id":1,"level":1})"), std::string::npos) << stored.zoo;
  EXPECT_EQ(stored, FirstGameProgress())
      << "the recorded first game (tests/data/first-game.jsonl) is this one";

  if (const char* keep = std::getenv("CLADEWORKS_FIXTURE_DIR")) {
    const std::filesystem::path folderKept(keep);
    std::filesystem::copy_file(recording, folderKept / kFixture.filename(),
                               std::filesystem::copy_options::overwrite_existing);
    nlohmann::ordered_json pictures = nlohmann::ordered_json::array();
    for (const auto& shot : shots) pictures.push_back({{"frame", shot.frame}, {"name", shot.name}});
    std::ofstream(folderKept / kFixtureShots.filename())
        << nlohmann::ordered_json{{"frames", frames}, {"shots", pictures}}.dump(2) << "\n";
  }
}

}  // namespace firstgame

namespace {

using firstgame::FirstGameProgress;
using firstgame::kFixture;
using firstgame::kFixtureShots;
using firstgame::Progress;
using firstgame::ReadProgress;
using firstgame::ReplayThroughTheExecutable;

// The first game recorded once, played back by the shipped executable on a fresh install: it must end
// in the progress the first game leaves.
TEST(FirstGame, TheRecordedFirstGameReplaysThroughTheExecutable) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  testsupport::TempFolder folder("cladeworks-first-game-replay");
  std::ifstream shotsFile(kFixtureShots);
  const auto plan = nlohmann::json::parse(shotsFile, nullptr, false);
  ASSERT_TRUE(std::filesystem::exists(kFixture));
  ASSERT_TRUE(plan.is_object() && plan.contains("frames") && plan.contains("shots")) << kFixtureShots;
  std::vector<cladeworks::ScreenshotRequest> requests;
  for (const auto& shot : plan["shots"])
    requests.push_back(
        {shot["frame"].get<int>(), (folder.Path() / (shot["name"].get<std::string>() + ".png")).string()});
  const std::filesystem::path data = folder.Path() / "data";
  ASSERT_EQ(ReplayThroughTheExecutable(kFixture, data, plan["frames"].get<int>() + 2, requests), 0);
  EXPECT_EQ(ReadProgress(data), FirstGameProgress());

  int drawn = 0;
  for (const auto& request : requests) drawn += std::filesystem::exists(request.file) ? 1 : 0;
  if (drawn == 0) GTEST_SKIP() << "no GL context on this machine: no picture was drawn";
  EXPECT_EQ(drawn, static_cast<int>(requests.size()));
  if (const char* keep = std::getenv("CLADEWORKS_SCREENSHOT_DIR")) {
    std::filesystem::create_directories(keep);
    for (const auto& request : requests)
      std::filesystem::copy_file(request.file,
                                 std::filesystem::path(keep) / std::filesystem::path(request.file).filename(),
                                 std::filesystem::copy_options::overwrite_existing);
  }
}

}  // namespace
