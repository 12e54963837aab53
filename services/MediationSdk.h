#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "services/AdErrorInfo.h"
#include "services/AdInfo.h"
#include "services/MediationConfiguration.h"

namespace Brenvik::Toolvane {

// The ad mediation SDK as the ads layer uses it: exactly the operations and events the orchestration
// relies on, so a real SDK's adaptor can stand where the house ad network stands. Events are raised on
// the main thread; every ad event names the ad unit and carries the impression record.
class MediationSdk {
 public:
  enum class BannerPosition { BottomCenter, TopCenter };

  struct Reward {
    std::string label;
    int amount = 0;
  };

  using AdEvent = engine::Event<const std::string&, const AdInfo&>;
  using AdErrorEvent = engine::Event<const std::string&, const AdErrorInfo&>;

  struct FullScreenEvents {
    AdEvent OnAdLoadedEvent;
    AdErrorEvent OnAdLoadFailedEvent;
    engine::Event<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    AdEvent OnAdDisplayedEvent;
    AdEvent OnAdHiddenEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdRevenuePaidEvent;
    // Rewarded ads only: the ad was watched far enough to earn its reward.
    engine::Event<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
  };

  struct BannerEvents {
    AdEvent OnAdLoadedEvent;
    AdErrorEvent OnAdLoadFailedEvent;
    AdEvent OnAdClickedEvent;
    AdEvent OnAdRevenuePaidEvent;
  };

  // The consent flow's outcome: no error when it completed.
  using ConsentFlowResult = std::function<void(const std::optional<AdErrorInfo>& error)>;

  virtual ~MediationSdk() = default;

  virtual void SetUserId(std::string_view userId) = 0;
  virtual void SetVerboseLogging(bool enabled) = 0;
  virtual void SetExtraParameter(std::string_view key, std::string_view value) = 0;
  // Raises OnSdkInitializedEvent once the SDK is ready.
  virtual void InitializeSdk() = 0;

  virtual void LoadInterstitial(std::string_view adUnitId) = 0;
  virtual bool IsInterstitialReady(std::string_view adUnitId) const = 0;
  virtual void ShowInterstitial(std::string_view adUnitId) = 0;
  virtual void SetInterstitialLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                                  std::string_view value) = 0;

  virtual void LoadRewardedAd(std::string_view adUnitId) = 0;
  virtual bool IsRewardedAdReady(std::string_view adUnitId) const = 0;
  virtual void ShowRewardedAd(std::string_view adUnitId) = 0;
  virtual void SetRewardedAdLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                                std::string_view value) = 0;

  virtual void CreateBanner(std::string_view adUnitId, BannerPosition position) = 0;
  virtual void SetBannerPlacement(std::string_view adUnitId, std::string_view placement) = 0;
  virtual void ShowBanner(std::string_view adUnitId) = 0;
  virtual void HideBanner(std::string_view adUnitId) = 0;
  virtual void SetBannerLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                            std::string_view value) = 0;

  // The consent-management service, for a user who has been asked before.
  virtual void ShowConsentFlowForExistingUser(ConsentFlowResult onCompleted) = 0;
  // The SDK's own test screen (debug window).
  virtual void ShowMediationDebugger() = 0;

  engine::Event<const MediationConfiguration&> OnSdkInitializedEvent;
  FullScreenEvents interstitialEvents;
  FullScreenEvents rewardedEvents;
  BannerEvents bannerEvents;
};

}  // namespace Brenvik::Toolvane
