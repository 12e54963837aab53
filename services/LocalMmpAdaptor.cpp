/*
 * Counts attribution events and appends each as a JSON record through a JsonLinesFile whose path
 * is set separately. Set the path before Init if its log line is to name the file.
 */
#include "services/LocalMmpAdaptor.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "services/QXDataManager.h"

namespace Brenvik::Toolvane {

void LocalMmpAdaptor::Init() {
  _initialised = true;
  engine::LogInfo("[Toolvane] attribution events are recorded locally" +
                  (OutputFile().empty() ? std::string(" (no data directory: not kept)")
                                        : " in " + OutputFile().string()));
}

void LocalMmpAdaptor::SendEvent(std::string_view eventName) {
  ++_count;
  nlohmann::ordered_json record;
  record["event"] = std::string(eventName);
  record["time"] = QXDataManager::GetTimestamp();
  _file.Append(record);
}

void LocalMmpAdaptor::SetDataDirectory(const std::filesystem::path& directory) {
  // An empty directory must stay empty: joined with kFileName it would become a relative path in
  // the working directory.
  _file.SetFile(directory.empty() ? std::filesystem::path() : directory / kFileName);
}

}  // namespace Brenvik::Toolvane
