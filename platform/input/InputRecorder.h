#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>

#include "platform/input/InputConditions.h"
#include "platform/input/InputEvent.h"

namespace engine {

// Writes every raw event the input system processes, with its frame number, as JSON lines (format in
// InputEventCodec.h). Lines are buffered and flushed once per frame that had input, so a crash loses at
// most the frame it happened in.
class InputRecorder {
 public:
  // Null, with a log line, when the file cannot be created.
  static std::unique_ptr<InputRecorder> Create(const std::filesystem::path& file,
                                               const InputConditions& conditions);
  ~InputRecorder();
  InputRecorder(const InputRecorder&) = delete;
  InputRecorder& operator=(const InputRecorder&) = delete;

  void Record(const TimedInputEvent& event);
  void Flush();
  const std::filesystem::path& File() const { return _file; }
  // False once a write failed (logged once); later events are dropped.
  bool IsGood() const { return _good; }
  std::int64_t EventCount() const { return _count; }

 private:
  InputRecorder(std::filesystem::path file, std::ofstream stream);

  std::filesystem::path _file;
  std::ofstream _stream;
  std::int64_t _count = 0;
  bool _dirty = false;
  bool _good = true;
};

}  // namespace engine
