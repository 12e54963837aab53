/*
 * Rewrites rich-text strings in a single left-to-right pass, without checking that opening and
 * closing tags pair up. The three public functions share one loop: at a '<' they ask ReadTag for a
 * tag, act on the kinds they care about and jump ahead by its length, and copy everything else
 * character by character. A tag of another kind therefore passes through unchanged.
 */
#include "platform/ui/RichTextMarkup.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace engine {
namespace {

struct Tag {
  std::size_t length = 0;  // 0: not a tag
  bool isSize = false;
  bool isColour = false;
  std::string_view sizeDigits{};
};

bool IsHexColour(std::string_view value) {
  if (value.size() != 7 && value.size() != 9) return false;
  if (value[0] != '#') return false;
  for (std::size_t i = 1; i < value.size(); ++i)
    if (!std::isxdigit(static_cast<unsigned char>(value[i]))) return false;
  return true;
}

bool IsNumber(std::string_view value) {
  if (value.empty()) return false;
  for (char c : value)
    if (c < '0' || c > '9') return false;
  return true;
}

// The tag starting at `at` (which holds '<'), if it is one of the understood ones.
Tag ReadTag(std::string_view text, std::size_t at) {
  // The body runs to the next '>' whatever lies between: in "a < b <b>" the first '<' yields " b
  // <b", which matches nothing, so the caller copies that '<' and finds the real tag later.
  const std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return {};
  const std::string_view body = text.substr(at + 1, close - at - 1);
  const std::size_t length = close - at + 1;
  if (body == "b" || body == "/b" || body == "/size") return {length};
  if (body == "/color" || (body.starts_with("color=") && IsHexColour(body.substr(6))))
    return {length, false, true};
  // sizeDigits is a view into the caller's markup, so the Tag must not outlive that text.
  if (body.starts_with("size=") && IsNumber(body.substr(5))) return {length, true, false, body.substr(5)};
  return {};
}

}  // namespace

std::string RichTextMarkup::StripTags(std::string_view markup) {
  std::string plain;
  plain.reserve(markup.size());
  for (std::size_t i = 0; i < markup.size();) {
    if (markup[i] == '<') {
      if (const Tag tag = ReadTag(markup, i); tag.length > 0) {
        i += tag.length;
        continue;
      }
    }
    plain += markup[i++];
  }
  return plain;
}

std::string RichTextMarkup::ScaleSizes(std::string_view markup, float factor) {
  std::string scaled;
  scaled.reserve(markup.size());
  for (std::size_t i = 0; i < markup.size();) {
    if (markup[i] == '<') {
      if (const Tag tag = ReadTag(markup, i); tag.isSize) {
        int size = 0;
        std::from_chars(tag.sizeDigits.data(), tag.sizeDigits.data() + tag.sizeDigits.size(), size);
        // Halves round away from zero: size 15 at factor 1.5 is 22.5 and becomes 23. The floor of
        // 1 below keeps small factors from writing a size of 0.
        const long pixels = std::lround(static_cast<float>(size) * factor);
        scaled += "<size=" + std::to_string(pixels < 1 ? 1 : pixels) + ">";
        i += tag.length;
        continue;
      }
    }
    scaled += markup[i++];
  }
  return scaled;
}

std::string RichTextMarkup::StripColours(std::string_view markup) {
  std::string plain;
  plain.reserve(markup.size());
  for (std::size_t i = 0; i < markup.size();) {
    if (markup[i] == '<') {
      if (const Tag tag = ReadTag(markup, i); tag.isColour) {
        i += tag.length;
        continue;
      }
    }
    plain += markup[i++];
  }
  return plain;
}

}  // namespace engine
