#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/anim/ParticleTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Random.h"

namespace engine {

// A particle effect: emits particles from a shape, moves them under gravity and ages them, and hands
// them to the renderer as billboards. Simulated in LateUpdate (game time), so emission starts from where
// the frame's tweens left the object.
//
// Emission runs on a clock of `duration` seconds, after `startDelay`: `rateOverTime` particles per
// second plus each burst when the clock reaches its time; a looping system starts the clock over, one
// that does not stops emitting at the end. Stopping ends emission; the particles already out live their
// lifetime unless the stop clears them. IsPlaying is true while emitting or while particles are alive.
// Once a played system (with its child systems) has finished, `stopAction` disables or destroys its
// object, which is how one-shot effect templates clean up after themselves.
//
// Sizes, speeds and the shape scale with the object (its lossy scale, averaged over the axes), so an
// effect instance scaled by 2 is twice as big; with `scalingMode` Local only the object's own scale
// counts, not its parents'. Randomness comes from a generator seeded from the world's
// when the system awakes, so a world seed replays every effect exactly.
//
// Play, Stop, Clear and IsPlaying act on the child objects' systems as well unless told otherwise.
class ParticleSystem final : public Component {
  ENGINE_COMPONENT(ParticleSystem)

  // --- content fields ---
  bool playOnAwake = true;  // plays on every enable, as common engines do
  bool looping = true;
  float duration = 5.0f;  // seconds of one emission cycle
  float startDelay = 0.0f;
  glm::vec2 startLifetime{5.0f, 5.0f};  // [min, max] seconds, each particle draws between them
  glm::vec2 startSpeed{5.0f, 5.0f};     // [min, max] units per second
  glm::vec2 startSize{1.0f, 1.0f};      // [min, max] units
  glm::vec4 startColor{1.0f};
  // When not empty, each particle takes one of these instead of startColor; with blendRandomColors, a
  // random point along them (two colours: anything between the two).
  std::vector<glm::vec4> randomColors;
  bool blendRandomColors = false;
  float gravityModifier = 0.0f;  // times 9.81 units/s² downwards (world -Y)
  float rateOverTime = 10.0f;    // particles per second
  std::vector<ParticleBurst> bursts;
  ParticleShape shape = ParticleShape::Cone;
  float radius = 1.0f;
  float angle = 25.0f;  // cone only, degrees
  SimulationSpace simulationSpace = SimulationSpace::Local;
  ParticleScalingMode scalingMode = ParticleScalingMode::Hierarchy;
  // Multipliers of the start colour and size over each particle's life, as evenly spaced keys from
  // birth to death joined by straight lines (["#FFFFFFFF", "#FFFFFF00"] fades out). Empty: constant.
  std::vector<glm::vec4> colorOverLifetime;
  std::vector<float> sizeOverLifetime;
  int maxParticles = 1000;
  ParticleStopAction stopAction = ParticleStopAction::None;
  std::string texture;  // resource path of the sprite the renderer draws; empty for its default dot

  // Raised once a played system has finished, before its stop action.
  Event<> OnStopped;

  void VisitFields(FieldVisitor& fields) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

  void Play(bool withChildren = true);
  void Stop(ParticleStopBehavior behavior = ParticleStopBehavior::StopEmitting, bool withChildren = true);
  void Clear(bool withChildren = true);
  bool IsPlaying(bool withChildren = true) const;
  bool IsEmitting() const { return _emitting; }
  // Emits `count` particles at once, outside the emission clock.
  void Emit(int count);
  // Runs the simulation as a frame of `seconds` would (LateUpdate passes the frame's delta).
  void Simulate(float seconds);

  int ParticleCount() const { return static_cast<int>(_particles.size()); }
  const std::vector<Particle>& Particles() const { return _particles; }
  // The particles as the renderer draws them, in world space, with colour and size over lifetime applied.
  const std::vector<Billboard>& Billboards() const;

 private:
  template <class Visit>
  void ForEachDescendant(Visit visit) const;
  template <class Visit>
  void VisitBelow(const GameObject& object, Visit& visit) const;
  void AgeParticles(float seconds);
  void RunEmission(float seconds);
  void EmitBursts(float from, float to);
  void EmitOne(float scale);
  void CheckFinished();
  float ObjectScale() const;
  // The system's own space to the world, with the scale that `scalingMode` counts.
  glm::mat4 EmitterToWorld() const;
  glm::vec4 StartColor();
  glm::vec4 ColorAt(float life) const;
  float SizeAt(float life) const;

  Random _random;
  std::vector<Particle> _particles;
  mutable std::vector<Billboard> _billboards;
  float _clock = 0.0f;      // emission clock in the current cycle; negative during the start delay
  double _rateCarry = 0.0;  // fractions of a particle owed by the rate
  bool _emitting = false;
  bool _cycleStart = true;  // bursts at the cycle's start time are still due
  bool _armed = false;      // played since it last finished: the stop action is owed
};

}  // namespace engine
