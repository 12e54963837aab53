#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class FieldVisitor;
}

namespace Brenvik::Toolvane {

// The services configuration, read from the content resource "QXConfigData" when the services root is
// created. Field names are the content keys.
class QXConfig {
 public:
  static constexpr std::string_view VERSION = "2.6.0";
  static constexpr std::string_view RESOURCE = "QXConfigData";
  // Bits of activeLogs.
  static constexpr int LOG_RESOURCES = 1;
  static constexpr int LOG_REQUESTS = 2;
  static constexpr int LOG_MEDIATION = 4;

  // Game identifier: the analytics game key and the debug window's unlock code.
  std::string gameQxId;

  // Feature switches: a feature switched off here stays off whatever the player chose.
  bool Vibration = true;
  bool SoundEffect = true;
  bool SoundMusic = true;

  // A/B test groups.
  unsigned ABVersion = 1;
  std::vector<std::string> ABSamples;
  std::string ABForcedSample;
  bool ABDebugLog = false;

  // Ads. An empty ad-unit identifier disables that format; an empty header-bidding identifier skips it.
  bool UseBanners = true;
  bool TransparentBannerBackground = false;
  float InterstitialInterval = 20.0f;
  bool rewardedResetDelay = false;
  std::string AndroidInterstitial;
  std::string AndroidRewarded;
  std::string AndroidBanner;
  std::string HeaderBiddingAppId;
  std::string HeaderBiddingInterstitialSlot;
  std::string HeaderBiddingRewardedSlot;
  std::string HeaderBiddingBannerSlot;

  // The attribution SDK adaptor joins the attribution layer only when this is on.
  bool UseTenjin = true;

  // Log categories, as the LOG_* bits; cleared outside test builds.
  int activeLogs = 0;

  // The device's unique identifier: known at run time, never content.
  const std::string& deviceKey() const { return _deviceKey; }
  void SetDeviceKey(std::string key) { _deviceKey = std::move(key); }

  void VisitFields(engine::FieldVisitor& fields);

  static void LogWarning(std::string_view msg);

 private:
  std::string _deviceKey;
};

}  // namespace Brenvik::Toolvane
