#include "platform/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "tests/audio/AudioTestSignals.h"

namespace fs = std::filesystem;
using engine::AudioClip;

namespace {

fs::path TempPath(const std::string& name) {
  const fs::path dir = fs::path(testing::TempDir()) / "cladeworks-audio-clip";
  fs::create_directories(dir);
  return dir / name;
}

}  // namespace

TEST(AudioClip, UnreadableFilesGiveNullAndALogLineNamingTheFile) {
  const fs::path garbage = TempPath("Garbage.wav");
  std::ofstream(garbage) << "this is not a RIFF file at all";
  const fs::path truncated = TempPath("Truncated.wav");
  std::ofstream(truncated, std::ios::binary).write("RIFF\x10\x00\x00\x00WAVEfmt ", 16);

  for (const fs::path& path : {TempPath("Missing.wav"), garbage, truncated}) {
    engine::LogCapture capture;
    EXPECT_EQ(AudioClip::Load(path), nullptr) << path;
    EXPECT_TRUE(capture.Contains("AudioClip: cannot load \"" + path.string() + "\"")) << path;
  }
}

// Whatever layout the file has, the clip holds 16-bit mono or stereo at the file's rate.
TEST(AudioClip, ConvertsOtherSampleFormatsTo16Bit) {
  struct Case {
    const char* name;
    std::uint16_t formatTag, bits, channels;
    std::vector<std::uint8_t> data;
    int expectedChannels;
    std::vector<std::int16_t> expected;
  };
  auto floats = [](std::vector<float> values) {
    std::vector<std::uint8_t> bytes(values.size() * sizeof(float));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
  };
  auto shorts = [](std::vector<std::int16_t> values) {
    std::vector<std::uint8_t> bytes(values.size() * sizeof(std::int16_t));
    std::memcpy(bytes.data(), values.data(), bytes.size());
    return bytes;
  };
  const std::vector<Case> cases = {
      {"U8Mono", 1, 8, 1, {128, 255, 0, 192}, 1, {0, 32512, -32768, 16384}},
      {"FloatStereo", 3, 32, 2, floats({0.5f, -0.5f, 0.0f, 0.25f}), 2, {16384, -16384, 0, 8192}},
      {"S16Stereo", 1, 16, 2, shorts({100, -200, 300, -400}), 2, {100, -200, 300, -400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path path = TempPath(std::string(c.name) + ".wav");
    audiotest::WriteWav(path, c.formatTag, c.bits, c.channels, 22050, c.data);
    const auto clip = AudioClip::Load(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), c.name);
    EXPECT_EQ(clip->Channels(), c.expectedChannels);
    EXPECT_EQ(clip->SampleRate(), 22050);
    ASSERT_EQ(clip->Samples().size(), c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i)
      EXPECT_NEAR(clip->Samples()[i], c.expected[i], 2) << i;
  }
}

TEST(AudioClip, FromSamplesRejectsLayoutsOpenAlCannotTake) {
  engine::LogCapture capture;
  EXPECT_EQ(AudioClip::FromSamples("Empty", {}, 1, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("HalfFrame", {1, 2, 3}, 2, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("Surround", {1, 2, 3, 4}, 4, 44100), nullptr);
  EXPECT_EQ(AudioClip::FromSamples("NoRate", {1, 2}, 1, 0), nullptr);
  EXPECT_EQ(capture.Count("AudioClip:"), 4);

  const auto clip = AudioClip::FromSamples("Beep", std::vector<std::int16_t>(22050 * 2), 2, 44100);
  ASSERT_NE(clip, nullptr);
  EXPECT_FLOAT_EQ(clip->Length(), 0.5f);
  EXPECT_EQ(clip->FrameCount(), 22050);
}

TEST(AudioClip, GameContentLoads) {
  const fs::path sounds = fs::path(CLADEWORKS_CONTENT_DIR) / "Sounds";
  const auto footstep = AudioClip::Load(sounds / "Effects" / "Footstep.wav");
  ASSERT_NE(footstep, nullptr);
  EXPECT_EQ(footstep->Name(), "Footstep");
  EXPECT_EQ(footstep->Channels(), 1);
  EXPECT_NEAR(footstep->Length(), 0.12f, 0.01f);

  for (const char* effect : {"Shoot", "Pop", "Click", "Success", "Syringe"}) {
    EXPECT_NE(AudioClip::Load(sounds / "Effects" / (std::string(effect) + ".wav")), nullptr) << effect;
  }
  const auto music = AudioClip::Load(sounds / "Musics" / "Lab.wav");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->SampleRate(), 22050);
  EXPECT_GE(music->Length(), 8.0f);
  EXPECT_LE(music->Length(), 16.0f);
}
