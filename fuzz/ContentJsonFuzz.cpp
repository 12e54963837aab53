/*
 * Parses one input as JSON and passes the result to two readers of different shapes, so both also
 * meet documents that do not fit them. Nothing is checked afterwards: a finding is a crash or a
 * hang.
 */
#include <string_view>

#include "fuzz/FuzzEntry.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/core/Resources.h"
#include "services/JsonRecord.h"
#include "services/QXConfig.h"

namespace fuzzing {

int ContentJson(const std::uint8_t* data, std::size_t size) {
  const engine::LogCapture quiet;  // thousands of error lines a second would only slow the fuzzer
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto json = engine::Resources::ParseJsonText(text, "Fuzz/Input");
  if (!json) return 0;
  Brenvik::Toolvane::QXConfig config;
  Brenvik::Toolvane::JsonRecord::FromJson(*json, config, "Fuzz/Input");
  engine::AnimatorController::FromJson(*json, "Fuzz/Input");
  return 0;
}

}  // namespace fuzzing

CLADEWORKS_FUZZ_ENTRY(ContentJson)
