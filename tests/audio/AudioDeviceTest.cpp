#include "platform/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include "platform/audio/AudioPlayer.h"
#include "platform/core/Log.h"
#include "tests/audio/AudioTestSignals.h"

using engine::AudioDevice;
using engine::AudioOutput;

TEST(AudioDevice, ForcedLoopbackOpensWithOneLogLineAndRendersSilenceWhenIdle) {
  engine::LogCapture capture;
  AudioDevice device({.output = AudioOutput::Loopback});
  EXPECT_TRUE(device.IsLoopback());
  EXPECT_FALSE(device.IsSilent());
  EXPECT_EQ(capture.Count("Audio:"), 1);
  EXPECT_TRUE(capture.Contains("loopback"));

  const auto samples = device.RenderSamples(512);
  EXPECT_EQ(samples.size(), 1024u);
  EXPECT_TRUE(audiotest::Quiet(samples));
}

// Without a sound card the default device does not open; either way exactly one line says what did.
TEST(AudioDevice, AutoOpensTheOutputOrFallsBackToLoopback) {
  engine::LogCapture capture;
  testing::internal::CaptureStderr();
  AudioDevice device;
  const std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << "ALSA's own lines become part of ours:\n"
                                                         << printed;
  EXPECT_FALSE(device.IsSilent());
  EXPECT_EQ(capture.Count("Audio:"), 1);
  EXPECT_TRUE(device.IsLoopback() ? capture.Contains("mixing into the loopback device")
                                  : capture.Contains("opened output device"));
}

TEST(AudioDevice, SilentDeviceTurnsEveryOperationIntoANoOp) {
  AudioDevice device({.output = AudioOutput::None});
  EXPECT_TRUE(device.IsSilent());
  EXPECT_FALSE(device.IsLoopback());
  EXPECT_TRUE(device.RenderSamples(256).empty());
  device.Update(0.016f);
  device.SetListener({1, 2, 3}, {0, 0, 1}, {0, 1, 0});

  engine::AudioPlayer player(device);
  player.SetClip(audiotest::Tone(0.1f));
  player.SetVolume(0.5f);
  player.SetSpatialBlend(1.0f);
  player.Play();
  player.PlayOneShot(audiotest::Tone(0.1f));
  player.Pause();
  player.UnPause();
  player.Update({0, 0, 0});
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.ActiveOneShots(), 0);
  EXPECT_EQ(player.Time(), 0.0f);
  EXPECT_EQ(player.Volume(), 0.5f);  // settings are kept even though nothing sounds
  player.Stop();
}
