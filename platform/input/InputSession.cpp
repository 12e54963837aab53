/*
 * Assembles an input system from an optional replay and an optional recorder. The live source is
 * first wrapped by the replay, if one is asked for; then the recorder is created, and both are
 * moved into the system. A failed step returns null and drops what was built so far.
 */
#include "platform/input/InputSession.h"

#include "platform/input/InputRecorder.h"
#include "platform/input/ReplayInputSource.h"

namespace engine {

std::unique_ptr<InputSystem> CreateInputSystem(std::unique_ptr<InputSource> live,
                                               const InputSessionOptions& options) {
  std::unique_ptr<InputSource> source = std::move(live);
  if (options.replayFile) {
    auto replay = ReplayInputSource::Open(*options.replayFile, std::move(source));
    if (!replay) return nullptr;
    replay->CheckConditions(options.conditions);
    source = std::move(replay);
  }
  std::unique_ptr<InputRecorder> recorder;
  if (options.recordFile) {
    // Created after the replay has opened, so a replay that cannot be read leaves an existing
    // record file untruncated.
    recorder = InputRecorder::Create(*options.recordFile, options.conditions);
    if (!recorder) return nullptr;
  }
  auto system = std::make_unique<InputSystem>(std::move(source));
  system->SetRecorder(std::move(recorder));
  return system;
}

}  // namespace engine
