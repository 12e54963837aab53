/*
 * Appends records to a file, opening it anew for each one and creating missing folders on the way.
 */
#include "services/JsonLinesFile.h"

#include <fstream>

#include "platform/core/Log.h"

namespace Brenvik::Toolvane {

void JsonLinesFile::SetFile(std::filesystem::path file) {
  _file = std::move(file);
  // A new path gets its own warning if it fails.
  _reported = false;
}

bool JsonLinesFile::Append(const nlohmann::ordered_json& record) {
  if (_file.empty()) return false;
  // A folder that cannot be created shows up below as a failed write.
  std::error_code ignored;
  if (_file.has_parent_path()) std::filesystem::create_directories(_file.parent_path(), ignored);
  std::ofstream out(_file, std::ios::app | std::ios::binary);
  // Invalid UTF-8 in an event name must not throw out of the dump.
  out << record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
  // Flushed before the test, so that errors in writing the buffer count too.
  out.flush();
  if (out) return true;
  if (!_reported) engine::LogWarning("[Toolvane] cannot write the event record file " + _file.string());
  _reported = true;
  return false;
}

}  // namespace Brenvik::Toolvane
