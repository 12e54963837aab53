/*
 * Reads a whole recording into memory, then hands its events out by frame number. Open builds the
 * object and Load decodes the header before ReadEvents appends the events, stopping at one whose
 * frame is lower than the frame before it. Collect relies on that order: it moves _next forward
 * and halts at the first event that is still in the future. CheckConditions only compares and
 * logs, so the caller decides whether a mismatch matters.
 */
#include "platform/input/ReplayInputSource.h"

#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/input/InputEventCodec.h"

namespace engine {
namespace {

std::string SizeText(glm::ivec2 size) {
  return std::to_string(size.x) + "x" + std::to_string(size.y);
}

}  // namespace

std::unique_ptr<ReplayInputSource> ReplayInputSource::Open(const std::filesystem::path& file,
                                                           std::unique_ptr<InputSource> live) {
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<ReplayInputSource> source(new ReplayInputSource());
  if (!source->Load(file)) return nullptr;
  source->_live = std::move(live);
  return source;
}

bool ReplayInputSource::Load(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::ifstream stream(file, std::ios::in | std::ios::binary);
  if (!stream) {
    LogError("input replay: cannot open '" + name + "'");
    return false;
  }
  std::string line;
  if (!std::getline(stream, line)) {
    LogError("input replay '" + name + "' line 1: the file is empty (expected the header)");
    return false;
  }
  std::string error;
  const auto conditions = InputEventCodec::DecodeHeader(line, error);
  if (!conditions) {
    LogError("input replay '" + name + "' line 1: bad header: " + error);
    return false;
  }
  _conditions = *conditions;
  ReadEvents(stream, name);
  LogInfo("input replay from '" + name + "': " + std::to_string(_events.size()) + " events");
  return true;
}

void ReplayInputSource::ReadEvents(std::istream& stream, const std::string& name) {
  std::string line;
  std::string error;
  for (std::int64_t number = 2; std::getline(stream, line); ++number) {
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    auto event = InputEventCodec::DecodeEvent(line, error);
    // Equal frames are fine: after an event at frame 12, another 12 is kept, while an 11 ends the
    // reading.
    if (event && !_events.empty() && event->frame < _events.back().frame) {
      error = "frame " + std::to_string(event->frame) + " comes after frame " +
              std::to_string(_events.back().frame);
      event.reset();
    }
    if (!event) {
      LogError("input replay '" + name + "' line " + std::to_string(number) + ": " + error +
               "; the replay stops before this line");
      _truncated = true;
      return;
    }
    _events.push_back(std::move(*event));
  }
}

// Frames may be skipped without losing events: with events at 3 and 5, a call for 6 that follows a
// call for 2 delivers both, in file order.
void ReplayInputSource::Collect(std::int64_t frame, std::vector<InputEvent>& events) {
  if (_live) {
    _liveEvents.clear();
    _live->Collect(frame, _liveEvents);
    for (InputEvent& event : _liveEvents)
      if (event.kind == InputEvent::Kind::Quit) events.push_back(std::move(event));
  }
  while (_next < _events.size() && _events[_next].frame <= frame) events.push_back(_events[_next++].event);
  // A recording without events gets here on the first call; the flag keeps the message to one.
  if (IsFinished() && !_announcedEnd) {
    _announcedEnd = true;
    LogInfo("input replay finished at frame " + std::to_string(frame) + (_truncated ? " (cut short)" : ""));
  }
}

bool ReplayInputSource::CheckConditions(const InputConditions& current) const {
  // There is no early return, so one call logs every difference.
  bool same = true;
  if (current.screenSize != _conditions.screenSize) {
    LogWarning("input replay: recorded with screen " + SizeText(_conditions.screenSize) + ", running with " +
               SizeText(current.screenSize));
    same = false;
  }
  if (current.seed != _conditions.seed) {
    LogWarning("input replay: recorded with seed " + std::to_string(_conditions.seed) + ", running with " +
               std::to_string(current.seed));
    same = false;
  }
  if (current.fixedDelta != _conditions.fixedDelta) {
    LogWarning("input replay: recorded with fixed delta " + std::to_string(_conditions.fixedDelta) +
               " s, running with " + std::to_string(current.fixedDelta) + " s");
    same = false;
  }
  return same;
}

}  // namespace engine
