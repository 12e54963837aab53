/*
 * Registers itself with the services root at Awake, takes the data directory from there, and turns
 * each logged event into one record appended to a JSON-lines file.
 */
#include "services/AnalyticsEventSink.h"

#include "services/QXDataManager.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void AnalyticsEventSink::Awake() {
  if (!QXMANAGER) return;
  QXMANAGER->analyticsSdk = this;
  SetDataDirectory(QXMANAGER->DataDirectory());
}

void AnalyticsEventSink::SetDataDirectory(const std::filesystem::path& directory) {
  _file.SetFile(directory.empty() ? std::filesystem::path() : directory / kFileName);
}

void AnalyticsEventSink::LogEvent(std::string_view name, const nlohmann::ordered_json& params) {
  ++_count;
  nlohmann::ordered_json record;
  record["event"] = std::string(name);
  // Params that are not a JSON object are replaced by {}, so readers find an object here.
  record["params"] = params.is_object() ? params : nlohmann::ordered_json::object();
  record["time"] = QXDataManager::GetTimestamp();
  _file.Append(record);
}

}  // namespace Brenvik::Toolvane
