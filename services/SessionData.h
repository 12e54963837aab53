#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/AdData.h"
#include "services/AttributionData.h"
#include "services/GameData.h"

namespace Brenvik::Toolvane {

// One foreground session of the app, as posted inside AppData. Field names are the JSON keys.
struct SessionData {
  std::optional<std::string> key{};
  bool is_first = false;
  bool is_consent_flow_shown = false;
  int consent_flow_status = 0;
  int nb_start = 0;
  int nb_win = 0;
  int nb_lose = 0;
  std::int64_t playtime = 0;
  std::int64_t time_load = 0;
  std::int64_t time_no_ads = 0;
  std::int64_t time_ads = 0;
  std::int64_t fps = 0;
  std::int64_t fps_no_ads = 0;
  std::int64_t fps_ads = 0;
  std::optional<std::string> app_tracking_status{};
  std::optional<std::string> push_notif_status{};
  AttributionData tenjin;
  std::optional<std::string> bundleID{};
  std::optional<std::string> mmp{};
  std::optional<std::string> mediation{};
  std::optional<std::string> installerName{};
  std::optional<std::string> subplatform{};
  // Event counters in the order they were first counted.
  nlohmann::ordered_json events = nlohmann::ordered_json::object();
  std::vector<GameData> games;
  std::vector<nlohmann::ordered_json> inApps;
  std::vector<AdData> ads_interstitial;
  std::vector<AdData> ads_rewarded;
  std::vector<AdData> ads_banner;
  std::vector<AdData> ads_inapp;

  nlohmann::ordered_json ToJson() const;
};

}  // namespace Brenvik::Toolvane
