#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

#include "services/BaseManager.h"
#include "services/JsonLinesFile.h"

namespace Brenvik::Toolvane {

// Stands in for the analytics SDK that logs named events with parameters: every event becomes one
// JSON line {"event", "params", "time"} in a file of the data directory, where tools and tests read it.
class AnalyticsEventSink final : public BaseManager {
  ENGINE_COMPONENT(AnalyticsEventSink)

  static constexpr std::string_view kFileName = "analytics_events.jsonl";

  void Awake() override;

  void LogEvent(std::string_view name,
                const nlohmann::ordered_json& params = nlohmann::ordered_json::object());
  // Number of events logged since the app started, written to the file or not.
  std::int64_t EventCount() const { return _count; }

  // Records go to kFileName in `directory`; an empty path keeps them off disk.
  void SetDataDirectory(const std::filesystem::path& directory);
  void SetOutputFile(std::filesystem::path file) { _file.SetFile(std::move(file)); }
  const std::filesystem::path& OutputFile() const { return _file.File(); }

 private:
  JsonLinesFile _file;
  std::int64_t _count = 0;
};

}  // namespace Brenvik::Toolvane
