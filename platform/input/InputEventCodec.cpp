/*
 * Converts input recordings to and from JSON text, one object per line: a header with the run's
 * conditions, and one line per timed event. Encoding and decoding share the name tables, so both
 * directions agree on the spelling. Decoding checks presence, type and range of each field it uses
 * before narrowing it; at the first problem it fills the caller's error text and returns empty.
 */
#include "platform/input/InputEventCodec.h"

#include <array>
#include <cstdint>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/JsonParse.h"

namespace engine {
namespace {

// Positions and deltas are floats: storing them as such writes the shortest text that reads back to the
// same float ("100.3", not "100.30000305175781").
using Json = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                  std::uint64_t, float>;
using Kind = InputEvent::Kind;

// Written into each header and compared on reading, so changing it makes existing recordings
// unreadable.
constexpr const char* kFormat = "cladeworks-input";

// These names are part of the file format: renaming one makes older recordings fail with an
// unknown event type.
constexpr std::array<std::pair<Kind, const char*>, 10> kKindNames{{
    {Kind::PointerDown, "down"},
    {Kind::PointerMove, "move"},
    {Kind::PointerUp, "up"},
    {Kind::PointerCancel, "cancel"},
    {Kind::Text, "text"},
    {Kind::Key, "key"},
    {Kind::Resize, "resize"},
    {Kind::Quit, "quit"},
    {Kind::Pause, "pause"},
    {Kind::Resume, "resume"},
}};

// InputKey::None has no entry, so it is encoded as an empty name, which decoding rejects as an
// unknown key.
constexpr std::array<std::pair<InputKey, const char*>, 3> kKeyNames{{
    {InputKey::Return, "return"},
    {InputKey::Escape, "escape"},
    {InputKey::Backspace, "backspace"},
}};

// A linear search is enough for tables this small; a value without an entry gives an empty string.
template <class Enum, std::size_t N>
const char* NameOf(const std::array<std::pair<Enum, const char*>, N>& names, Enum value) {
  for (const auto& [candidate, name] : names)
    if (candidate == value) return name;
  return "";
}

template <class Enum, std::size_t N>
std::optional<Enum> ValueOf(const std::array<std::pair<Enum, const char*>, N>& names, std::string_view name) {
  for (const auto& [value, candidate] : names)
    if (name == candidate) return value;
  return std::nullopt;
}

// Reads `object[key]` as a number in [min, max]; on failure fills `error` and returns empty.
std::optional<double> Number(const Json& object, const char* key, double min, double max,
                             std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number()) {
    error = std::string("\"") + key + "\" is missing or not a number";
    return std::nullopt;
  }
  const double value = found->get<double>();
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(value >= min && value <= max)) {
    error = std::string("\"") + key + "\" value " + found->dump() + " is out of range";
    return std::nullopt;
  }
  return value;
}

// Refuses numbers written with a fraction, even 1.0. The limits are doubles, which hold the bounds
// used here exactly.
std::optional<std::int64_t> Integer(const Json& object, const char* key, double min, double max,
                                    std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_number_integer()) {
    error = std::string("\"") + key + "\" is missing or not an integer";
    return std::nullopt;
  }
  // An unsigned value too large for 64 signed bits wraps to a negative one, which the range check
  // then refuses, as the callers pass a minimum of 0 or 1.
  const auto value = found->get<std::int64_t>();
  if (static_cast<double>(value) < min || static_cast<double>(value) > max) {
    error = std::string("\"") + key + "\" value " + found->dump() + " is out of range";
    return std::nullopt;
  }
  return value;
}

std::optional<std::string> String(const Json& object, const char* key, std::string& error) {
  const auto found = object.find(key);
  if (found == object.end() || !found->is_string()) {
    error = std::string("\"") + key + "\" is missing or not a string";
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<Json> ParseObject(std::string_view line, std::string& error) {
  JsonParseError parseError;
  std::optional<Json> parsed = TryParseJson<Json>(line, parseError);
  if (!parsed) {
    // The parser's offset counts from 0 and the column from 1, so a fault in the first character
    // is reported at column 1.
    error = parseError.message + " at column " + std::to_string(parseError.offset + 1);
    return std::nullopt;
  }
  // Valid JSON such as a bare number or an array is turned away here, so the callers can look up
  // keys directly.
  if (!parsed->is_object()) {
    error = "not a JSON object";
    return std::nullopt;
  }
  return parsed;
}

constexpr double kMaxCoordinate = 1.0e7;
// A double holds the largest int exactly, so a value that passes this limit can be cast to int
// without loss.
constexpr double kMaxInt = std::numeric_limits<int>::max();

// The event is written only after all three values have passed, so a failure leaves it as it was.
bool DecodePointer(const Json& object, InputEvent& event, std::string& error) {
  const auto pointer = Integer(object, "pointer", 0, kMaxInt, error);
  if (!pointer) return false;
  const auto x = Number(object, "x", -kMaxCoordinate, kMaxCoordinate, error);
  if (!x) return false;
  const auto y = Number(object, "y", -kMaxCoordinate, kMaxCoordinate, error);
  if (!y) return false;
  event.pointerId = static_cast<int>(*pointer);
  event.position = {static_cast<float>(*x), static_cast<float>(*y)};
  return true;
}

// Branches on event.kind, which the caller must have set beforehand.
bool DecodePayload(const Json& object, InputEvent& event, std::string& error) {
  if (event.IsPointer()) return DecodePointer(object, event, error);
  switch (event.kind) {
    case Kind::Text: {
      auto text = String(object, "text", error);
      if (text) event.text = std::move(*text);
      return text.has_value();
    }
    case Kind::Key: {
      const auto name = String(object, "key", error);
      if (!name) return false;
      const auto key = ValueOf(kKeyNames, *name);
      // The String call leaves the error empty for a well-formed but unknown name, so it is filled
      // in here.
      if (!key) error = "unknown key \"" + *name + "\"";
      if (key) event.key = *key;
      return key.has_value();
    }
    case Kind::Resize: {
      const auto width = Integer(object, "width", 1, kMaxInt, error);
      if (!width) return false;
      const auto height = Integer(object, "height", 1, kMaxInt, error);
      if (!height) return false;
      event.size = {static_cast<int>(*width), static_cast<int>(*height)};
      return true;
    }
    // Quit, pause and resume carry nothing beyond their type.
    default:
      return true;
  }
}

}  // namespace

// The JSON type keeps keys in the order they are added, and dump without an indent puts the whole
// header on one line.
std::string InputEventCodec::EncodeHeader(const InputConditions& conditions) {
  Json header;
  header["format"] = kFormat;
  header["version"] = kVersion;
  header["screen"] = Json::array({conditions.screenSize.x, conditions.screenSize.y});
  header["seed"] = conditions.seed;
  header["fixedDelta"] = conditions.fixedDelta;
  return header.dump();
}

// A press in frame 12 becomes {"frame":12,"type":"down","pointer":0,"x":100.3,"y":40.0}. Line
// breaks inside typed text are escaped, so an event never spreads over several lines.
std::string InputEventCodec::EncodeEvent(const TimedInputEvent& timed) {
  const InputEvent& event = timed.event;
  Json line;
  line["frame"] = timed.frame;
  line["type"] = NameOf(kKindNames, event.kind);
  if (event.IsPointer()) {
    line["pointer"] = event.pointerId;
    line["x"] = event.position.x;
    line["y"] = event.position.y;
  } else if (event.kind == Kind::Text) {
    line["text"] = event.text;
  } else if (event.kind == Kind::Key) {
    line["key"] = NameOf(kKeyNames, event.key);
  } else if (event.kind == Kind::Resize) {
    line["width"] = event.size.x;
    line["height"] = event.size.y;
  }
  // Invalid UTF-8 typed into a text field must not make the whole recording unwritable.
  return line.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<InputConditions> InputEventCodec::DecodeHeader(std::string_view line, std::string& error) {
  const auto header = ParseObject(line, error);
  if (!header) return std::nullopt;
  const auto format = header->find("format");
  // A format that is not a string compares unequal as well and gets the same message.
  if (format == header->end() || *format != kFormat) {
    error = std::string("not an input recording (\"format\" is not \"") + kFormat + "\")";
    return std::nullopt;
  }
  const auto version = Integer(*header, "version", 0, kMaxInt, error);
  if (!version) return std::nullopt;
  // Only an exact match is accepted; older and newer versions are both refused.
  if (*version != kVersion) {
    error = "version " + std::to_string(*version) + " is not supported (expected " +
            std::to_string(kVersion) + ")";
    return std::nullopt;
  }
  const auto screen = header->find("screen");
  // The order matters: the size is known to be 2 before the elements are indexed.
  if (screen == header->end() || !screen->is_array() || screen->size() != 2 ||
      !(*screen)[0].is_number_integer() || !(*screen)[1].is_number_integer()) {
    error = "\"screen\" is missing or not [width, height]";
    return std::nullopt;
  }
  for (const Json& side : *screen) {
    // Checked as 64-bit values, because the conversion to int further down would silently cut off
    // a larger one.
    if (side.get<std::int64_t>() < 1 || side.get<std::int64_t>() > kMaxInt) {
      error = "\"screen\" value " + side.dump() + " is out of range (1 to " +
              std::to_string(std::numeric_limits<int>::max()) + ")";
      return std::nullopt;
    }
  }
  const auto seed = header->find("seed");
  // The seed may use all 64 bits, so it does not go through Integer, whose result is signed. The
  // parser stores non-negative integers as unsigned, so -1 and 1.5 both fail here.
  if (seed == header->end() || !seed->is_number_unsigned()) {
    error = "\"seed\" is missing or not an unsigned integer";
    return std::nullopt;
  }
  // Zero is accepted, and the upper limit is 1000 seconds.
  const auto delta = Number(*header, "fixedDelta", 0.0, 1.0e3, error);
  if (!delta) return std::nullopt;
  InputConditions conditions;
  conditions.screenSize = {(*screen)[0].get<int>(), (*screen)[1].get<int>()};
  conditions.seed = seed->get<std::uint64_t>();
  conditions.fixedDelta = static_cast<float>(*delta);
  return conditions;
}

std::optional<TimedInputEvent> InputEventCodec::DecodeEvent(std::string_view line, std::string& error) {
  const auto object = ParseObject(line, error);
  if (!object) return std::nullopt;
  // The limit lies just below 2 to the power of 53, up to which a double represents each integer
  // exactly, so the comparison in Integer does not round.
  const auto frame = Integer(*object, "frame", 0, 9.0e15, error);
  if (!frame) return std::nullopt;
  const auto type = String(*object, "type", error);
  if (!type) return std::nullopt;
  const auto kind = ValueOf(kKindNames, *type);
  if (!kind) {
    error = "unknown event type \"" + *type + "\"";
    return std::nullopt;
  }
  TimedInputEvent timed;
  timed.frame = *frame;
  // Set before the payload is decoded, since the kind decides which fields are read.
  timed.event.kind = *kind;
  if (!DecodePayload(*object, timed.event, error)) return std::nullopt;
  return timed;
}

}  // namespace engine
