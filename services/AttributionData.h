#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/OptionalJson.h"

namespace Brenvik::Toolvane {

// The attribution SDK's view of this install ("tenjin" in the analytics session), filled by the
// attribution adaptor from the SDK's deferred-deep-link callback. Unfilled, it says so: not initialised.
struct AttributionData {
  bool is_init = false;
  std::optional<std::string> advertising_id{};
  std::optional<std::string> ad_network{};
  std::optional<std::string> campaign_id{};
  std::optional<std::string> campaign_name{};
  std::optional<std::string> site_id{};
  std::optional<std::string> referrer{};
  std::optional<std::string> deferred_deeplink_url{};
  bool clicked_tenjin_link = false;
  bool is_first_session = false;

  nlohmann::ordered_json ToJson() const {
    return {{"is_init", is_init},
            {"advertising_id", OptionalJson(advertising_id)},
            {"ad_network", OptionalJson(ad_network)},
            {"campaign_id", OptionalJson(campaign_id)},
            {"campaign_name", OptionalJson(campaign_name)},
            {"site_id", OptionalJson(site_id)},
            {"referrer", OptionalJson(referrer)},
            {"deferred_deeplink_url", OptionalJson(deferred_deeplink_url)},
            {"clicked_tenjin_link", clicked_tenjin_link},
            {"is_first_session", is_first_session}};
  }
};

}  // namespace Brenvik::Toolvane
