// The shipped main scene played by a random finger for a long time: taps on whatever button shows
// (station actions, indicators, fire, cancel, ad close buttons), taps anywhere, drags that walk and aim,
// holds, and trips to the background. After every frame the game's invariants must hold.
//
// CLADEWORKS_SOAK_FRAMES sets the length (default below, what CI runs under the sanitizers) and
// CLADEWORKS_SOAK_SEED the random input; tools/soak.sh FRAMES runs a long one. A failure names the frame
// and the seed, so the same run can be played again.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "animals/Animal.h"
#include "animals/HuntController.h"
#include "dna/MachineController.h"
#include "frame/SyringeType.h"
#include "lab/LabController.h"
#include "lab/Room.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "player/Character.h"
#include "player/Player.h"
#include "player/WaypointController.h"
#include "tests/animals/HuntingWorld.h"
#include "tests/support/MainSceneWorld.h"

namespace {

using Brenvik::QXBehaviour;

constexpr std::int64_t kDefaultFrames = 20000;
// Far enough into the first game that every station built so far is open (level gates: the sniper post
// and the zoo from level 3), and before the rating popup (level 4).
constexpr int kSoakLevel = 3;
// After a station closes, the controls it locked are free again within this many frames (the longest
// hand-back is the step back from a bed, 1 s).
constexpr int kReleaseFrames = 90;
// A patient is on its bed, visible, this many frames after its room was taken (laid after 3 s).
constexpr int kLayFrames = 300;

std::int64_t EnvNumber(const char* name, std::int64_t fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::strtoll(text, nullptr, 10) : fallback;
}

class Soak {
 public:
  explicit Soak(std::uint64_t seed) : _random(seed) {}

  bool Ready() const { return _hunt.ready; }
  std::int64_t Frame() { return _app.World().GetTime().FrameCount(); }

  // Schedules one random action from the next frame on and returns how many frames it takes. In the
  // scope, half the time the finger aims at an animal and fires, as a player would (random aiming
  // almost never hits, and the lab would stay empty); those frames run at once.
  int ScheduleAction() {
    const std::int64_t next = Frame() + 1;
    const int kind = Uniform(0, 99);
    auto& input = _app.Input();
    if (kind < 50 && _hunt.Hunt().IsAiming()) {
      if (_hunt.AimAtNearestAnimal() && _hunt.Hud().bShoot && _hunt.Hud().bShoot->IsInteractable())
        _hunt.Shoot();
      return 1;
    }
    if (kind < 45) {
      if (const auto button = RandomButton()) {
        input.Press(next, *button).Release(next + 1, *button);
        return 2 + Uniform(0, 40);
      }
    }
    if (kind < 60) {
      const glm::vec2 at = RandomPoint();
      input.Press(next, at).Release(next + Uniform(1, 20), at);
      return 22;
    }
    if (kind < 95) {
      const int frames = Uniform(3, 60);
      const std::int64_t release = input.Drag(next, RandomPoint(), RandomPoint(), frames);
      return static_cast<int>(release - next) + 1 + Uniform(0, 30);
    }
    input.Pause(next).Resume(next + Uniform(1, 30));
    return 32;
  }

  // Empty when the invariants hold; otherwise what is wrong.
  std::string Check() {
    std::ostringstream problems;
    CheckCounts(problems);
    CheckRooms(problems);
    CheckControls(problems);
    return problems.str();
  }

  void Step() { _app.Run(1); }

  // What the random play reached, so a soak that never leaves the corridor does not pass for one.
  int stationsOpened = 0;
  int roomsTaken = 0;

 private:
  int Uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }

  glm::vec2 RandomPoint() {
    const glm::ivec2 screen = _app.World().ScreenSize();
    return {static_cast<float>(Uniform(0, screen.x - 1)), static_cast<float>(Uniform(0, screen.y - 1))};
  }

  std::optional<glm::vec2> RandomButton() {
    std::vector<glm::vec2> centres;
    const glm::vec2 screen = _app.World().ScreenSize();
    for (engine::Button* button : _app.World().FindObjectsOfType<engine::Button>()) {
      if (!button->IsInteractable()) continue;
      auto* rect = button->GetComponent<engine::RectTransform>();
      const glm::vec2 centre = rect ? rect->ScreenRect().Center() : glm::vec2(-1.0f);
      if (centre.x >= 0 && centre.y >= 0 && centre.x < screen.x && centre.y < screen.y)
        centres.push_back(centre);
    }
    if (centres.empty()) return std::nullopt;
    return centres[static_cast<std::size_t>(Uniform(0, static_cast<int>(centres.size()) - 1))];
  }

  void CheckCounts(std::ostringstream& problems) {
    const int level = _app.Store().GetInt("LEVEL1", 1);
    if (level < 1) problems << "the level is " << level << "; ";
    for (std::string_view colour : engine::EnumNames<Brenvik::SyringeType>::kNames) {
      const std::string key = "SYRINGE_KEY" + std::string(colour);
      if (_app.Store().GetInt(key, 0) < 0) problems << key << " is " << _app.Store().GetInt(key, 0) << "; ";
    }
    if (_app.Store().GetInt("ITEMChicken", 0) < 0) problems << "the chickens are negative; ";
  }

  // A room holds one living animal: present, no other room's, and on its bed (active) once laid.
  void CheckRooms(std::ostringstream& problems) {
    const Brenvik::LabController* lab = Brenvik::LabController::Instance();
    if (!lab) return problems << "the lab is gone; ", void();
    std::set<const Brenvik::Animal*> seen;
    std::map<const Brenvik::Room*, std::pair<const Brenvik::Animal*, std::int64_t>> occupied;
    for (const auto& room : lab->Rooms()) {
      if (!room) {
        problems << "a room was destroyed; ";
        continue;
      }
      const Brenvik::Animal* animal = room->Animal.Get();
      if (!animal) continue;
      if (!seen.insert(animal).second) problems << "one animal in two rooms; ";
      auto since = _occupiedSince.find(room.Get());
      const std::int64_t first =
          since != _occupiedSince.end() && since->second.first == animal ? since->second.second : Frame();
      occupied[room.Get()] = {animal, first};
      if (first == Frame()) ++roomsTaken;
      if (Frame() - first > kLayFrames && !animal->GetGameObject().ActiveInHierarchy())
        problems << "room '" << room->GetGameObject().Name() << "' holds an animal that is not on its bed; ";
    }
    _occupiedSince = std::move(occupied);
  }

  // A station is open while the scope is up, the character holds the syringe or the sniper, travel is
  // under way, or a full-screen ad has stopped time. Once none is, the controls are free again soon.
  bool StationOpen() {
    const Brenvik::Player* player = QXBehaviour::player();
    const Brenvik::WaypointController* waypoints = Brenvik::WaypointController::Instance();
    if (_app.World().GetTime().TimeScale() == 0.0f) return true;
    if (waypoints && waypoints->IsMoving) return true;
    if (!player) return false;
    const Brenvik::MachineController* machine = Brenvik::MachineController::Instance();
    if (machine && machine->IsInUse()) return true;
    if (player->huntController && player->huntController->IsAiming()) return true;
    const auto item =
        player->character ? player->character->CurrentItem() : Brenvik::Character::ItemType::None;
    return item == Brenvik::Character::ItemType::Syringe || item == Brenvik::Character::ItemType::Sniper;
  }

  void CheckControls(std::ostringstream& problems) {
    const bool open = StationOpen();
    if (open) _closedAt = -1;
    if (!open && _wasOpen) _closedAt = Frame();
    if (open && !_wasOpen) ++stationsOpened;
    _wasOpen = open;
    const Brenvik::Player* player = QXBehaviour::player();
    if (!player) return problems << "the player is gone; ", void();
    if (_closedAt < 0 || Frame() - _closedAt < kReleaseFrames) return;
    if (!player->IsControllable || player->FreezeMovement || player->FreezeRotation || player->FreezeCam ||
        player->FullRotation)
      problems << "controls still locked " << Frame() - _closedAt
               << " frames after a station closed (controllable " << player->IsControllable << ", movement "
               << player->FreezeMovement << ", rotation " << player->FreezeRotation << ", camera "
               << player->FreezeCam << ", full rotation " << player->FullRotation << "); ";
    _closedAt = -1;  // checked once per closing
  }

  huntingtest::HuntingWorld _hunt{kSoakLevel};
  frametest::MainSceneWorld& _app = _hunt.App();
  std::mt19937 _random;
  bool _wasOpen = false;
  std::int64_t _closedAt = -1;
  std::map<const Brenvik::Room*, std::pair<const Brenvik::Animal*, std::int64_t>> _occupiedSince;
};

TEST(Soak, RandomPlayKeepsTheGamesInvariants) {
  const std::int64_t frames = EnvNumber("CLADEWORKS_SOAK_FRAMES", kDefaultFrames);
  // Seed 2 takes the lab into the play early (some seeds never capture an animal in 20,000 frames).
  const auto seed = static_cast<std::uint64_t>(EnvNumber("CLADEWORKS_SOAK_SEED", 2));
  Soak soak(seed);
  ASSERT_TRUE(soak.Ready());
  int failures = 0;
  while (soak.Frame() < frames && failures < 5) {
    const int length = soak.ScheduleAction();
    for (int i = 0; i < length && soak.Frame() < frames; ++i) {
      soak.Step();
      if (const std::string problems = soak.Check(); !problems.empty()) {
        ADD_FAILURE() << "frame " << soak.Frame() << " (seed " << seed << "): " << problems;
        ++failures;
      }
    }
  }
  std::printf("soak: %lld frames, seed %llu: stations opened %d times, lab rooms taken %d times\n",
              static_cast<long long>(soak.Frame()), static_cast<unsigned long long>(seed),
              soak.stationsOpened, soak.roomsTaken);
  if (frames >= kDefaultFrames) {
    EXPECT_GT(soak.stationsOpened, 0) << "the random play never reached a station";
  }
}

}  // namespace
