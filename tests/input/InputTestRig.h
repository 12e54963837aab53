#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "platform/input/PanRecognizer.h"
#include "platform/input/ScriptedInputSource.h"

namespace input_test {

constexpr float kDelta = 1.0f / 60.0f;

// Runs `step` right after the input system in every frame's BeginFrame, to read what input left behind.
class FrameProbe : public engine::WorldSystem {
 public:
  explicit FrameProbe(std::function<void(engine::World&)> step) : _step(std::move(step)) {}
  void BeginFrame(engine::World& world) override { _step(world); }

 private:
  std::function<void(engine::World&)> _step;
};

// One line per pan report: "frame State dx dy totalX totalY".
struct PanLog {
  std::vector<std::string> lines;

  void Attach(const engine::World& world, engine::PanRecognizer& pan) {
    pan.stateUpdated.Subscribe([this, &world](const engine::PanRecognizer& recognizer) {
      lines.push_back(std::to_string(world.GetTime().FrameCount()) + " " +
                      engine::GestureStateName(recognizer.State()) + " " + Number(recognizer.Dx()) + " " +
                      Number(recognizer.Dy()) + " " + Number(recognizer.TotalX()) + " " +
                      Number(recognizer.TotalY()));
    });
  }
  static std::string Number(float value) {
    std::string text = std::to_string(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text.pop_back();
    return text == "-0" ? "0" : text;
  }
};

// A world whose input comes from a script the test fills before running it.
struct ScriptedWorld {
  engine::World world;
  engine::ScriptedInputSource* script;
  engine::InputSystem* input;

  ScriptedWorld() {
    auto source = std::make_unique<engine::ScriptedInputSource>();
    script = source.get();
    input = &world.AddSystem(std::make_unique<engine::InputSystem>(std::move(source)));
  }
  // A pan with the given threshold on the world's gesture host, logged into `log`.
  std::shared_ptr<engine::PanRecognizer> AddPan(PanLog& log, float threshold = 0.0f) {
    auto pan = std::make_shared<engine::PanRecognizer>(threshold);
    log.Attach(world, *pan);
    input->Gestures().Add(pan);
    return pan;
  }
};

}  // namespace input_test
