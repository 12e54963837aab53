#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "services/AdFormat.h"
#include "services/HeaderBiddingSdk.h"
#include "services/HouseAdBidRequest.h"
#include "services/HouseAdSettings.h"
#include "services/MediationSdk.h"

namespace engine {
class GameObject;
}

namespace Brenvik::Toolvane {

class HouseAdDebugScreen;
class HouseAdOverlay;

// Stands in for the ad mediation SDK and the header-bidding SDK where there are none (desktop, tests):
// it serves house ads. Loads and bids answer after a delay or fail at a rate (its generator is seeded
// from the world's); a shown interstitial or rewarded ad is a full-screen overlay the player closes; a
// banner is a strip at the bottom of the screen that refreshes while shown; every impression pays the
// configured revenue. It keeps one ad per format and serves one full-screen ad at a time. Settings come
// from the services configuration asset (HouseAdSettings).
//
// Put it on the services root before the AdsManager, which finds it as its MediationSdk and
// HeaderBiddingSdk; a real SDK's adaptor component takes its place on phones.
class HouseAdNetwork final : public engine::Component, public MediationSdk, public HeaderBiddingSdk {
  ENGINE_COMPONENT(HouseAdNetwork)

  static constexpr std::string_view kTag = "[Toolvane][HouseAds] ";
  static constexpr std::string_view REWARD_LABEL = "reward";

  void Awake() override;

  // --- MediationSdk ---
  void SetUserId(std::string_view userId) override { _userId = userId; }
  void SetVerboseLogging(bool enabled) override { _verbose = enabled; }
  void SetExtraParameter(std::string_view key, std::string_view value) override;
  void InitializeSdk() override;

  void LoadInterstitial(std::string_view adUnitId) override { Load(AdFormat::Interstitial, adUnitId); }
  bool IsInterstitialReady(std::string_view adUnitId) const override {
    return IsReady(AdFormat::Interstitial, adUnitId);
  }
  void ShowInterstitial(std::string_view adUnitId) override { Show(AdFormat::Interstitial, adUnitId); }
  void SetInterstitialLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                          std::string_view value) override;

  void LoadRewardedAd(std::string_view adUnitId) override { Load(AdFormat::Rewarded, adUnitId); }
  bool IsRewardedAdReady(std::string_view adUnitId) const override {
    return IsReady(AdFormat::Rewarded, adUnitId);
  }
  void ShowRewardedAd(std::string_view adUnitId) override { Show(AdFormat::Rewarded, adUnitId); }
  void SetRewardedAdLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                        std::string_view value) override;

  void CreateBanner(std::string_view adUnitId, BannerPosition position) override;
  void SetBannerPlacement(std::string_view adUnitId, std::string_view placement) override;
  void ShowBanner(std::string_view adUnitId) override;
  void HideBanner(std::string_view adUnitId) override;
  void SetBannerLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                    std::string_view value) override;

  void ShowConsentFlowForExistingUser(ConsentFlowResult onCompleted) override;
  void ShowMediationDebugger() override;

  // --- HeaderBiddingSdk ---
  void Initialize(std::string_view appId) override { _headerBiddingAppId = appId; }
  void SetUseGeoLocation(bool enabled) override { _geoLocation = enabled; }
  std::unique_ptr<BidRequest> CreateVideoBidRequest(int width, int height, std::string_view slotId,
                                                    const NetworkInfo& network) override;
  std::unique_ptr<BidRequest> CreateBannerBidRequest(int width, int height, std::string_view slotId,
                                                     const NetworkInfo& network) override;

  // Called by this network's bid requests.
  void AnswerBid(std::shared_ptr<HouseAdBidRequest::Pending> pending);

  // --- settings and test-facing controls ---
  HouseAdSettings settings;

  // The next `count` loads of `format` fail, whatever the failure rate.
  void FailNextLoads(AdFormat format, int count);
  // The next show of a loaded `format` ad fails to display.
  void FailNextDisplay(AdFormat format);
  void FailNextBids(int count) { _bidFailures = count; }
  // Closes the full-screen ad on screen now, as the player closing it early would; false when none is.
  bool CloseFullScreenAd();
  HouseAdOverlay* Overlay() const { return _overlay.Get(); }

  bool IsInitialized() const { return _initialized; }
  bool IsLoaded(AdFormat format) const { return SlotOf(format).ready; }
  bool IsLoading(AdFormat format) const { return SlotOf(format).loading; }
  int LoadRequests(AdFormat format) const { return SlotOf(format).loadRequests; }
  const std::string& UserId() const { return _userId; }
  bool VerboseLogging() const { return _verbose; }
  std::string ExtraParameter(std::string_view key) const;
  std::string LocalExtraParameter(AdFormat format, std::string_view key) const;
  const std::string& HeaderBiddingAppId() const { return _headerBiddingAppId; }
  bool GeoLocation() const { return _geoLocation; }
  int BidRequests() const { return _bidRequests; }
  engine::GameObject* BannerStrip() const;
  bool IsBannerVisible() const;
  const std::string& BannerPlacement() const { return _banner.placement; }
  int ConsentFlowShownCount() const { return _consentFlowShown; }
  int MediationDebuggerShownCount() const { return _debuggerShown; }
  // What the test screen lists: the SDK's state, each format's ad, impressions, bids.
  std::string DebugReport() const;
  HouseAdDebugScreen* DebugScreen() const { return _debugScreen.Get(); }

 private:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  struct Slot {
    std::string adUnitId;
    bool loading = false;
    bool ready = false;
    int loadRequests = 0;
    Parameters localExtras;
  };
  struct BannerState {
    std::string adUnitId;
    std::string placement;
    BannerPosition position = BannerPosition::BottomCenter;
    bool created = false;
    bool shown = false;
    bool loaded = false;
    engine::Ref<engine::GameObject> strip;
  };
  struct Script {
    int loadFailures = 0;
    bool displayFailure = false;
  };
  struct Showing {
    AdFormat format = AdFormat::Interstitial;
    std::string adUnitId;
    AdInfo info;
  };

  Slot& SlotOf(AdFormat format) { return _slots[static_cast<std::size_t>(format)]; }
  const Slot& SlotOf(AdFormat format) const { return _slots[static_cast<std::size_t>(format)]; }
  FullScreenEvents& EventsOf(AdFormat format) {
    return format == AdFormat::Rewarded ? rewardedEvents : interstitialEvents;
  }
  void Load(AdFormat format, std::string_view adUnitId);
  engine::Routine FinishLoad(AdFormat format);
  bool IsReady(AdFormat format, std::string_view adUnitId) const;
  void Show(AdFormat format, std::string_view adUnitId);
  void FailDisplay(AdFormat format, const AdInfo& info, AdErrorInfo error);
  void OpenOverlay(AdFormat format, const AdInfo& info);
  void OnOverlayClosed();
  void OnOverlayCompleted();
  void OnOverlayClicked();
  AdInfo MakeInfo(AdFormat format, std::string_view adUnitId, std::string_view placement);

  engine::Routine RunBanner();
  void BuildBannerStrip();
  void RefreshBanner();

  bool TakeLoadFailure(AdFormat format);
  bool TakeDisplayFailure(AdFormat format);
  bool TakeBidFailure();
  bool Chance(float rate);
  engine::Routine AnswerBidLater(std::shared_ptr<HouseAdBidRequest::Pending> pending);
  void Verbose(std::string_view line) const;

  engine::Random _random;
  std::string _userId;
  bool _verbose = false;
  Parameters _extraParameters;
  bool _initializing = false;
  bool _initialized = false;
  std::array<Slot, 3> _slots{};
  std::array<Script, 3> _scripts{};
  BannerState _banner;
  engine::Ref<HouseAdOverlay> _overlay;
  Showing _showing;
  int _impressions = 0;
  std::string _headerBiddingAppId;
  bool _geoLocation = false;
  int _bidRequests = 0;
  int _bidFailures = 0;
  int _consentFlowShown = 0;
  int _debuggerShown = 0;
  engine::Ref<HouseAdDebugScreen> _debugScreen;
};

}  // namespace Brenvik::Toolvane
