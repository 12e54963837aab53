/*
 * Turns text with b, color and size tags into a list of spans that each have one look.
 * ParseRichText cuts the markup at angle brackets and feeds the pieces to Parser, which keeps a
 * stack of styles with the base at the bottom. Unrecognised tags come out as plain text.
 */
#include "platform/render/RichText.h"

#include <charconv>
#include <optional>

namespace engine {
namespace {

// Accepts "#rrggbb" and "#rrggbbaa". "#ff8000" gives 255, 128, 0, and alpha keeps its initial 255.
std::optional<glm::u8vec4> ParseHexColour(std::string_view hex) {
  if (hex.size() != 7 && hex.size() != 9) return std::nullopt;
  if (hex.front() != '#') return std::nullopt;
  glm::u8vec4 colour{255};
  for (std::size_t channel = 0; channel * 2 + 1 < hex.size(); ++channel) {
    unsigned value = 0;
    const char* first = hex.data() + 1 + channel * 2;
    const auto [end, error] = std::from_chars(first, first + 2, value, 16);
    // Both digits must be used up, so a pair such as "1g" fails.
    if (error != std::errc() || end != first + 2) return std::nullopt;
    colour[static_cast<glm::length_t>(channel)] = static_cast<std::uint8_t>(value);
  }
  return colour;
}

std::optional<int> ParseSize(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a positive number: "12px" and "0" are refused.
  if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
  return value;
}

class Parser {
 public:
  explicit Parser(const TextSpan& base) : _stack{base} { _stack.back().text.clear(); }

  // Applies a tag (the text between '<' and '>'); false when it is not one of ours.
  bool Tag(std::string_view tag) {
    if (tag == "b") return Push([](TextSpan& s) { s.bold = true; });
    if (tag.starts_with("color=")) {
      const auto colour = ParseHexColour(tag.substr(6));
      return colour && Push([&](TextSpan& s) { s.colour = *colour; });
    }
    if (tag.starts_with("size=")) {
      const auto size = ParseSize(tag.substr(5));
      return size && Push([&](TextSpan& s) { s.size = *size; });
    }
    if (tag == "/b" || tag == "/color" || tag == "/size") {
      // Pops the latest style whichever closing name is used. The base is never popped, so Text
      // always finds a style.
      if (_stack.size() > 1) _stack.pop_back();
      return true;
    }
    return false;
  }

  void Text(std::string_view text) {
    if (text.empty()) return;
    const TextSpan& look = _stack.back();
    // Text that looks the same as the last span joins it, so tags that change nothing do not split
    // spans.
    if (_spans.empty() || !SameLook(_spans.back(), look)) {
      _spans.push_back(look);
      _spans.back().text.clear();
    }
    _spans.back().text.append(text);
  }

  std::vector<TextSpan> Take() { return std::move(_spans); }

 private:
  template <typename Change>
  bool Push(Change change) {
    _stack.push_back(_stack.back());
    change(_stack.back());
    return true;
  }

  static bool SameLook(const TextSpan& a, const TextSpan& b) {
    return a.colour == b.colour && a.bold == b.bold && a.size == b.size;
  }

  std::vector<TextSpan> _stack;
  std::vector<TextSpan> _spans;
};

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view markup, const TextSpan& base) {
  Parser parser(base);
  std::size_t i = 0;
  while (i < markup.size()) {
    const std::size_t open = markup.find('<', i);
    if (open == std::string_view::npos) {
      parser.Text(markup.substr(i));
      break;
    }
    parser.Text(markup.substr(i, open - i));
    const std::size_t close = markup.find('>', open + 1);
    if (close != std::string_view::npos && parser.Tag(markup.substr(open + 1, close - open - 1))) {
      i = close + 1;
    } else {
      // Only the bracket is taken as text and the scan resumes right after it, so a real tag
      // further on still counts. In "1 < 2 <b>3</b>" the first try reads " 2 <b" and fails, then
      // "<b>" is found, giving "1 < 2 " and a bold "3".
      parser.Text("<");
      i = open + 1;
    }
  }
  return parser.Take();
}

}  // namespace engine
