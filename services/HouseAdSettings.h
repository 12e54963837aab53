#pragma once

#include <string>

#include "platform/core/Fields.h"
#include "services/AdFormat.h"

namespace Brenvik::Toolvane {

// How the house ad network behaves, read from the services configuration asset (keys "HouseAds...").
// Times are real seconds: the network keeps running while the game is frozen under a full-screen ad.
struct HouseAdSettings {
  float initDelay = 0.2f;
  float loadDelay = 1.0f;
  // Chance, 0 to 1, that a load (or a bid) fails, and that showing a loaded ad fails.
  float loadFailureRate = 0.0f;
  float displayFailureRate = 0.0f;
  // An interstitial can be closed after this long.
  float interstitialCloseDelay = 5.0f;
  // A rewarded ad earns its reward after this long; it can be closed (forfeiting the reward) earlier,
  // after rewardedCloseDelay.
  float rewardedDuration = 15.0f;
  float rewardedCloseDelay = 3.0f;
  // A full-screen ad closes itself after this long, for runs nobody can click in; 0 never.
  float autoCloseAfter = 0.0f;
  // A shown banner loads a new creative this often, each one a paid impression.
  float bannerRefresh = 30.0f;
  // US dollars per impression.
  double interstitialRevenue = 0.0005;
  double rewardedRevenue = 0.001;
  double bannerRevenue = 0.00002;
  std::string networkName = "Cladeworks House";
  std::string countryCode = "US";
  int consentGeography = 2;              // MediationConfiguration::GEOGRAPHY_*
  std::string title = "HOUSE_AD_TITLE";  // a translation key
  // Full-screen ads draw at this sorting order, the banner just below it.
  int sortingOrder = 30000;

  void VisitFields(engine::FieldVisitor& fields) {
    fields("HouseAdsInitDelay", initDelay)("HouseAdsLoadDelay", loadDelay)("HouseAdsLoadFailureRate",
                                                                           loadFailureRate);
    fields("HouseAdsDisplayFailureRate", displayFailureRate)("HouseAdsInterstitialCloseDelay",
                                                             interstitialCloseDelay);
    fields("HouseAdsRewardedDuration", rewardedDuration)("HouseAdsRewardedCloseDelay", rewardedCloseDelay);
    fields("HouseAdsAutoClose", autoCloseAfter)("HouseAdsBannerRefresh", bannerRefresh);
    fields("HouseAdsInterstitialRevenue", interstitialRevenue)("HouseAdsRewardedRevenue", rewardedRevenue);
    fields("HouseAdsBannerRevenue", bannerRevenue)("HouseAdsNetworkName", networkName);
    fields("HouseAdsCountryCode", countryCode)("HouseAdsConsentGeography", consentGeography);
    fields("HouseAdsTitle", title)("HouseAdsSortingOrder", sortingOrder);
  }

  double Revenue(AdFormat format) const {
    switch (format) {
      case AdFormat::Interstitial:
        return interstitialRevenue;
      case AdFormat::Rewarded:
        return rewardedRevenue;
      case AdFormat::Banner:
        return bannerRevenue;
    }
    return 0.0;
  }
};

}  // namespace Brenvik::Toolvane
