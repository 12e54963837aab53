#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

// Signals and measurements shared by the audio tests. Everything renders through the loopback device at
// 44.1 kHz stereo, so sample counts and frequencies are exact.
namespace audiotest {

inline constexpr int kRate = engine::AudioDevice::kLoopbackSampleRate;

// A mono sine; 441 Hz gives a period of exactly 100 samples.
inline std::shared_ptr<engine::AudioClip> Tone(float seconds, float amplitude = 8000.0f, float hz = 441.0f) {
  std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * kRate));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double phase = 2.0 * std::numbers::pi * hz * static_cast<double>(i) / kRate;
    samples[i] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
  }
  return engine::AudioClip::FromSamples("Tone", std::move(samples), 1, kRate);
}

inline std::vector<std::int16_t> Render(engine::AudioDevice& device, float seconds) {
  return device.RenderSamples(static_cast<int>(seconds * kRate));
}

// OpenAL Soft fades a stopped or paused voice out over a few dozen frames rather than clicking; let that
// finish before measuring silence or the next sound.
inline void Settle(engine::AudioDevice& device) {
  device.RenderSamples(kRate / 100);
}

// OpenAL Soft dithers 16-bit output, so "silent" means within a couple of steps of zero.
inline constexpr int kDitherFloor = 2;

// channel 0 = left, 1 = right.
inline int Peak(const std::vector<std::int16_t>& stereo, int channel = 0) {
  int peak = 0;
  for (std::size_t i = static_cast<std::size_t>(channel); i < stereo.size(); i += 2) {
    peak = std::max(peak, std::abs(static_cast<int>(stereo[i])));
  }
  return peak;
}

// Sign changes of the left channel, with hysteresis so that dither around silence counts for nothing.
inline int ZeroCrossings(const std::vector<std::int16_t>& stereo) {
  constexpr int kHysteresis = 32;
  int crossings = 0;
  int sign = 0;
  for (std::size_t i = 0; i < stereo.size(); i += 2) {
    const int s = stereo[i];
    const int now = s > kHysteresis ? 1 : (s < -kHysteresis ? -1 : sign);
    if (sign != 0 && now != sign) ++crossings;
    sign = now;
  }
  return crossings;
}

inline bool Quiet(const std::vector<std::int16_t>& stereo) {
  return Peak(stereo) <= kDitherFloor;
}

// The last `seconds` of a rendered block.
inline std::vector<std::int16_t> Tail(const std::vector<std::int16_t>& stereo, float seconds) {
  const auto count = std::min(stereo.size(), static_cast<std::size_t>(seconds * kRate) * 2);
  return {stereo.end() - static_cast<std::ptrdiff_t>(count), stereo.end()};
}

// Writes a canonical 44-byte-header WAV holding `data` as is.
inline void WriteWav(const std::filesystem::path& path, std::uint16_t formatTag, std::uint16_t bits,
                     std::uint16_t channels, std::uint32_t rate, const std::vector<std::uint8_t>& data) {
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  const auto blockAlign = static_cast<std::uint16_t>(channels * bits / 8);
  out.write("RIFF", 4);
  u32(36 + static_cast<std::uint32_t>(data.size()));
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(formatTag);
  u16(channels);
  u32(rate);
  u32(rate * blockAlign);
  u16(blockAlign);
  u16(bits);
  out.write("data", 4);
  u32(static_cast<std::uint32_t>(data.size()));
  out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
}

}  // namespace audiotest
