#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/input/InputConditions.h"
#include "platform/input/InputSource.h"

namespace engine {

// Feeds a recording (see InputRecorder) back at the frame numbers it was recorded at. The whole file is
// read when it is opened, so no frame waits on the disk. A malformed line is logged with its line number
// and the replay ends before it: the events above it still play, nothing after it does.
class ReplayInputSource : public InputSource {
 public:
  // Null, with a log line, when the file cannot be read or its header is wrong. `live` (may be null) is
  // still polled while replaying so a window stays responsive; only its Quit events pass through, the rest
  // are dropped to keep the replay exact.
  static std::unique_ptr<ReplayInputSource> Open(const std::filesystem::path& file,
                                                 std::unique_ptr<InputSource> live = nullptr);

  void Collect(std::int64_t frame, std::vector<InputEvent>& events) override;

  const InputConditions& Conditions() const { return _conditions; }
  // True when `current` matches the recording's conditions; otherwise logs each difference as a warning.
  bool CheckConditions(const InputConditions& current) const;
  // Every readable event has been delivered.
  bool IsFinished() const { return _next >= _events.size(); }
  std::size_t EventCount() const { return _events.size(); }
  // True when a malformed line cut the recording short.
  bool WasTruncated() const { return _truncated; }

 private:
  ReplayInputSource() = default;
  bool Load(const std::filesystem::path& file);
  void ReadEvents(std::istream& stream, const std::string& name);

  InputConditions _conditions;
  std::vector<TimedInputEvent> _events;
  std::size_t _next = 0;
  std::unique_ptr<InputSource> _live;
  std::vector<InputEvent> _liveEvents;
  bool _truncated = false;
  bool _announcedEnd = false;
};

}  // namespace engine
