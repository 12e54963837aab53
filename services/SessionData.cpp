/*
 * Builds the JSON form of one session: scalars are written as they stand, optional strings go
 * through OptionalJson, and nested records through their own ToJson, in the fixed order that
 * ordered_json keeps.
 */
#include "services/SessionData.h"

namespace Brenvik::Toolvane {
namespace {

template <class Record>
nlohmann::ordered_json ArrayJson(const std::vector<Record>& records) {
  // An explicit array is needed for empty lists: a default-constructed json value is null, so no
  // records would give null instead of [].
  nlohmann::ordered_json array = nlohmann::ordered_json::array();
  for (const Record& record : records) array.push_back(record.ToJson());
  return array;
}

}  // namespace

nlohmann::ordered_json SessionData::ToJson() const {
  nlohmann::ordered_json json;
  json["key"] = OptionalJson(key);
  json["is_first"] = is_first;
  json["is_consent_flow_shown"] = is_consent_flow_shown;
  json["consent_flow_status"] = consent_flow_status;
  json["nb_start"] = nb_start;
  json["nb_win"] = nb_win;
  json["nb_lose"] = nb_lose;
  json["playtime"] = playtime;
  json["time_load"] = time_load;
  json["time_no_ads"] = time_no_ads;
  json["time_ads"] = time_ads;
  json["fps"] = fps;
  json["fps_no_ads"] = fps_no_ads;
  json["fps_ads"] = fps_ads;
  json["app_tracking_status"] = OptionalJson(app_tracking_status);
  json["push_notif_status"] = OptionalJson(push_notif_status);
  json["tenjin"] = tenjin.ToJson();
  json["bundleID"] = OptionalJson(bundleID);
  json["mmp"] = OptionalJson(mmp);
  json["mediation"] = OptionalJson(mediation);
  json["installerName"] = OptionalJson(installerName);
  json["subplatform"] = OptionalJson(subplatform);
  // events is a public json value, so it may have been replaced; anything but an object, null
  // included, is written as {}.
  json["events"] = events.is_object() ? events : nlohmann::ordered_json::object();
  json["games"] = ArrayJson(games);
  json["inApps"] = nlohmann::ordered_json(inApps);
  json["ads_interstitial"] = ArrayJson(ads_interstitial);
  json["ads_rewarded"] = ArrayJson(ads_rewarded);
  json["ads_banner"] = ArrayJson(ads_banner);
  json["ads_inapp"] = ArrayJson(ads_inapp);
  return json;
}

}  // namespace Brenvik::Toolvane
