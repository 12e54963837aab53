#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#if defined(__EMSCRIPTEN__)
#include <emscripten/emscripten.h>
#else
#include <AL/alext.h>
#endif

#include <algorithm>
#include <cstdlib>

#include "platform/audio/AlsaMessageCapture.h"
#include "platform/audio/AudioContext.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// After a long stall, Update() mixes at most this much in one go rather than catching up frame by frame.
constexpr double kMaxUpdateSeconds = 0.25;

// The game is left-handed (+Z forward), OpenAL right-handed (-Z forward): mirroring Z keeps +X on the right.
glm::vec3 ToOpenAl(glm::vec3 v) {
  return {v.x, v.y, -v.z};
}

// `why` says, when the device does not open, what ALSA reported instead of printing it.
std::shared_ptr<AudioContext> OpenOutput(std::string& why) {
  AlcDeviceHandle device;
  {
    AlsaMessageCapture alsa;
    device.reset(alcOpenDevice(nullptr));
    if (!device && alsa.Count() > 0)
      why = " (ALSA: \"" + alsa.First() + "\" and " + std::to_string(alsa.Count() - 1) + " more messages)";
  }
  if (!device) return nullptr;
  AlcContextHandle context(alcCreateContext(device.get(), nullptr));
  if (!context) {
    LogWarning("Audio: the output device opened but refused a context");
    return nullptr;
  }
  const ALCchar* name = alcGetString(device.get(), ALC_DEVICE_SPECIFIER);
  return std::make_shared<AudioContext>(std::move(device), std::move(context), false,
                                        name ? name : "default");
}

#if defined(__EMSCRIPTEN__)
// Browsers keep Web Audio suspended until the page gets a gesture. Emscripten's OpenAL resumes it on
// touchstart, which phone browsers do not count as one; lifting the finger (or a click, or a key) does.
// clang-format off
EM_JS(void, ResumeAudioOnGesture, (), {
  var resume = function() {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  };
  ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function(type) {
    document.addEventListener(type, resume, true);
  });
});
// clang-format on

// Web Audio has no loopback device: the browser always has an output, silent or not.
std::shared_ptr<AudioContext> OpenLoopback() {
  LogWarning("Audio: the browser's OpenAL has no loopback device");
  return nullptr;
}
#else
std::shared_ptr<AudioContext> OpenLoopback() {
  AlcDeviceHandle device(alcLoopbackOpenDeviceSOFT(nullptr));
  if (!device) {
    LogWarning("Audio: cannot open the OpenAL loopback device");
    return nullptr;
  }
  constexpr ALCint rate = AudioDevice::kLoopbackSampleRate;
  if (!alcIsRenderFormatSupportedSOFT(device.get(), rate, ALC_STEREO_SOFT, ALC_SHORT_SOFT)) {
    LogWarning("Audio: the loopback device cannot render 44.1 kHz 16-bit stereo");
    return nullptr;
  }
  // HRTF off: plain stereo panning, the same on every machine.
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               rate,
                               ALC_HRTF_SOFT,
                               ALC_FALSE,
                               0};
  AlcContextHandle context(alcCreateContext(device.get(), attributes));
  if (!context) {
    LogWarning("Audio: the loopback device refused a context");
    return nullptr;
  }
  return std::make_shared<AudioContext>(std::move(device), std::move(context), true, "loopback");
}
#endif

std::shared_ptr<AudioContext> Open(AudioOutput output) {
  // OpenAL Soft prints its own errors ("AL lib: (EE) ...") unless told otherwise; the lines below say
  // what matters. It reads the level at its first call, so this only works before any device is opened,
  // and someone debugging audio can still ask for its log by setting the variable themselves.
  setenv("ALSOFT_LOGLEVEL", "0", 0);
  if (output == AudioOutput::None) {
    LogInfo("Audio: sound is off (silent device requested)");
    return std::make_shared<AudioContext>();
  }
  std::string why;
  if (output == AudioOutput::Auto) {
    if (auto context = OpenOutput(why)) {
#if defined(__EMSCRIPTEN__)
      ResumeAudioOnGesture();
#endif
      LogInfo("Audio: opened output device \"" + context->Name() + "\"");
      return context;
    }
  }
  if (auto context = OpenLoopback()) {
    LogInfo(output == AudioOutput::Auto ? "Audio: no output device" + why +
                                              ", mixing into the loopback device (44100 Hz stereo 16-bit)"
                                        : "Audio: opened the loopback device (44100 Hz stereo 16-bit)");
    return context;
  }
  LogWarning("Audio: no audio device could be opened; sound is off");
  return std::make_shared<AudioContext>();
}

}  // namespace

AudioDevice::AudioDevice(AudioDeviceOptions options) : _context(Open(options.output)) {
  SetListener(_context->Listener().position, _context->Listener().forward, _context->Listener().up);
}

AudioDevice::~AudioDevice() = default;

bool AudioDevice::IsSilent() const {
  return !_context->IsOpen();
}
bool AudioDevice::IsLoopback() const {
  return _context->IsLoopback();
}
const std::string& AudioDevice::Name() const {
  return _context->Name();
}
const AudioListenerPose& AudioDevice::Listener() const {
  return _context->Listener();
}

std::vector<std::int16_t> AudioDevice::RenderSamples(int frameCount) {
  std::vector<std::int16_t> samples;
  Render(frameCount, samples);
  return samples;
}

void AudioDevice::Update(float deltaSeconds) {
  if (!IsLoopback() || !(deltaSeconds > 0.0f)) return;
  _pendingFrames += std::min(static_cast<double>(deltaSeconds), kMaxUpdateSeconds) * kLoopbackSampleRate;
  const int frames = static_cast<int>(_pendingFrames);
  _pendingFrames -= frames;
  // With nothing playing the mix is silence and no source moves on: skipping it changes nothing heard.
  if (!_context->AnyPlaying()) return;
  Render(frames, _discard);
}

void AudioDevice::Render(int frameCount, std::vector<std::int16_t>& out) {
  if (!IsLoopback() || frameCount <= 0) {
    out.clear();
    return;
  }
  out.resize(static_cast<std::size_t>(frameCount) * kLoopbackChannels);
#if !defined(__EMSCRIPTEN__)
  alcRenderSamplesSOFT(_context->Device(), out.data(), frameCount);
#endif
}

void AudioDevice::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up) {
  _context->SetListener({position, forward, up});
  if (!_context->MakeCurrent()) return;
  // Players place their sources relative to the listener themselves (see AudioPlayer), so this matters
  // only to keep OpenAL's own view consistent.
  const glm::vec3 alPosition = ToOpenAl(position);
  const glm::vec3 at = ToOpenAl(forward);
  const glm::vec3 alUp = ToOpenAl(up);
  const ALfloat orientation[] = {at.x, at.y, at.z, alUp.x, alUp.y, alUp.z};
  alListener3f(AL_POSITION, alPosition.x, alPosition.y, alPosition.z);
  alListenerfv(AL_ORIENTATION, orientation);
}

}  // namespace engine
