#pragma once

namespace engine {

class World;

// A platform facility plugged into the frame loop (input, physics, rendering, audio, network, the
// preferences store). The world calls every system in the order they were added.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  // First thing in a frame: read input and devices.
  virtual void BeginFrame(World& /*world*/) {}
  // After the components' FixedUpdate of one fixed step: step the simulation, deliver its events.
  virtual void FixedStep(World& /*world*/, float /*step*/) {}
  // After the late steps: draw, place listeners.
  virtual void Render(World& /*world*/) {}
  // Last thing in a frame, after end-of-frame destruction: flush, poll, save.
  virtual void EndFrame(World& /*world*/) {}
  virtual void OnPause(World& /*world*/, bool /*paused*/) {}
  virtual void OnQuit(World& /*world*/) {}
};

}  // namespace engine
