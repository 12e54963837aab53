/*
 * Turns WAV files or raw samples into clips and uploads them to OpenAL on demand. Load() decodes
 * with SDL, converts to 16-bit and passes the result through FromSamples(), which checks the
 * layout before building a clip. BufferFor() uploads the samples once per context and remembers
 * the buffer in _buffers, which the destructor walks to delete them on contexts still open.
 */
#include "platform/audio/AudioClip.h"

#include <AL/al.h>
#include <SDL.h>

#include <cstring>

#include "platform/audio/AudioContext.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

struct WavFree {
  void operator()(Uint8* buffer) const { SDL_FreeWAV(buffer); }
};
using WavBuffer = std::unique_ptr<Uint8, WavFree>;

std::string Describe(const std::filesystem::path& path) {
  return "\"" + path.string() + "\"";
}

// Converts SDL's decoded WAV to 16-bit native-endian mono or stereo at the same rate.
bool ConvertToS16(const SDL_AudioSpec& wav, const Uint8* data, Uint32 length, int channels,
                  std::vector<std::int16_t>& out) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wav.format, wav.channels, wav.freq, AUDIO_S16SYS, static_cast<Uint8>(channels),
                        wav.freq) < 0) {
    return false;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len_mult times
  // the input.
  std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(cvt.len_mult));
  std::memcpy(work.data(), data, length);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(length);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) return false;
  // SDL_ConvertAudio sets len_cvt, so without a conversion the input length counts. For example,
  // 1000 bytes of 8-bit mono become 2000 bytes, hence 1000 samples.
  const int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
  out.resize(static_cast<std::size_t>(bytes) / sizeof(std::int16_t));
  std::memcpy(out.data(), work.data(), out.size() * sizeof(std::int16_t));
  return true;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
  SDL_AudioSpec wav;
  Uint8* raw = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.string().c_str(), &wav, &raw, &length)) {
    LogError("AudioClip: cannot load " + Describe(path) + ": " + SDL_GetError());
    return nullptr;
  }
  WavBuffer data(raw);
  const int channels = wav.channels == 1 ? 1 : 2;
  std::vector<std::int16_t> samples;
  if (!ConvertToS16(wav, data.get(), length, channels, samples)) {
    LogError("AudioClip: cannot convert " + Describe(path) + " to 16-bit: " + SDL_GetError());
    return nullptr;
  }
  // A stereo file with fewer than 2 samples has not even one frame.
  if (samples.size() < static_cast<std::size_t>(channels)) {
    LogError("AudioClip: " + Describe(path) + " holds no samples");
    return nullptr;
  }
  return FromSamples(path.stem().string(), std::move(samples), channels, wav.freq);
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<std::int16_t> samples,
                                                  int channels, int sampleRate) {
  // FrameCount() and Length() divide by the channels and rate checked here. Samples must also fill
  // whole frames: 5 samples in 2 channels leave 1 over and are refused.
  const bool valid = (channels == 1 || channels == 2) && sampleRate > 0 && !samples.empty() &&
                     samples.size() % static_cast<std::size_t>(channels) == 0;
  if (!valid) {
    LogError("AudioClip: \"" + name + "\" needs 1 or 2 channels, a positive rate and whole frames");
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(samples), channels, sampleRate);
}

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate)
    : _name(std::move(name)), _samples(std::move(samples)), _channels(channels), _sampleRate(sampleRate) {}

AudioClip::~AudioClip() {
  for (auto& [weakContext, buffer] : _buffers) {
    // The locked pointer keeps the context open through the delete, which needs that context
    // current because the buffer id belongs to its device.
    const auto context = weakContext.lock();
    if (context && context->MakeCurrent()) alDeleteBuffers(1, &buffer);
  }
}

unsigned int AudioClip::BufferFor(const std::shared_ptr<AudioContext>& context) const {
  if (!context || !context->MakeCurrent()) return 0;
  // Drops the entries of contexts that are gone, so the list does not grow with each device
  // opened.
  std::erase_if(_buffers, [](const auto& entry) { return entry.first.expired(); });
  for (const auto& [weakContext, buffer] : _buffers) {
    if (weakContext.lock() == context) return buffer;
  }
  alGetError();
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  alBufferData(buffer, _channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, _samples.data(),
               static_cast<ALsizei>(_samples.size() * sizeof(std::int16_t)), _sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
    LogError("AudioClip: OpenAL refused a buffer for \"" + _name + "\"");
    return 0;
  }
  // Stored only after a successful upload, so a refused buffer is tried again on the next call.
  _buffers.emplace_back(context, buffer);
  return buffer;
}

}  // namespace engine
