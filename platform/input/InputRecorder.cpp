/*
 * Writes input events to a file as text lines, header first. Create confirms that the header was
 * written before it hands out a recorder. After that Record just fills the stream and marks it
 * dirty, while Flush pushes the lines out and turns recording off for good once the stream has
 * failed.
 */
#include "platform/input/InputRecorder.h"

#include "platform/core/Log.h"
#include "platform/input/InputEventCodec.h"

namespace engine {

std::unique_ptr<InputRecorder> InputRecorder::Create(const std::filesystem::path& file,
                                                     const InputConditions& conditions) {
  std::ofstream stream(file, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!stream) {
    LogError("input recording: cannot create '" + file.string() + "'");
    return nullptr;
  }
  stream << InputEventCodec::EncodeHeader(conditions) << '\n';
  // Flushing now makes a failed write show in the next check, while null can still be returned.
  stream.flush();
  if (!stream) {
    LogError("input recording: cannot write to '" + file.string() + "'");
    return nullptr;
  }
  LogInfo("input recording to '" + file.string() + "'");
  return std::unique_ptr<InputRecorder>(new InputRecorder(file, std::move(stream)));
}

InputRecorder::InputRecorder(std::filesystem::path file, std::ofstream stream)
    : _file(std::move(file)), _stream(std::move(stream)) {}

InputRecorder::~InputRecorder() {
  Flush();
}

void InputRecorder::Record(const TimedInputEvent& event) {
  if (!_good) return;
  _stream << InputEventCodec::EncodeEvent(event) << '\n';
  // Counts lines handed to the stream, even if a later flush fails.
  ++_count;
  _dirty = true;
}

void InputRecorder::Flush() {
  if (!_good || !_dirty) return;
  _dirty = false;
  _stream.flush();
  if (!_stream) {
    _good = false;
    LogError("input recording: writing '" + _file.string() +
             "' failed; the rest of this run is not recorded");
  }
}

}  // namespace engine
