#include "platform/core/JsonParse.h"

namespace engine {
namespace {

// The reader's message without its "[json.exception...] parse error at line 1, column 2: " head and
// without its "; last read: '...'" tail, which echoes raw input.
std::string CoreOfMessage(std::string_view what) {
  if (const auto head = what.find(": "); head != std::string_view::npos && what.starts_with("[json."))
    what.remove_prefix(head + 2);
  if (const auto tail = what.find("; last read:"); tail != std::string_view::npos)
    what = what.substr(0, tail);
  return std::string(what);
}

// The number the reader refused, taken from the text around the failure so that it is printable.
std::string NumberNear(std::string_view text, std::size_t offset) {
  constexpr std::string_view kNumberChars = "0123456789+-.eE";
  std::size_t end = std::min(offset, text.size());
  std::size_t start = end;
  while (start > 0 && kNumberChars.find(text[start - 1]) != std::string_view::npos) --start;
  return std::string(text.substr(start, std::min<std::size_t>(end - start, 40)));
}

}  // namespace

JsonParseError DescribeJsonError(const nlohmann::json::exception& error, std::string_view text) {
  const std::string_view what = error.what();
  if (const auto* parse = dynamic_cast<const nlohmann::json::parse_error*>(&error)) {
    const std::size_t offset = parse->byte > 0 ? parse->byte - 1 : 0;
    if (what.find("ill-formed UTF-8") != std::string_view::npos ||
        what.find("invalid UTF-8") != std::string_view::npos)
      return {"invalid UTF-8", offset};
    return {"malformed JSON: " + CoreOfMessage(what), offset};
  }
  // The reader gives no position for a number it cannot hold (406 "number overflow"); it has just read
  // the number, so the offset of the first such text is as good as it gets.
  if (what.find("number overflow") != std::string_view::npos) {
    const auto quoted = what.find('\'');
    const auto close = quoted == std::string_view::npos ? quoted : what.find('\'', quoted + 1);
    std::string number = close == std::string_view::npos
                             ? std::string()
                             : std::string(what.substr(quoted + 1, close - quoted - 1));
    std::size_t offset = number.empty() ? std::string_view::npos : text.find(number);
    if (offset == std::string_view::npos) offset = 0;
    if (number.empty()) number = NumberNear(text, offset);
    return {"out-of-range number " + number, offset};
  }
  return {"malformed JSON: " + CoreOfMessage(what), 0};
}

}  // namespace engine
