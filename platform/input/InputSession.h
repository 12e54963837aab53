#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "platform/input/InputConditions.h"
#include "platform/input/InputSource.h"
#include "platform/input/InputSystem.h"

namespace engine {

// What the executable's --record / --replay ask for, and the conditions of this run.
struct InputSessionOptions {
  std::optional<std::filesystem::path> recordFile{};
  std::optional<std::filesystem::path> replayFile{};
  InputConditions conditions{};  // screen size, seed and fixed frame delta of this run
};

// Builds the input system for one run of the app. Without a replay it reads `live` (the SDL source, or
// null headless); with one it reads the recording instead (still polling `live` so the window answers and
// can be closed), warning about every condition that differs from the recording's. With a record file
// every processed event is written to it, replayed ones included. Null, with a log line, when the replay
// cannot be read or the record file cannot be created: the app should stop rather than run unrecorded.
std::unique_ptr<InputSystem> CreateInputSystem(std::unique_ptr<InputSource> live,
                                               const InputSessionOptions& options);

}  // namespace engine
