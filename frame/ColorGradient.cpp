/*
 * Blends colours linearly between keys sorted by time. The constructor and reading from content
 * both call Sort, since Evaluate takes the first and last keys as the ends of the range and
 * searches between them.
 */
#include "frame/ColorGradient.h"

#include <algorithm>

#include "platform/core/Fields.h"

namespace Brenvik {

void ColorGradient::ColorKey::VisitFields(engine::FieldVisitor& fields) {
  fields("time", time)("color", color);
}

ColorGradient::ColorGradient(std::vector<ColorKey> keys) : _keys(std::move(keys)) {
  Sort();
}

void ColorGradient::Sort() {
  std::stable_sort(_keys.begin(), _keys.end(),
                   [](const ColorKey& a, const ColorKey& b) { return a.time < b.time; });
}

glm::vec4 ColorGradient::Evaluate(float time) const {
  if (_keys.empty()) return glm::vec4(1.0f);
  if (time <= _keys.front().time) return _keys.front().color;
  if (time >= _keys.back().time) return _keys.back().color;
  const auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                     [](float t, const ColorKey& key) { return t < key.time; });
  const ColorKey& b = *next;
  const ColorKey& a = *(next - 1);
  const float span = b.time - a.time;
  if (span <= 0.0f) return b.color;
  // Alpha is blended along with the colour channels. Between black at 0 and white at 1, time 0.25
  // gives a grey of 0.25; between keys at 0.5 and 1, time 0.75 gives an even mix.
  return glm::mix(a.color, b.color, (time - a.time) / span);
}

void ColorGradient::VisitFields(engine::FieldVisitor& fields) {
  fields("keys", _keys);
  if (fields.Reading()) Sort();
}

}  // namespace Brenvik
