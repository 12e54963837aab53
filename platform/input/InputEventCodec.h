#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/input/InputConditions.h"
#include "platform/input/InputEvent.h"

namespace engine {

// The JSON-lines form of a recording. The first line is the header:
//   {"format":"cladeworks-input","version":1,"screen":[540,1170],"seed":1,"fixedDelta":0.016666668}
// then one event per line, frames in non-decreasing order:
//   {"frame":3,"type":"down","pointer":0,"x":120.0,"y":300.5}     also "move", "up", "cancel"
//   {"frame":9,"type":"text","text":"Rex"}
//   {"frame":9,"type":"key","key":"return"}                       also "escape", "backspace"
//   {"frame":12,"type":"resize","width":600,"height":1300}
//   {"frame":40,"type":"pause"}                                   also "resume", "quit"
// Floats are written as the shortest text that reads back to the same float, so a replay is exact.
class InputEventCodec {
 public:
  static constexpr int kVersion = 1;

  static std::string EncodeHeader(const InputConditions& conditions);
  static std::string EncodeEvent(const TimedInputEvent& event);
  // Empty with `error` describing what is wrong with the line.
  static std::optional<InputConditions> DecodeHeader(std::string_view line, std::string& error);
  static std::optional<TimedInputEvent> DecodeEvent(std::string_view line, std::string& error);
};

}  // namespace engine
