#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/OptionalJson.h"
#include "services/SessionData.h"

namespace Brenvik::Toolvane {

// The analytics document: device and app identity around the current session. Field names are the
// JSON keys, in the order they are written.
struct AppData {
  // The platform enumeration: None = 0, Ios = 1, Android = 2.
  static constexpr int PLATFORM_ANDROID = 2;

  std::optional<std::string> device_key{};
  int device_platform = PLATFORM_ANDROID;
  std::optional<std::string> device_advertising_id{};
  std::optional<std::string> device_model{};
  std::optional<std::string> device_os_version{};
  int device_memory_size = 0;
  int device_processor_count = 0;
  int device_processor_frequency = 0;
  std::optional<std::string> device_processor_type{};
  std::optional<std::string> game_key{};
  std::optional<std::string> game_version{};
  std::optional<std::string> game_ab_testing{};
  std::optional<std::string> sdk_version{};
  // Absent between the end of one session and the start of the next.
  std::optional<SessionData> session;

  nlohmann::ordered_json ToJson() const {
    nlohmann::ordered_json json;
    json["device_key"] = OptionalJson(device_key);
    json["device_platform"] = device_platform;
    json["device_advertising_id"] = OptionalJson(device_advertising_id);
    json["device_model"] = OptionalJson(device_model);
    json["device_os_version"] = OptionalJson(device_os_version);
    json["device_memory_size"] = device_memory_size;
    json["device_processor_count"] = device_processor_count;
    json["device_processor_frequency"] = device_processor_frequency;
    json["device_processor_type"] = OptionalJson(device_processor_type);
    json["game_key"] = OptionalJson(game_key);
    json["game_version"] = OptionalJson(game_version);
    json["game_ab_testing"] = OptionalJson(game_ab_testing);
    json["sdk_version"] = OptionalJson(sdk_version);
    json["session"] = session ? session->ToJson() : nlohmann::ordered_json();
    return json;
  }
};

}  // namespace Brenvik::Toolvane
