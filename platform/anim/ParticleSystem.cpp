/*
 * Emits, ages and moves particles, and converts them to billboards for drawing. Play starts the
 * emission clock, and each LateUpdate passes the frame time to Simulate, which ages existing
 * particles, emits new ones and then checks whether the effect is over. Emission and life are
 * separate: _emitting may be false while particles live on, and _armed remembers that a Play still
 * owes its stop notification. Particles are stored in local or world space depending on
 * simulationSpace, which decides whether the object's scale is applied at birth or when billboards
 * are built.
 */
#include "platform/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Fields.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;
// Shorter cycles would make a looping system spin through thousands of cycles in one frame.
constexpr float kMinDuration = 0.01f;
// Bounds the work of one long step: with cycles of 0.01 s, at most about one second of emission is
// run and the rest of the step is dropped.
constexpr int kMaxCyclesPerStep = 100;
// Keeps the age / lifetime division in Billboards away from zero.
constexpr float kMinLifetime = 0.0001f;

// An even z with an even angle around it spreads directions evenly over the sphere. The max guards
// the square root against a slightly negative rounding result.
glm::vec3 RandomDirection(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, glm::two_pi<float>());
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(phi), ring * std::sin(phi), z};
}

// A start point and direction in the system's own space (before its scale).
void SampleShape(ParticleShape shape, float radius, float angleDegrees, Random& random, glm::vec3& position,
                 glm::vec3& direction) {
  // The cone opens along +z. With radius above 0, an angle of 30 and a reach of 0.5, a particle
  // starts halfway to the rim and leans 15 degrees outward.
  if (shape == ParticleShape::Cone) {
    const float spread = glm::radians(std::clamp(angleDegrees, 0.0f, 90.0f));
    const float reach = std::sqrt(random.Value());  // uniform over the disc
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    const float cosine = random.Range(std::cos(spread), 1.0f);
    // From a disc the spread grows towards the rim; from a point it fills the cone evenly.
    const float tilt = radius > 0.0f ? spread * reach : std::acos(cosine);
    position = glm::vec3(std::cos(phi), std::sin(phi), 0.0f) * (reach * radius);
    direction = glm::vec3(std::sin(tilt) * std::cos(phi), std::sin(tilt) * std::sin(phi), std::cos(tilt));
    return;
  }
  direction = RandomDirection(random);
  // Mirroring the lower half up keeps the distribution even over the half ball.
  if (shape == ParticleShape::Hemisphere) direction.z = std::abs(direction.z);
  position = direction * (radius * std::cbrt(random.Value()));  // uniform over the ball
}

// Keys are spaced evenly over the life. With three keys, life 0.75 gives x = 1.5, so i = 1 and f =
// 0.5: halfway between the second and third. At life 1 the index is held at 1 and f becomes 1,
// which gives the last key without reading past it.
template <class T>
T KeyedValue(const std::vector<T>& keys, float life, T none) {
  if (keys.empty()) return none;
  if (keys.size() == 1) return keys.front();
  const float x = std::clamp(life, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
  const std::size_t i = std::min(static_cast<std::size_t>(x), keys.size() - 2);
  const float f = x - static_cast<float>(i);
  return keys[i] + (keys[i + 1] - keys[i]) * f;
}

}  // namespace

void ParticleSystem::VisitFields(FieldVisitor& fields) {
  fields("playOnAwake", playOnAwake)("looping", looping)("duration", duration)("startDelay", startDelay);
  fields("startLifetime", startLifetime)("startSpeed", startSpeed)("startSize", startSize);
  fields("startColor", startColor)("randomColors", randomColors)("blendRandomColors", blendRandomColors);
  fields("gravityModifier", gravityModifier);
  fields("rateOverTime", rateOverTime)("bursts", bursts);
  fields("shape", shape)("radius", radius)("angle", angle)("simulationSpace", simulationSpace);
  fields("scalingMode", scalingMode);
  fields("colorOverLifetime", colorOverLifetime)("sizeOverLifetime", sizeOverLifetime);
  fields("maxParticles", maxParticles)("stopAction", stopAction)("texture", texture);
}

// Takes one seed from the world's generator; particle draws after that use this system's own.
void ParticleSystem::Awake() {
  _random.Seed(GetWorld().GetRandom().NextSeed());
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play(false);
}

// Disarming after the clear means that disabling the object raises no OnStopped and runs no stop
// action.
void ParticleSystem::OnDisable() {
  Stop(ParticleStopBehavior::StopEmittingAndClear, false);
  _armed = false;
}

void ParticleSystem::LateUpdate() {
  Simulate(GetWorld().GetTime().DeltaTime());
}

// The walk begins at this system's own object, so another ParticleSystem on the same object is
// visited too. Callbacks pass false for withChildren because the walk already covers every level;
// passing true would reach deeper systems repeatedly.
template <class Visit>
void ParticleSystem::ForEachDescendant(Visit visit) const {
  VisitBelow(GetGameObject(), visit);
}

template <class Visit>
void ParticleSystem::VisitBelow(const GameObject& object, Visit& visit) const {
  // GetComponentsInChildren's order and rules (active objects only), without building a list: effects
  // are started and stopped from brains every tick.
  if (!object.ActiveInHierarchy()) return;
  for (const auto& component : object.Components())
    if (auto* system = GameObject::As<ParticleSystem>(component.get());
        system && system != this && !component->IsDestroyQueued())
      visit(*system);
  for (const Transform* child : object.GetTransform().Children()) VisitBelow(child->GetGameObject(), visit);
}

// Children are started even when this system returns early. Calling it while already emitting does
// not restart the cycle.
void ParticleSystem::Play(bool withChildren) {
  if (withChildren) ForEachDescendant([](ParticleSystem& child) { child.Play(false); });
  // As in common engines, a system on an inactive object does not start; its playOnAwake does that.
  if (_emitting || !GetGameObject().ActiveInHierarchy() || !IsEnabled()) return;
  _emitting = true;
  _armed = true;
  // The start delay is a negative clock: a delay of 0.5 begins at -0.5, and emission starts at 0.
  _clock = -std::max(0.0f, startDelay);
  _rateCarry = 0.0;
  _cycleStart = true;
}

// _armed is left set, so CheckFinished still reports the end once the last particle is gone.
void ParticleSystem::Stop(ParticleStopBehavior behavior, bool withChildren) {
  if (withChildren) ForEachDescendant([behavior](ParticleSystem& child) { child.Stop(behavior, false); });
  _emitting = false;
  if (behavior == ParticleStopBehavior::StopEmittingAndClear) _particles.clear();
}

void ParticleSystem::Clear(bool withChildren) {
  if (withChildren) ForEachDescendant([](ParticleSystem& child) { child.Clear(false); });
  _particles.clear();
}

// Living particles count as playing even after emission has ended.
bool ParticleSystem::IsPlaying(bool withChildren) const {
  if (_emitting || !_particles.empty()) return true;
  if (!withChildren) return false;
  bool playing = false;
  ForEachDescendant([&playing](ParticleSystem& child) { playing = playing || child.IsPlaying(false); });
  return playing;
}

// Works whether or not the system is emitting, and does not arm it, so particles made this way
// alone lead to no OnStopped.
void ParticleSystem::Emit(int count) {
  const float scale = ObjectScale();
  for (int i = 0; i < count; ++i) EmitOne(scale);
}

// Ageing comes before emission, so new particles are first shown at age 0 and at their start
// point.
void ParticleSystem::Simulate(float seconds) {
  seconds = std::max(0.0f, seconds);
  AgeParticles(seconds);
  if (_emitting) RunEmission(seconds);
  CheckFinished();
}

void ParticleSystem::AgeParticles(float seconds) {
  std::erase_if(_particles, [seconds](Particle& particle) {
    particle.age += seconds;
    return particle.age >= particle.lifetime;
  });
  glm::vec3 gravity(0.0f, -kGravity * gravityModifier, 0.0f);
  if (simulationSpace == SimulationSpace::Local && gravityModifier != 0.0f) {
    // Local positions are scaled on their way to the world; gravity must not be scaled with them.
    const float scale = ObjectScale();
    // At scale 2 this halves the local acceleration, which the doubling on the way to the world
    // restores. A zero scale divides by 1 instead.
    gravity = GetTransform().InverseTransformDirection(gravity) / (scale > 0.0f ? scale : 1.0f);
  }
  for (Particle& particle : _particles) {
    particle.velocity += gravity * seconds;
    particle.position += particle.velocity * seconds;
  }
}

// Cuts the step into pieces that end at the delay's end, the cycle's end or the step's end. With a
// looping duration of 1 and the clock at 0.9, a step of 0.3 runs 0.9 to 1, then 0 to 0.2.
void ParticleSystem::RunEmission(float seconds) {
  const float cycle = std::max(duration, kMinDuration);
  const float scale = ObjectScale();
  float remaining = seconds;
  for (int guard = 0; remaining > 0.0f && _emitting && guard < kMaxCyclesPerStep; ++guard) {
    if (_clock < 0.0f) {
      const float wait = std::min(remaining, -_clock);
      remaining -= wait;
      // If time is left over, the clock is set to exactly 0, so rounding cannot leave it slightly
      // negative.
      _clock = remaining > 0.0f ? 0.0f : _clock + wait;
      continue;
    }
    // Step exactly to the cycle's end when the frame reaches it, so float residue never splits a cycle.
    const bool reachesEnd = remaining >= cycle - _clock;
    const float to = reachesEnd ? cycle : _clock + remaining;
    remaining = reachesEnd ? remaining - (cycle - _clock) : 0.0f;
    EmitBursts(_clock, to);
    // Fractions carry over between steps: at a rate of 10 and steps of 0.016 each adds 0.16, so
    // the seventh reaches 1.12, emits one particle and keeps 0.12.
    _rateCarry += static_cast<double>(std::max(0.0f, rateOverTime)) * (to - _clock);
    // The small tolerance counts a sum such as 0.9999999 as a whole particle; the max below then
    // stops the carry from going negative.
    const double due = std::floor(_rateCarry + 1e-6);
    _rateCarry = std::max(0.0, _rateCarry - due);
    for (double i = 0; i < due; i += 1.0) EmitOne(scale);
    _clock = to;
    _cycleStart = false;
    if (reachesEnd) {
      // A looping system starts over with bursts at time 0 due again; otherwise emission ends here
      // and the loop with it.
      _clock = 0.0f;
      _cycleStart = looping;
      _emitting = looping;
    }
  }
}

// The range excludes from and includes to, so a burst at 0.1 fires in the step 0 to 0.1 and not
// again in 0.1 to 0.2. Only the first piece of a cycle includes its start, which is what lets a
// burst at 0 fire.
void ParticleSystem::EmitBursts(float from, float to) {
  const float scale = ObjectScale();
  for (const ParticleBurst& burst : bursts)
    if ((burst.time > from || (_cycleStart && burst.time >= from)) && burst.time <= to)
      for (int i = 0; i < burst.count; ++i) EmitOne(scale);
}

void ParticleSystem::EmitOne(float scale) {
  // At the limit a particle is dropped, not postponed; the caller has already counted it as
  // emitted.
  if (static_cast<int>(_particles.size()) >= maxParticles) return;
  glm::vec3 position;
  glm::vec3 direction;
  SampleShape(shape, radius, angle, _random, position, direction);
  Particle particle;
  particle.lifetime = std::max(kMinLifetime, _random.Range(startLifetime.x, startLifetime.y));
  const float speed = _random.Range(startSpeed.x, startSpeed.y);
  particle.size = _random.Range(startSize.x, startSize.y);
  particle.color = StartColor();
  // World particles no longer follow the object after birth, so placement, direction and scale are
  // baked in now. Local ones stay unscaled, because Billboards applies the transform each time.
  if (simulationSpace == SimulationSpace::World) {
    const Transform& transform = GetTransform();
    particle.position = glm::vec3(EmitterToWorld() * glm::vec4(position, 1.0f));
    particle.velocity = transform.TransformDirection(direction) * (speed * scale);
    particle.size *= scale;
  } else {
    particle.position = position;
    particle.velocity = direction * speed;
  }
  _particles.push_back(particle);
}

void ParticleSystem::CheckFinished() {
  // Also waits for systems below this one; that check comes last because it walks the hierarchy.
  if (!_armed || _emitting || !_particles.empty() || IsPlaying(true)) return;
  // Cleared before the event, so the stop is reported once per Play and a handler that calls Play
  // keeps its new arming.
  _armed = false;
  OnStopped.Raise();
  if (stopAction == ParticleStopAction::Disable) GetGameObject().SetActive(false);
  if (stopAction == ParticleStopAction::Destroy) GetWorld().Destroy(GetGameObject());
}

// Sizes and speeds need a single number, so the axes are averaged without sign: (1, 2, -3) gives
// 2.
float ParticleSystem::ObjectScale() const {
  const Transform& transform = GetTransform();
  const glm::vec3 scale =
      glm::abs(scalingMode == ParticleScalingMode::Local ? transform.LocalScale() : transform.LossyScale());
  return (scale.x + scale.y + scale.z) / 3.0f;
}

glm::mat4 ParticleSystem::EmitterToWorld() const {
  const Transform& transform = GetTransform();
  if (scalingMode == ParticleScalingMode::Hierarchy) return transform.LocalToWorldMatrix();
  // World position and rotation, but only the object's own scale: the parents' scale is left out.
  return glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation()) *
         glm::scale(glm::mat4(1.0f), transform.LocalScale());
}

// Blending picks a random point along the list, mixing neighbours; otherwise one listed colour is
// used as it is.
glm::vec4 ParticleSystem::StartColor() {
  if (randomColors.empty()) return startColor;
  if (blendRandomColors) return KeyedValue(randomColors, _random.Value(), startColor);
  return randomColors[static_cast<std::size_t>(_random.Range(0, static_cast<int>(randomColors.size())))];
}

// Without keys the result is white, which leaves the start colour unchanged when multiplied.
glm::vec4 ParticleSystem::ColorAt(float life) const {
  return KeyedValue(colorOverLifetime, life, glm::vec4(1.0f));
}

float ParticleSystem::SizeAt(float life) const {
  return KeyedValue(sizeOverLifetime, life, 1.0f);
}

// Refills and returns one shared buffer, so the next call overwrites what an earlier reference
// shows.
const std::vector<Billboard>& ParticleSystem::Billboards() const {
  _billboards.clear();
  const bool local = simulationSpace == SimulationSpace::Local;
  const glm::mat4 toWorld = local ? EmitterToWorld() : glm::mat4(1.0f);
  const float scale = local ? ObjectScale() : 1.0f;
  for (const Particle& particle : _particles) {
    // Stays below 1, since AgeParticles removes a particle as soon as its age reaches its
    // lifetime.
    const float life = particle.age / particle.lifetime;
    const glm::vec3 position =
        local ? glm::vec3(toWorld * glm::vec4(particle.position, 1.0f)) : particle.position;
    _billboards.push_back({position, particle.size * SizeAt(life) * scale, particle.color * ColorAt(life)});
  }
  return _billboards;
}

}  // namespace engine
