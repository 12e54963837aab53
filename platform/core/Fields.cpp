/*
 * Holds the parts of field decoding that need no template: logging a rejected value, reading a
 * colour from text or an array, and looking up a referenced object. A colour is assigned only once
 * all of it has parsed, so a bad one leaves the field untouched.
 */
#include "platform/core/Fields.h"

#include <cctype>

#include "platform/core/Log.h"

namespace engine {

void FieldVisitor::Error(std::string_view field, std::string_view message) const {
  LogError(_context + ": field '" + std::string(field) + "': " + std::string(message));
}

namespace detail {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The unsigned cast is needed because tolower is undefined for negative char values.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

}  // namespace

bool DecodeColor(const Json& json, glm::vec4& color, std::string& problem) {
  if (json.is_string()) {
    // "#RRGGBB" or "#RRGGBBAA"
    const std::string text = json.get<std::string>();
    if ((text.size() == 7 || text.size() == 9) && text[0] == '#') {
      // Starting at one leaves alpha opaque when the text has only six digits.
      glm::vec4 parsed(1.0f);
      // For "#FF8000", i = 2 reads '8' and '0', giving 128 / 255, about 0.5, for green.
      for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = HexDigit(text[i + 1]);
        const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
        if (high < 0 || low < 0) return (problem = "bad colour '" + text + "'", false);
        parsed[static_cast<int>(i / 2)] = static_cast<float>(high * 16 + low) / 255.0f;
      }
      color = parsed;
      return true;
    }
    return (problem = "bad colour '" + text + "' (use #RRGGBB or #RRGGBBAA)", false);
  }
  if (json.is_array() && json.size() == 3) {
    glm::vec3 rgb;
    if (!DecodeVec(json, rgb, problem)) return false;
    color = glm::vec4(rgb, 1.0f);
    return true;
  }
  return DecodeVec(json, color, problem);
}

Object* ResolveRefTarget(const RefCodec* refs, const Json& json) {
  return refs ? refs->DecodeRef(json) : nullptr;
}

}  // namespace detail
}  // namespace engine
