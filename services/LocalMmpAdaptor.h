#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "services/JsonLinesFile.h"
#include "services/MmpBaseManager.h"

namespace Brenvik::Toolvane {

// Our attribution adaptor: there is no attribution SDK on this platform, so every event it is sent
// becomes one JSON line {"event", "time"} in a file of the data directory.
class LocalMmpAdaptor final : public MmpBaseManager {
  ENGINE_COMPONENT(LocalMmpAdaptor)

  static constexpr std::string_view kFileName = "attribution_events.jsonl";

  void Init() override;
  void SendEvent(std::string_view eventName) override;
  void SetConsent(bool consent) override { _consent = consent; }
  void SetDataDirectory(const std::filesystem::path& directory) override;

  bool IsInitialised() const { return _initialised; }
  bool Consent() const { return _consent; }
  std::int64_t EventCount() const { return _count; }
  void SetOutputFile(std::filesystem::path file) { _file.SetFile(std::move(file)); }
  const std::filesystem::path& OutputFile() const { return _file.File(); }

 private:
  JsonLinesFile _file;
  std::int64_t _count = 0;
  bool _initialised = false;
  bool _consent = true;
};

}  // namespace Brenvik::Toolvane
