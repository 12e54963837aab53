/*
 * Turns playback, volume, pitch and 3D placement into settings on OpenAL sources: one for the main
 * sound and a pool for one-shots. A change of position, blend, distances or curve runs Recompute,
 * which derives the distance gain and a listener-space direction and passes them on through
 * ApplyAll; volume and pitch skip the geometry and go straight there. Update has to be called
 * regularly so that listener movement is picked up and finished one-shots let go of their clips. A
 * pool voice without a clip is free to take.
 */
#include "platform/audio/AudioPlayer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioContext.h"
#include "platform/audio/AudioDevice.h"

namespace engine {
namespace {

constexpr float kMinPitch = 0.01f;
constexpr float kMaxPitch = 8.0f;
constexpr float kTiny = 1e-4f;

// Piecewise-linear through points sorted by x; flat outside them.
float EvaluateCurve(const std::vector<glm::vec2>& points, float x) {
  if (x <= points.front().x) return points.front().y;
  if (x >= points.back().x) return points.back().y;
  // The two returns above leave x strictly between the end points, so `upper` has a neighbour on
  // its left. Points (0, 1), (0.5, 0.4), (1, 0) at x = 0.25 give 1 - 0.6 * 0.25 / 0.5 = 0.7. The
  // list must not be empty.
  const auto upper = std::upper_bound(points.begin(), points.end(), x,
                                      [](float value, const glm::vec2& point) { return value < point.x; });
  const glm::vec2 a = *(upper - 1);
  const glm::vec2 b = *upper;
  const float span = b.x - a.x;
  return span > 0.0f ? a.y + (b.y - a.y) * (x - a.x) / span : b.y;
}

glm::vec3 SafeNormalise(glm::vec3 v, glm::vec3 fallback) {
  const float length = glm::length(v);
  return length > kTiny ? v / length : fallback;
}

// The listener's axes in game space: a left-handed frame, so right = up x forward.
struct ListenerAxes {
  glm::vec3 forward;
  glm::vec3 up;
  glm::vec3 right;
};

ListenerAxes AxesOf(const AudioListenerPose& pose) {
  const glm::vec3 forward = SafeNormalise(pose.forward, {0.0f, 0.0f, 1.0f});
  glm::vec3 right = glm::cross(pose.up, forward);
  if (glm::length(right) <= kTiny) right = glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward);  // up was bad
  right = SafeNormalise(right, {1.0f, 0.0f, 0.0f});
  // Up is rebuilt from the other two axes, so the frame stays orthogonal even when the pose's up
  // leans towards forward.
  return {forward, glm::cross(forward, right), right};
}

}  // namespace

AudioPlayer::Voice& AudioPlayer::Voice::operator=(Voice&& other) noexcept {
  // A defaulted assignment would go in declaration order and replace the clip while the source
  // still holds its buffer.
  source = std::move(other.source);
  clip = std::move(other.clip);
  return *this;
}

void AudioPlayer::Voice::Attach(std::shared_ptr<const AudioClip> newClip) {
  // Swap the buffer before the old clip can go: OpenAL will not free a buffer a source still holds.
  source.SetClip(newClip.get());
  clip = std::move(newClip);
}

AudioPlayer::AudioPlayer(const AudioDevice& device)
    : _context(device.Context()), _main(AlSource(_context)), _listenerPosition(device.Listener().position) {
  Recompute();
}

AudioPlayer::~AudioPlayer() = default;
AudioPlayer::AudioPlayer(AudioPlayer&&) noexcept = default;
AudioPlayer& AudioPlayer::operator=(AudioPlayer&&) noexcept = default;

void AudioPlayer::SetClip(std::shared_ptr<const AudioClip> clip) {
  _main.Attach(std::move(clip));
}

void AudioPlayer::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  ApplyAll();
}

void AudioPlayer::SetPitch(float pitch) {
  // NaN would pass through std::clamp unchanged, so a non-finite pitch becomes normal speed.
  _pitch = std::isfinite(pitch) ? std::clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
  ApplyAll();
}

void AudioPlayer::SetLoop(bool loop) {
  _loop = loop;
  _main.source.SetLooping(loop);
}

void AudioPlayer::Play() {
  if (!_main.clip) return;
  // alSourcePlay resumes a paused source and restarts a playing one; stopping first makes both restart.
  if (_main.source.State() != AlSourceState::Idle) _main.source.Stop();
  _main.source.Play();
}

void AudioPlayer::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip || !_main.source.IsValid()) return;
  // Finished voices are emptied first, so they are reused before the pool grows or a sounding
  // one-shot is cut off.
  ReclaimOneShots();
  OneShot& shot = FreeOneShot();
  shot.voice.Attach(std::move(clip));
  shot.volumeScale = std::max(volumeScale, 0.0f);
  shot.order = ++_oneShotCount;
  Apply(shot.voice.source, shot.volumeScale);
  shot.voice.source.Play();
}

// Takes an empty voice, else adds one up to kMaxOneShots, else picks the lowest order number: with
// orders 4 to 9 sounding, the voice with 4 is handed over. The caller's Attach then replaces its
// clip. The reference holds only until the pool next grows.
AudioPlayer::OneShot& AudioPlayer::FreeOneShot() {
  for (OneShot& shot : _oneShots) {
    if (!shot.voice.clip) return shot;
  }
  if (static_cast<int>(_oneShots.size()) < kMaxOneShots) {
    return _oneShots.emplace_back(OneShot{.voice = Voice(AlSource(_context))});
  }
  return *std::min_element(_oneShots.begin(), _oneShots.end(),
                           [](const OneShot& a, const OneShot& b) { return a.order < b.order; });
}

void AudioPlayer::ReclaimOneShots() {
  for (OneShot& shot : _oneShots) {
    // A paused one-shot is not idle, so it keeps its clip and can still be resumed.
    if (shot.voice.clip && shot.voice.source.State() == AlSourceState::Idle) shot.voice.Attach(nullptr);
  }
}

void AudioPlayer::Pause() {
  if (_main.source.State() == AlSourceState::Playing) _main.source.Pause();
  for (OneShot& shot : _oneShots) {
    if (shot.voice.source.State() == AlSourceState::Playing) shot.voice.source.Pause();
  }
}

void AudioPlayer::UnPause() {
  if (_main.source.State() == AlSourceState::Paused) _main.source.Play();
  for (OneShot& shot : _oneShots) {
    if (shot.voice.source.State() == AlSourceState::Paused) shot.voice.source.Play();
  }
}

void AudioPlayer::Stop() {
  _main.source.Stop();
  for (OneShot& shot : _oneShots) shot.voice.source.Stop();
  ReclaimOneShots();
}

bool AudioPlayer::IsPlaying() const {
  if (_main.source.State() == AlSourceState::Playing) return true;
  return std::any_of(_oneShots.begin(), _oneShots.end(),
                     [](const OneShot& shot) { return shot.voice.source.State() == AlSourceState::Playing; });
}

int AudioPlayer::ActiveOneShots() const {
  return static_cast<int>(std::count_if(_oneShots.begin(), _oneShots.end(), [](const OneShot& shot) {
    return shot.voice.source.State() != AlSourceState::Idle;
  }));
}

float AudioPlayer::Time() const {
  // An offset set while idle is not reported here; Time() reads 0 until the sound starts.
  return _main.source.State() == AlSourceState::Idle ? 0.0f : _main.source.Offset();
}

void AudioPlayer::SetTime(float seconds) {
  if (!_main.clip || !std::isfinite(seconds)) return;
  _main.source.SetOffset(std::clamp(seconds, 0.0f, _main.clip->Length()));
}

void AudioPlayer::SetPosition(glm::vec3 position) {
  _position = position;
  Recompute();
}

void AudioPlayer::SetSpatialBlend(float blend) {
  _spatialBlend = std::isfinite(blend) ? std::clamp(blend, 0.0f, 1.0f) : 0.0f;
  Recompute();
}

void AudioPlayer::SetMinDistance(float distance) {
  _minDistance = std::max(distance, 0.0f);
  Recompute();
}

void AudioPlayer::SetMaxDistance(float distance) {
  // The floor keeps RolloffGain's division by _maxDistance defined.
  _maxDistance = std::max(distance, kTiny);
  Recompute();
}

void AudioPlayer::SetRolloffCurve(std::vector<glm::vec2> points) {
  // Stable, so points sharing an x keep the caller's order and can form a step: (0.5, 1) then
  // (0.5, 0) leads up to gain 1 and drops to 0 at 0.5.
  std::stable_sort(points.begin(), points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
  _rolloffCurve = std::move(points);
  Recompute();
}

void AudioPlayer::Update(glm::vec3 listenerPosition) {
  _listenerPosition = listenerPosition;
  Recompute();
  ReclaimOneShots();
}

float AudioPlayer::RolloffGain(float distance) const {
  if (!_rolloffCurve.empty()) {
    const float normalised = std::clamp(distance / _maxDistance, 0.0f, 1.0f);
    return std::clamp(EvaluateCurve(_rolloffCurve, normalised), 0.0f, 1.0f);
  }
  // With no minimum distance the inverse law has no full-volume zone: only a source exactly at the
  // listener is heard.
  if (_minDistance <= 0.0f) return distance <= 0.0f ? 1.0f : 0.0f;
  // The inner max keeps the range valid when the minimum exceeds the maximum. With 1 and 500,
  // distance 4 gives 0.25 and distance 1000 is held at 1 / 500 = 0.002.
  const float clamped = std::min(std::max(distance, _minDistance), std::max(_maxDistance, _minDistance));
  return _minDistance / clamped;
}

void AudioPlayer::Recompute() {
  if (!_context) return;  // moved from
  const ListenerAxes axes = AxesOf(_context->Listener());
  const glm::vec3 offset = _position - _listenerPosition;
  const float distance = glm::length(offset);
  // The blend fades between full gain and the roll-off: blend 0.5 with a roll-off of 0.2 gives 1 +
  // 0.5 * (0.2 - 1) = 0.6.
  _distanceGain = 1.0f + _spatialBlend * (RolloffGain(distance) - 1.0f);

  // Turn the centred direction towards the source as far as the blend says. Exactly behind at half blend
  // the mix cancels out; the nearer end wins then.
  const glm::vec3 towards = distance > kTiny ? offset / distance : axes.forward;
  const glm::vec3 blended = axes.forward + _spatialBlend * (towards - axes.forward);
  const glm::vec3 direction = SafeNormalise(blended, _spatialBlend < 0.5f ? axes.forward : towards);
  // OpenAL's listener space: +X right, +Y up, -Z ahead.
  _alDirection = {glm::dot(direction, axes.right), glm::dot(direction, axes.up),
                  -glm::dot(direction, axes.forward)};
  ApplyAll();
}

void AudioPlayer::Apply(AlSource& source, float volumeScale) {
  // A volumeScale above 1 can make up for a low volume or distance but never exceeds full gain:
  // 0.5 * 2 * 0.8 gives 0.8, while 1 * 3 * 1 is cut to 1.
  source.SetGain(std::clamp(_volume * volumeScale * _distanceGain, 0.0f, 1.0f));
  source.SetPitch(_pitch);
  source.SetRelativePosition(_alDirection);
}

void AudioPlayer::ApplyAll() {
  Apply(_main.source, 1.0f);
  _main.source.SetLooping(_loop);
  for (OneShot& shot : _oneShots) {
    // Empty voices are skipped; PlayOneShot applies the current settings when it fills one.
    if (shot.voice.clip) Apply(shot.voice.source, shot.volumeScale);
  }
}

}  // namespace engine
