#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "services/OptionalJson.h"

namespace Brenvik::Toolvane {

// One paid ad impression of an analytics session, filled by the ads layer.
struct AdData {
  // US dollars, as the mediation SDK reports them (double: single precision would round tiny revenues).
  double revenue = 0.0;
  std::optional<std::string> country_code{};
  std::optional<std::string> currency{};
  std::optional<std::string> network_name{};
  std::optional<std::string> ad_unit_id{};
  std::optional<std::string> network_placement{};
  std::optional<std::string> placement{};
  std::optional<std::string> creative_id{};

  nlohmann::ordered_json ToJson() const {
    return {{"revenue", revenue},
            {"country_code", OptionalJson(country_code)},
            {"currency", OptionalJson(currency)},
            {"network_name", OptionalJson(network_name)},
            {"ad_unit_id", OptionalJson(ad_unit_id)},
            {"network_placement", OptionalJson(network_placement)},
            {"placement", OptionalJson(placement)},
            {"creative_id", OptionalJson(creative_id)}};
  }
};

}  // namespace Brenvik::Toolvane
