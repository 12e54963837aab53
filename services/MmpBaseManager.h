#pragma once

#include <filesystem>
#include <string_view>

#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

// One attribution SDK behind the attribution layer (MmpManager), which initialises it and forwards
// every event and consent change to it.
class MmpBaseManager : public BaseManager {
 public:
  // Content and references name adaptors by this base type.
  static constexpr std::string_view kTypeName = "MmpBaseManager";

  virtual void Init() {}
  virtual void SendEvent(std::string_view /*eventName*/) {}
  virtual void SetConsent(bool /*consent*/) {}
  // Where an adaptor may keep its own records; empty for none.
  virtual void SetDataDirectory(const std::filesystem::path& /*directory*/) {}
};

}  // namespace Brenvik::Toolvane
