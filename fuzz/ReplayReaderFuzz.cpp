/*
 * Splits one input into lines for the input event codec. The header's result is ignored, so events
 * are tried even after a bad header. Each line that decodes as an event is encoded and decoded
 * again; a difference aborts, which the fuzzer sees as a crash.
 */
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/FuzzEntry.h"
#include "platform/input/InputEventCodec.h"

namespace fuzzing {
namespace {

// A decoded event that does not survive its own encoding would make a recording unreadable.
void CheckRoundTrip(const engine::TimedInputEvent& event) {
  std::string error;
  const auto again = engine::InputEventCodec::DecodeEvent(engine::InputEventCodec::EncodeEvent(event), error);
  if (!again || again->frame != event.frame || again->event.kind != event.event.kind ||
      again->event.text != event.event.text || again->event.position != event.event.position)
    std::abort();
}

}  // namespace

int ReplayReader(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  bool header = true;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = text.substr(0, end);
    // The newline goes with its line: "ab\ncd" has end 2 and drops 3 characters. A last line
    // without a newline is capped at what is left.
    text.remove_prefix(std::min(end + 1, text.size()));
    if (header) {
      engine::InputEventCodec::DecodeHeader(line, error);
      header = false;
    } else if (const auto event = engine::InputEventCodec::DecodeEvent(line, error)) {
      CheckRoundTrip(*event);
    }
  }
  return 0;
}

}  // namespace fuzzing

CLADEWORKS_FUZZ_ENTRY(ReplayReader)
