#pragma once

#include <filesystem>

#include <nlohmann/json.hpp>

namespace Brenvik::Toolvane {

// An append-only file of JSON records, one per line. Each record is written and closed at once, so a
// crash never leaves more than the line being written. A file that cannot be written is reported once
// and then skipped quietly; the caller goes on either way.
class JsonLinesFile {
 public:
  void SetFile(std::filesystem::path file);
  const std::filesystem::path& File() const { return _file; }

  // False when there is no file or the line could not be written.
  bool Append(const nlohmann::ordered_json& record);

 private:
  std::filesystem::path _file;
  bool _reported = false;
};

}  // namespace Brenvik::Toolvane
