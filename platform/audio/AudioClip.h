#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AudioContext;

// Decoded sound: 16-bit mono or stereo samples at the file's own rate. The samples stay in memory; each
// device the clip is played on gets its own OpenAL buffer on first use, released with the clip. Clips are
// shared (std::shared_ptr) between the catalogue and every player that plays them.
class AudioClip {
 public:
  // Reads a WAV file (any layout SDL decodes: 8/16/24/32-bit PCM, float, ADPCM; more than two channels are
  // mixed down to stereo). Needs no SDL initialisation. On failure logs a line naming the file and
  // returns nullptr. The clip's name is the file stem: "Sounds/Effects/Footstep.wav" -> "Footstep".
  static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);

  // Interleaved samples with 1 or 2 channels. Returns nullptr (and logs) when the layout is invalid.
  static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                int channels, int sampleRate);

  AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  const std::string& Name() const { return _name; }
  int Channels() const { return _channels; }
  int SampleRate() const { return _sampleRate; }
  int FrameCount() const { return static_cast<int>(_samples.size()) / _channels; }
  // Length in seconds.
  float Length() const { return static_cast<float>(FrameCount()) / static_cast<float>(_sampleRate); }
  const std::vector<std::int16_t>& Samples() const { return _samples; }

 private:
  friend class AlSource;
  // The OpenAL buffer holding this clip on `context`'s device, made on first call; 0 when none can be made.
  unsigned int BufferFor(const std::shared_ptr<AudioContext>& context) const;

  std::string _name;
  std::vector<std::int16_t> _samples;
  int _channels;
  int _sampleRate;
  // A buffer per device; weak so a clip never keeps a closed device alive (closing frees its buffers).
  mutable std::vector<std::pair<std::weak_ptr<AudioContext>, unsigned int>> _buffers;
};

}  // namespace engine
