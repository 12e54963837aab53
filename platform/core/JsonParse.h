#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// Why a JSON text could not be read, in words for a log line ("invalid UTF-8", "out-of-range number
// 1e999", "syntax error ..."), and the byte offset where the reader stopped (0 when unknown).
struct JsonParseError {
  std::string message;
  std::size_t offset = 0;
};

// Turns the reader's exception into a JsonParseError. The reader's own text quotes the bytes it last
// read, which may be invalid UTF-8 or control characters; the message here never does.
JsonParseError DescribeJsonError(const nlohmann::json::exception& error, std::string_view text);

// Parses `text` into any nlohmann::basic_json type without letting an exception out: malformed text,
// invalid UTF-8 and numbers beyond the type's range all give an error instead.
template <class JsonType>
std::optional<JsonType> TryParseJson(std::string_view text, JsonParseError& error) {
  try {
    return JsonType::parse(text);
  } catch (const nlohmann::json::exception& thrown) {
    error = DescribeJsonError(thrown, text);
    return std::nullopt;
  }
}

}  // namespace engine
