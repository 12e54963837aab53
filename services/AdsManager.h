#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Ref.h"
#include "services/AdFormat.h"
#include "services/BaseManager.h"
#include "services/BidRequest.h"
#include "services/BooleanOverride.h"
#include "services/HeaderBiddingSdk.h"
#include "services/MediationConfiguration.h"

namespace engine {
class UiImage;
}

namespace Brenvik::Toolvane {

struct AdInfo;
struct AdErrorInfo;
class MediationSdk;
class QXConfig;

// Runs interstitial, rewarded and banner ads through the ad mediation SDK (and the header-bidding SDK
// for the first load of each format): pre-loads one ad per full-screen format, reloads after every show
// and after failures, paces interstitials, freezes the game (time scale 0) while a full-screen ad is on
// screen, and reports shows, clicks and revenue to the analytics session and the analytics SDK, holding
// back revenues too small to report until their sum is worth one impression.
//
// Every show call delivers its callback exactly once: at once when refused, otherwise when the ad
// closes or fails to display.
//
// The SDKs are the components on the root that implement MediationSdk and HeaderBiddingSdk (the house
// ad network where there is no real SDK); they must sit before this component so they exist when it
// starts.
class AdsManager final : public BaseManager {
  ENGINE_COMPONENT(AdsManager)

  static constexpr std::string_view DATA_PRIVACY_URL = "https://cladeworks.example/privacy";
  static constexpr std::string_view BANNER_PLACEMENT = "MY_BANNER_PLACEMENT";
  // Revenues below this (US dollars) are pooled per format, network and country before being reported.
  static constexpr double TOO_SMALL_REVENUE = 0.0001;
  // Game seconds before a failed load is tried again.
  static constexpr float LOAD_RETRY_DELAY = 2.0f;
  static constexpr int VIDEO_BID_WIDTH = 320;
  static constexpr int VIDEO_BID_HEIGHT = 480;
  static constexpr int BANNER_BID_WIDTH = 320;
  static constexpr int BANNER_BID_HEIGHT = 50;

  using UrlOpener = std::function<bool(std::string_view url)>;

  void VisitFields(engine::FieldVisitor& fields) override;
  void Awake() override;
  void Update() override;

  // `action` runs once, at once when no ad shows. `delay` ≥ 0 shows the cover image while waiting and
  // > 0 waits that many seconds of game time; `force` skips the interval only.
  bool ShowInterstitial(std::function<void()> action = {}, float delay = -1.0f, bool force = false);
  bool IsInterstitial(bool ignoreDelay = false) const;
  float GetInterstitialDelay() const;
  void ResetInterstitialDelay();
  // `action` receives true when the reward was earned, false otherwise (also when refused).
  bool ShowRewarded(std::function<void(bool)> action);
  bool IsRewardedAdReady() const;
  bool IsRewardBasedVideo() const { return IsRewardedAdReady(); }
  bool IsInterstitialOrRewardedVisible() const { return _rewardedVisible || _interstitialVisible; }
  bool rewardedVisible() const { return _rewardedVisible; }
  bool interstitialVisible() const { return _interstitialVisible; }
  // Seconds left before an interstitial may show.
  float delayInterstitial() const { return _delayInterstitial; }

  void HideBanner(bool hide);
  bool IsBannerHidden() const { return _bannerHide; }
  BooleanOverride bannerTransparencyOverride() const { return _bannerTransparencyOverride; }
  void SetBannerTransparencyOverride(BooleanOverride value);

  void TimeScaleOff();
  void TimeScaleOn();

  void DisplayGDPR();
  std::string GetAppTrackingStatus() const { return ""; }
  void ShowMediationDebugger();

  // The SDK's readiness report, once it came.
  const std::optional<MediationConfiguration>& SdkConfiguration() const { return _sdkConfiguration; }
  // The revenue held back per pooling key (format + network + country).
  const std::map<std::string, double>& TooSmallRevenues() const { return _tooSmallRevenues; }
  bool IsEnabled(AdFormat format) const;
  MediationSdk* Mediation() const;

  // How DisplayGDPR opens the privacy page (the system browser unless replaced).
  void SetUrlOpener(UrlOpener opener) { _urlOpener = std::move(opener); }

  engine::Ref<engine::UiImage> iInterstitial;
  engine::Ref<engine::UiImage> iBanner;
  std::string dataPrivacyUrl{DATA_PRIVACY_URL};
  std::function<void(bool)> aRewarded;
  std::function<void()> aInterstitial;
  float delayInterstitialOverride = -1.0f;
  BooleanOverride rewardedResetDelayOverride = BooleanOverride::NoOverride;
  // Reported in the analytics session; nothing in this game changes them.
  bool isConsentFlowShown = false;
  int consentFlowStatus = 0;
  bool isInterstitialFirstLoad = true;
  bool isRewardedFirstLoad = true;

 private:
  const QXConfig& Config() const;
  void FindSdks();
  void StartSdks();
  void OnSdkReady(const MediationConfiguration& configuration);

  void SetUpInterstitial();
  void LoadInterstitial();
  void OnInterstitialDisplayed();
  void OnInterstitialHidden();
  void OnInterstitialDisplayFailed();
  void ShowInterstitialNow();

  void SetUpRewarded();
  void LoadRewarded();
  void OnRewardedDisplayed();
  void OnRewardedHidden();
  void OnRewardedDisplayFailed();

  void SetUpBanner();
  void RequestBanner();
  void CreateMediationBanner();
  void ApplyBannerBackground(bool transparent);

  // Sends a video bid for the first load of a format, then loads with the bid's answer attached.
  bool BidThenLoad(std::string_view slot, std::unique_ptr<BidRequest>& request,
                   std::function<void(std::string_view key, std::string_view value)> setLocal,
                   std::function<void()> load);
  void RetryLater(void (AdsManager::*load)());
  void AddAdData(AdFormat format, const AdInfo& info);
  void ReportRevenue(const AdInfo& info);
  void PersistRevenues();
  void PauseMusic();
  void ResumeMusic();
  void ShowImage(const engine::Ref<engine::UiImage>& image, bool show);
  void TellAnalyticsVisibility();

  MediationSdk* _mediation = nullptr;
  engine::Ref<engine::Component> _mediationOwner;
  HeaderBiddingSdk* _headerBidding = nullptr;
  engine::Ref<engine::Component> _headerBiddingOwner;
  HeaderBiddingSdk::NetworkInfo _networkInfo{.mediation = "APPLOVIN_MAX"};
  std::unique_ptr<BidRequest> _interstitialBid;
  std::unique_ptr<BidRequest> _rewardedBid;
  std::unique_ptr<BidRequest> _bannerBid;

  std::optional<MediationConfiguration> _sdkConfiguration;
  std::map<std::string, double> _tooSmallRevenues;
  UrlOpener _urlOpener;

  bool _rewardedVisible = false;
  bool _interstitialVisible = false;
  // A show was accepted and its callback is still owed.
  bool _interstitialPending = false;
  bool _rewardedPending = false;
  bool _finishRewarded = false;
  float _delayInterstitial = 0.0f;
  BooleanOverride _bannerTransparencyOverride = BooleanOverride::NoOverride;
  bool _isEnableRewarded = false;
  bool _isEnableInterstitial = false;
  bool _isEnableBanner = false;
  bool _bannerHide = true;
  bool _canDisplayInterstitial = false;
  float _onDisplayTimeScale = 0.0f;
  // The ads layer set the time scale to 0 and owes its restoration.
  bool _timeFrozen = false;
};

}  // namespace Brenvik::Toolvane
