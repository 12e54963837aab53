#include "platform/audio/AudioPlayer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "tests/audio/AudioTestSignals.h"

using audiotest::Peak;
using audiotest::Quiet;
using audiotest::Render;
using audiotest::Settle;
using engine::AudioDevice;
using engine::AudioOutput;
using engine::AudioPlayer;

namespace {

class AudioPlayerTest : public testing::Test {
 protected:
  // The peak one channel shows for the tone played centred at volume 1: about 0.6 of the clip's amplitude.
  int ReferencePeak() {
    AudioPlayer reference(device);
    reference.SetClip(tone);
    reference.Play();
    const int peak = Peak(Render(device, 0.05f));
    reference.Stop();
    Settle(device);
    return peak;
  }

  AudioDevice device{{.output = AudioOutput::Loopback}};
  std::shared_ptr<engine::AudioClip> tone = audiotest::Tone(1.0f);
  AudioPlayer player{device};
};

}  // namespace

TEST_F(AudioPlayerTest, PlayingToneIsAudibleCentredAndStopOrClearingTheClipSilencesIt) {
  for (const bool clearClip : {false, true}) {
    SCOPED_TRACE(clearClip ? "SetClip(nullptr)" : "Stop");
    player.SetClip(tone);
    player.Play();
    const auto playing = Render(device, 0.1f);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(Peak(playing, 0), 0.6 * 8000, 0.1 * 8000);
    EXPECT_NEAR(Peak(playing, 0), Peak(playing, 1), 50);

    if (clearClip) {
      player.SetClip(nullptr);
    } else {
      player.Stop();
    }
    EXPECT_FALSE(player.IsPlaying());
    Settle(device);
    EXPECT_TRUE(Quiet(Render(device, 0.05f)));
  }
}

TEST_F(AudioPlayerTest, VolumeScalesThePeakAndPitchScalesTheFrequency) {
  struct Case {
    float volume, pitch, peakRatio, frequencyRatio;
  };
  AudioPlayer reference(device);
  reference.SetClip(tone);
  reference.Play();
  const auto base = Render(device, 0.1f);
  reference.Stop();
  Settle(device);

  for (const Case c :
       {Case{0.5f, 1.0f, 0.5f, 1.0f}, Case{1.0f, 2.0f, 1.0f, 2.0f}, Case{0.25f, 0.5f, 0.25f, 0.5f}}) {
    SCOPED_TRACE(testing::Message() << "volume " << c.volume << " pitch " << c.pitch);
    player.SetClip(tone);
    player.SetVolume(c.volume);
    player.SetPitch(c.pitch);
    player.Play();
    const auto measured = Render(device, 0.1f);
    player.Stop();
    Settle(device);
    EXPECT_NEAR(static_cast<float>(Peak(measured)) / static_cast<float>(Peak(base)), c.peakRatio, 0.02f);
    EXPECT_NEAR(static_cast<float>(audiotest::ZeroCrossings(measured)) /
                    static_cast<float>(audiotest::ZeroCrossings(base)),
                c.frequencyRatio, 0.05f);
  }
}

TEST_F(AudioPlayerTest, OneShotsOverlapEachOtherAndTheMainSound) {
  const int single = ReferencePeak();
  player.SetClip(tone);
  player.Play();
  player.PlayOneShot(tone);
  player.PlayOneShot(tone, 0.5f);
  EXPECT_EQ(player.ActiveOneShots(), 2);
  // All three start in the same mix, in phase, so their peaks add up: 1 + 1 + 0.5.
  EXPECT_NEAR(static_cast<float>(Peak(Render(device, 0.05f))) / static_cast<float>(single), 2.5f, 0.05f);

  player.Stop();
  EXPECT_EQ(player.ActiveOneShots(), 0);
  Settle(device);
  EXPECT_TRUE(Quiet(Render(device, 0.05f)));
}

TEST_F(AudioPlayerTest, OneShotPoolIsBoundedAndFreedOnceTheSoundsEnd) {
  const auto blip = audiotest::Tone(0.05f);
  for (int i = 0; i < 3 * AudioPlayer::kMaxOneShots; ++i) player.PlayOneShot(blip);
  EXPECT_EQ(player.ActiveOneShots(), AudioPlayer::kMaxOneShots);
  EXPECT_TRUE(player.IsPlaying());

  // The loopback device's own clock: per-frame updates mix time forward as a speaker would.
  for (int frame = 0; frame < 6; ++frame) device.Update(1.0f / 60.0f);
  EXPECT_FALSE(player.IsPlaying());
  player.Update({0, 0, 0});
  EXPECT_EQ(player.ActiveOneShots(), 0);

  player.PlayOneShot(blip);
  EXPECT_FALSE(Quiet(Render(device, 0.02f)));
}

TEST_F(AudioPlayerTest, PauseHoldsThePositionAndUnPauseContinuesFromIt) {
  player.SetClip(tone);
  player.Play();
  player.PlayOneShot(tone);
  Render(device, 0.25f);
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_NEAR(player.Time(), 0.25f, 0.01f);

  Settle(device);
  EXPECT_TRUE(Quiet(Render(device, 0.25f)));
  EXPECT_NEAR(player.Time(), 0.25f, 0.01f);
  EXPECT_EQ(player.ActiveOneShots(), 1);  // paused, not reclaimed

  player.UnPause();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FALSE(Quiet(Render(device, 0.25f)));
  EXPECT_NEAR(player.Time(), 0.5f, 0.01f);
}

TEST_F(AudioPlayerTest, PlayRestartsWhetherPlayingOrPausedAndSetTimeSeeks) {
  player.SetClip(tone);
  for (const bool pauseFirst : {false, true}) {
    SCOPED_TRACE(pauseFirst ? "paused" : "playing");
    player.Play();
    Render(device, 0.3f);
    if (pauseFirst) player.Pause();
    player.Play();
    Render(device, 0.1f);
    EXPECT_NEAR(player.Time(), 0.1f, 0.01f);
  }

  player.SetTime(0.7f);
  Render(device, 0.1f);
  EXPECT_NEAR(player.Time(), 0.8f, 0.01f);
}

TEST_F(AudioPlayerTest, OnlyALoopingClipSoundsPastItsEnd) {
  const auto shortTone = audiotest::Tone(0.1f);
  for (const bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "once");
    player.SetClip(shortTone);
    player.SetLoop(loop);
    player.Play();
    const auto tail = audiotest::Tail(Render(device, 0.35f), 0.05f);
    EXPECT_EQ(!Quiet(tail), loop);
    EXPECT_EQ(player.IsPlaying(), loop);
    player.Stop();
    Settle(device);
  }
}

// The listener sits at the origin facing +Z and the source straight ahead, so panning stays centred and
// the peak ratio against the plain 2D sound is the distance gain alone.
TEST_F(AudioPlayerTest, DistanceGainFollowsTheCurveAndTheSpatialBlend) {
  struct Case {
    float blend, distance;
    bool customCurve;
    float gain;
  };
  const int reference = ReferencePeak();
  const Case cases[] = {
      {1.0f, 0.0f, true, 1.0f},    // at the listener: full
      {1.0f, 5.0f, true, 0.5f},    // half way down a linear curve
      {1.0f, 10.0f, true, 0.0f},   // at maxDistance the curve reaches 0
      {1.0f, 25.0f, true, 0.0f},   // beyond it stays there
      {0.0f, 10.0f, true, 1.0f},   // 2D ignores distance
      {0.5f, 10.0f, true, 0.5f},   // half 2D, half silent
      {1.0f, 4.0f, false, 0.25f},  // no curve: minDistance / distance
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "blend " << c.blend << " distance " << c.distance
                                    << (c.customCurve ? " curve" : " inverse"));
    player.SetClip(tone);
    player.SetSpatialBlend(c.blend);
    player.SetMinDistance(1.0f);
    player.SetMaxDistance(c.customCurve ? 10.0f : 500.0f);
    player.SetRolloffCurve(c.customCurve ? std::vector<glm::vec2>{{1.0f, 0.0f}, {0.0f, 1.0f}}
                                         : std::vector<glm::vec2>{});
    player.SetPosition({0.0f, 0.0f, c.distance});
    player.Update({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(player.DistanceGain(), c.gain, 1e-5f);
    player.Play();
    const int peak = Peak(Render(device, 0.05f));
    player.Stop();
    Settle(device);
    if (c.gain == 0.0f) {
      EXPECT_LE(peak, audiotest::kDitherFloor);
    } else {
      EXPECT_NEAR(static_cast<float>(peak) / static_cast<float>(reference), c.gain, 0.03f);
    }
  }
}

// The game is left-handed (+X right when facing +Z); OpenAL is right-handed, so a missed axis flip puts
// sounds in the wrong ear.
TEST_F(AudioPlayerTest, PositionalSoundPansTowardsTheSourceAsTheListenerFacesIt) {
  struct Case {
    glm::vec3 listenerForward;
    float blend;
    int louderChannel;  // 0 left, 1 right, -1 centred
  };
  const Case cases[] = {
      {{0, 0, 1}, 1.0f, 1},
      {{0, 0, -1}, 1.0f, 0},
      {{1, 0, 0}, 1.0f, -1},  // facing it
      {{0, 0, 1}, 0.0f, -1},  // 2D never pans
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "forward " << c.listenerForward.x << "," << c.listenerForward.z
                                    << " blend " << c.blend);
    device.SetListener({0, 0, 0}, c.listenerForward, {0, 1, 0});
    player.SetClip(tone);
    player.SetSpatialBlend(c.blend);
    player.SetPosition({3.0f, 0.0f, 0.0f});
    player.Update({0, 0, 0});
    player.Play();
    const auto samples = Render(device, 0.05f);
    player.Stop();
    Settle(device);
    const int left = Peak(samples, 0);
    const int right = Peak(samples, 1);
    if (c.louderChannel < 0) {
      EXPECT_NEAR(left, right, 50);
    } else {
      EXPECT_GT(c.louderChannel == 1 ? right : left, 2 * (c.louderChannel == 1 ? left : right));
    }
  }
}

// Scene objects may be destroyed after the sound system at shutdown.
TEST(AudioPlayerLifetime, PlayerAndClipOutliveTheirDevice) {
  auto device = std::make_unique<AudioDevice>(engine::AudioDeviceOptions{.output = AudioOutput::Loopback});
  auto player = std::make_unique<AudioPlayer>(*device);
  auto clip = audiotest::Tone(0.1f);
  player->SetClip(clip);
  player->Play();
  player->PlayOneShot(clip);
  device.reset();
  player->Update({0, 0, 0});
  player->Stop();
  player.reset();
  clip.reset();
}
