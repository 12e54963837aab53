#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioRegistration.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "tests/audio/AudioTestSignals.h"

using audiotest::Peak;
using audiotest::Quiet;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kFootstep = "Sounds/Effects/Footstep";

std::shared_ptr<engine::TypeRegistry> AudioTypes() {
  auto types = std::make_shared<engine::TypeRegistry>();
  engine::RegisterAudioComponents(*types);
  return types;
}

std::shared_ptr<engine::Resources> AudioResources() {
  auto resources = std::make_shared<engine::Resources>(CLADEWORKS_CONTENT_DIR);
  engine::RegisterAudioAssets(*resources);
  return resources;
}

// A world heard through the loopback device from a listener at the origin facing +Z.
class AudioComponentTest : public testing::Test {
 protected:
  AudioComponentTest() { ears.AddComponent<AudioListener>(); }

  AudioSource& MakeSource(const std::string& name, engine::Transform* parent = nullptr) {
    AudioSource& source = world.CreateGameObject(name, parent).AddComponent<AudioSource>();
    source.SetClip(tone);
    source.SetLoop(true);
    return source;
  }

  // One frame, then the mix of the next 50 ms once OpenAL's fade after a change has passed.
  std::vector<std::int16_t> Hear() {
    world.Step(kFrame);
    audiotest::Settle(audio.Device());
    return audiotest::Render(audio.Device(), 0.05f);
  }

  std::shared_ptr<engine::Resources> resources = AudioResources();
  engine::World world{{.types = AudioTypes(), .resources = resources}};
  AudioSystem& audio = world.AddSystem(
      std::make_unique<AudioSystem>(engine::AudioDeviceOptions{.output = engine::AudioOutput::Loopback}));
  GameObject& ears = world.CreateGameObject("Main Camera");
  std::shared_ptr<engine::AudioClip> tone = audiotest::Tone(1.0f);
};

}  // namespace

TEST_F(AudioComponentTest, PlayIsHeardAndStopDisablingOrDeactivatingSilencesIt) {
  struct Case {
    const char* name;
    void (*silence)(AudioSource&);
  };
  const Case cases[] = {
      {"Stop", [](AudioSource& s) { s.Stop(); }},
      {"disable the component", [](AudioSource& s) { s.SetEnabled(false); }},
      {"deactivate the object", [](AudioSource& s) { s.GetGameObject().SetActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AudioSource& source = MakeSource(c.name);
    EXPECT_TRUE(Quiet(Hear()));
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(Peak(Hear()), 0.6 * 8000, 0.1 * 8000);

    c.silence(source);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Quiet(Hear()));
    world.DestroyImmediate(source.GetGameObject());
  }
}

TEST_F(AudioComponentTest, DestroyedSourcesGiveTheirOpenAlSourcesBack) {
  // OpenAL Soft hands out 256 sources; a leak would run out well before the end.
  engine::LogCapture capture;
  for (int i = 0; i < 300; ++i) {
    AudioSource& source = MakeSource("Shot");
    source.Play();
    source.PlayOneShot(tone);
    world.DestroyImmediate(source.GetGameObject());
  }
  MakeSource("Last").Play();
  EXPECT_FALSE(Quiet(Hear()));
  EXPECT_FALSE(capture.Contains("no source left"));
}

// The source sits straight ahead of the listener, so only the distance changes the peak. A linear curve
// to 0 at maxDistance 10 halves the gain at 5 and silences it beyond 10; the position is read every frame
// from the world transform, whichever end moves.
TEST_F(AudioComponentTest, DistanceFollowsTheObjectsAndTheRolloffCurve) {
  GameObject& carrier = world.CreateGameObject("Carrier");
  AudioSource& source = MakeSource("Effect", &carrier.GetTransform());
  source.SetSpatialBlend(1.0f);
  source.SetMaxDistance(10.0f);
  source.SetRolloffCurve({{0.0f, 1.0f}, {1.0f, 0.0f}});
  source.Play();
  const int atListener = Peak(Hear());
  ASSERT_GT(atListener, 1000);

  struct Case {
    const char* moved;
    float distance;
    float gain;
  };
  for (const Case c : {Case{"carrier", 5.0f, 0.5f}, Case{"carrier", 100.0f, 0.0f},
                       Case{"listener", 5.0f, 0.5f}, Case{"listener", 100.0f, 0.0f}}) {
    SCOPED_TRACE(testing::Message() << c.moved << " at " << c.distance);
    const bool moveCarrier = std::string(c.moved) == "carrier";
    carrier.GetTransform().SetPosition({0.0f, 0.0f, moveCarrier ? c.distance : 0.0f});
    ears.GetTransform().SetPosition({0.0f, 0.0f, moveCarrier ? 0.0f : -c.distance});
    const int peak = Peak(Hear());
    if (c.gain == 0.0f) {
      EXPECT_LE(peak, audiotest::kDitherFloor);
    } else {
      EXPECT_NEAR(static_cast<float>(peak) / static_cast<float>(atListener), c.gain, 0.05f);
    }
    EXPECT_TRUE(source.IsPlaying());
  }
}

TEST_F(AudioComponentTest, AppPauseSilencesEverythingAndResumesExactlyWhatItHeld) {
  AudioSource& music = MakeSource("Music");
  AudioSource& pausedBefore = MakeSource("PausedBefore");
  AudioSource& pausedDuring = MakeSource("PausedDuring");
  AudioSource& lateStarter = MakeSource("Late");
  for (AudioSource* source : {&music, &pausedBefore, &pausedDuring}) source->Play();
  pausedBefore.Pause();

  world.SetPaused(true);
  EXPECT_TRUE(Quiet(Hear()));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_FALSE(lateStarter.IsPlaying());
  pausedDuring.Pause();
  lateStarter.Play();  // started in the background: waits for the resume
  EXPECT_TRUE(Quiet(Hear()));

  world.SetPaused(false);
  EXPECT_FALSE(Quiet(Hear()));
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_TRUE(lateStarter.IsPlaying());
  // The game's own pauses outlive the app pause, and a pause holds the source's one-shots too.
  music.Stop();
  lateStarter.Stop();
  pausedBefore.PlayOneShot(tone);
  EXPECT_TRUE(Quiet(Hear()));
  EXPECT_TRUE(pausedBefore.IsPaused() && pausedDuring.IsPaused());
  pausedBefore.UnPause();
  EXPECT_FALSE(Quiet(Hear()));
}

TEST_F(AudioComponentTest, ContentTemplateLoadsTheClipAndACopyKeepsEverySetting) {
  engine::Prefab prefab{.path = "test element", .name = "Element", .root = nlohmann::ordered_json::parse(R"({
    "name": "AudioSourceEffects-Footstep",
    "components": [{"type": "AudioSource", "fields": {
      "clip": "Sounds/Effects/Footstep", "volume": 0.5, "pitch": 1.5, "loop": true, "playOnAwake": false,
      "spatialBlend": 1, "minDistance": 2, "maxDistance": 10, "rolloffCurve": [[0, 1], [0.5, 0.2], [1, 0]],
      "mute": true}}]})")};
  GameObject* element = world.Instantiate(prefab);
  ASSERT_NE(element, nullptr);
  GameObject* copy = world.Instantiate(*element);
  ASSERT_NE(copy, nullptr);

  const auto footstep = resources->Load<engine::AudioClip>(kFootstep);
  ASSERT_NE(footstep, nullptr);
  EXPECT_EQ(footstep->Name(), "Footstep");
  for (GameObject* object : {element, copy}) {
    SCOPED_TRACE(object == element ? "template instance" : "copy");
    const AudioSource* source = object->GetComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->Clip(), footstep);
    EXPECT_EQ(source->ClipRef().Path(), kFootstep);
    EXPECT_FLOAT_EQ(source->Volume(), 0.5f);
    EXPECT_FLOAT_EQ(source->Pitch(), 1.5f);
    EXPECT_TRUE(source->IsLooping());
    EXPECT_FALSE(source->PlayOnAwake());
    EXPECT_FLOAT_EQ(source->SpatialBlend(), 1.0f);
    EXPECT_FLOAT_EQ(source->MinDistance(), 2.0f);
    EXPECT_FLOAT_EQ(source->MaxDistance(), 10.0f);
    EXPECT_EQ(source->RolloffCurve(), (std::vector<glm::vec2>{{0, 1}, {0.5f, 0.2f}, {1, 0}}));
    EXPECT_TRUE(source->IsMuted());
    EXPECT_FALSE(source->IsPlaying());
  }

  // The copied source works on its own: muted it plays silently, unmuted it is heard.
  AudioSource& copied = *copy->GetComponent<AudioSource>();
  copied.Play();
  EXPECT_TRUE(Quiet(Hear()));
  EXPECT_TRUE(copied.IsPlaying());
  copied.SetMute(false);
  EXPECT_FALSE(Quiet(Hear()));
}

TEST_F(AudioComponentTest, TheFirstListenerCountsAndSeveralAreReportedOnce) {
  engine::LogCapture capture;
  GameObject& second = world.CreateGameObject("Second Camera");
  second.AddComponent<AudioListener>();
  second.GetTransform().SetPosition({1.0f, 2.0f, 3.0f});
  world.Run(3, kFrame);
  EXPECT_EQ(capture.Count("2 audio listeners are active"), 1);
  EXPECT_EQ(audio.ActiveListener(), ears.GetComponent<AudioListener>());

  ears.SetActive(false);
  world.Step(kFrame);
  EXPECT_EQ(audio.ActiveListener(), second.GetComponent<AudioListener>());
  EXPECT_EQ(audio.Device().Listener().position, glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST(AudioComponentWithoutSystem, SourceWarnsOnceAndStaysSilent) {
  engine::LogCapture capture;
  engine::World world{{.types = AudioTypes()}};
  AudioSource& source = world.CreateGameObject("Orphan").AddComponent<AudioSource>();
  source.SetClip(audiotest::Tone(0.1f));
  source.Play();
  source.PlayOneShot(source.Clip());
  world.Step(kFrame);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(capture.Count("the world has no AudioSystem"), 1);
}
