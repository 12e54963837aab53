// A recorded run played back under the same seed and frame time gives exactly the same game.

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/World.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/ReplayInputSource.h"
#include "platform/input/ScriptedInputSource.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

namespace {

// Frame time and seed go both into the worlds and into the recorded conditions, so the two cannot
// drift apart.
constexpr float kDelta = 1.0f / 60.0f;
constexpr std::uint64_t kSeed = 77;

// Rolls its ball with the pan's totals and adds seeded jitter, so both input and randomness matter.
struct PanDriver : engine::Component {
  ENGINE_COMPONENT(PanDriver)
  std::shared_ptr<engine::PanRecognizer> pan = std::make_shared<engine::PanRecognizer>(0.0f);
  // Kept between pan updates, so each fixed step pushes with the latest totals until the pan ends.
  // Totals of 60 and 220 give a drive of 0.6 and 2.2.
  glm::vec2 drive{0.0f};

  void Start() override {
    GetWorld().GetSystem<engine::InputSystem>()->Gestures().Add(pan);
    pan->stateUpdated.Subscribe(*this, [this](const engine::PanRecognizer& p) {
      drive = p.State() == engine::GestureState::Ended ? glm::vec2(0.0f)
                                                       : glm::vec2(p.TotalX(), p.TotalY()) * 0.01f;
    });
  }
  // Draws one random number per fixed step. One step more or less would shift the whole sequence,
  // so the final position also reveals a difference in step count.
  void FixedUpdate() override {
    auto* body = GetComponent<engine::Rigidbody>();
    const float jitter = GetWorld().GetRandom().Range(-0.5f, 0.5f);
    body->AddForce({drive.x + jitter, 0.0f, drive.y}, engine::ForceMode::VelocityChange);
  }
};

// Builds a fresh world on each call, so nothing carries over between runs and only the input
// source differs. The recorder may be null, which means nothing is recorded. The ball's final
// position serves as the fingerprint of the run.
glm::vec3 RunGame(std::unique_ptr<engine::InputSource> source,
                  std::unique_ptr<engine::InputRecorder> recorder) {
  engine::WorldOptions options;
  options.seed = kSeed;
  engine::World world(options);
  auto& input = world.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
  if (recorder) input.SetRecorder(std::move(recorder));
  world.AddSystem(std::make_unique<engine::PhysicsSystem>());
  engine::GameObject& floor = world.CreateGameObject("Floor");
  // The floor is 1 high and centred at -0.5, so its top lies at y = 0 and the ball drops onto it
  // from y = 1.
  floor.GetTransform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
  engine::GameObject& ball = world.CreateGameObject("Ball");
  ball.GetTransform().SetPosition({0, 1, 0});
  ball.AddComponent<engine::Rigidbody>();
  ball.AddComponent<engine::SphereCollider>();
  ball.AddComponent<PanDriver>();
  // 240 frames of 1/60 s are 4 s of game time, the same for each run.
  world.Run(240, kDelta);
  return ball.GetTransform().Position();
}

}  // namespace

TEST(Replay, RecordedRunReplaysExactly) {
  // The process id keeps test processes running at the same time from writing to one file.
  const auto file =
      std::filesystem::temp_directory_path() / ("cladeworks-replay-" + std::to_string(::getpid()) + ".jsonl");
  auto script = std::make_unique<engine::ScriptedInputSource>();
  script->Drag(10, {200, 300}, {260, 520}, 40);
  script->Drag(90, {400, 900}, {120, 700}, 25);
  const engine::InputConditions conditions{{1248, 2688}, kSeed, kDelta};
  // The world lives only inside RunGame, so the recording is over before the file is opened for
  // replay.
  const glm::vec3 recorded = RunGame(std::move(script), engine::InputRecorder::Create(file, conditions));

  auto replay = engine::ReplayInputSource::Open(file);
  ASSERT_NE(replay, nullptr);
  EXPECT_TRUE(replay->CheckConditions(conditions));
  const glm::vec3 replayed = RunGame(std::move(replay), nullptr);
  EXPECT_EQ(recorded, replayed) << "bit for bit";
  // Measured from the ball's resting place under its start. Without this check, two runs in which
  // nothing moved would also count as equal.
  EXPECT_GT(glm::length(recorded - glm::vec3(0, 0.5f, 0)), 1.0f) << "the input really moved the ball";

  // The same seed without the input is a different game.
  EXPECT_NE(RunGame(std::make_unique<engine::ScriptedInputSource>(), nullptr), recorded);
  std::filesystem::remove(file);
}
