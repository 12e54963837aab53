/*
 * Runs interstitial, rewarded and banner ads through a mediation SDK, with an optional
 * header-bidding step before the first load. Awake finds and starts the SDKs; the formats are set
 * up only when the initialised event arrives. A full-screen show stores the caller's callback and
 * a pending flag, and the SDK's hidden or display-failed event later clears the flag, restores
 * time scale and music, and runs the callback. The two full-screen formats share one time-scale
 * freeze, so a show is refused while another is pending or visible. Paid impressions go to the
 * analytics session, and to the analytics SDK once their revenue is large enough.
 */
#include "services/AdsManager.h"

#include <cmath>
#include <utility>

#include "platform/core/Fields.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/net/SystemActions.h"
#include "platform/net/UrlHandler.h"
#include "platform/ui/UiImage.h"
#include "services/AdData.h"
#include "services/AdInfo.h"
#include "services/AnalyticsEventSink.h"
#include "services/AnalyticsManager.h"
#include "services/MediationSdk.h"
#include "services/MmpManager.h"
#include "services/QXDataManager.h"
#include "services/QXManager.h"
#include "services/SoundManager.h"

namespace Brenvik::Toolvane {
namespace {

constexpr std::string_view kNotInit = "[Ads] not init";
// Local parameter names under which a header-bidding result, good or bad, is handed to the
// mediation SDK before it loads.
constexpr std::string_view kBidResponse = "amazon_ad_response";
constexpr std::string_view kBidError = "amazon_ad_error";

// The component on `object` that implements `Interface`, kept with a reference that tells when it died.
template <class Interface>
Interface* FindInterface(const engine::GameObject& object, engine::Ref<engine::Component>& owner) {
  // The first match in component order wins. With no match `owner` is left untouched, so it is the
  // reference to test, not only the returned pointer.
  for (const auto& component : object.Components()) {
    if (auto* found = dynamic_cast<Interface*>(component.get())) {
      owner = component.get();
      return found;
    }
  }
  return nullptr;
}

}  // namespace

void AdsManager::VisitFields(engine::FieldVisitor& fields) {
  fields("iInterstitial", iInterstitial)("iBanner", iBanner)("dataPrivacyUrl", dataPrivacyUrl);
  fields("delayInterstitialOverride", delayInterstitialOverride)("rewardedResetDelayOverride",
                                                                 rewardedResetDelayOverride);
}

// Falls back to one shared default configuration when there is no services root, so callers can
// read settings without a check of their own.
const QXConfig& AdsManager::Config() const {
  static const QXConfig kDefaults;
  return QXMANAGER ? QXMANAGER->qxConfig : kDefaults;
}

// The raw pointer is handed out only while the component that implements it is alive. Callers ask
// again at each use and test for null instead of keeping the result.
MediationSdk* AdsManager::Mediation() const {
  return _mediationOwner ? _mediation : nullptr;
}

bool AdsManager::IsEnabled(AdFormat format) const {
  switch (format) {
    case AdFormat::Interstitial:
      return _isEnableInterstitial;
    case AdFormat::Rewarded:
      return _isEnableRewarded;
    case AdFormat::Banner:
      return _isEnableBanner;
  }
  return false;
}

// --- start-up ---

void AdsManager::Awake() {
  if (QXMANAGER) QXMANAGER->adsManager = this;
  // Both images are hidden before the early returns below, so they do not stay on screen when no
  // ad can run.
  ShowImage(iBanner, false);
  ShowImage(iInterstitial, false);
  const QXConfig& config = Config();
  // With no ad unit for any format there is nothing to load, so neither SDK is looked up or
  // started.
  if (config.AndroidInterstitial.empty() && config.AndroidRewarded.empty() && config.AndroidBanner.empty()) {
    QXConfig::LogWarning(kNotInit);
    return;
  }
  FindSdks();
  if (!Mediation()) {
    engine::LogError("[Toolvane] [Ads] no ad mediation SDK on the services root: no ad will show");
    return;
  }
  StartSdks();
}

void AdsManager::FindSdks() {
  _mediation = FindInterface<MediationSdk>(GetGameObject(), _mediationOwner);
  _headerBidding = FindInterface<HeaderBiddingSdk>(GetGameObject(), _headerBiddingOwner);
}

// Needs a live mediation SDK, which Awake has just checked: the pointer is dereferenced without a
// test. User id, logging and consent are set before InitializeSdk.
void AdsManager::StartSdks() {
  const QXConfig& config = Config();
  if (!config.HeaderBiddingAppId.empty() && _headerBiddingOwner) {
    _headerBidding->Initialize(config.HeaderBiddingAppId);
    _headerBidding->SetUseGeoLocation(true);
  }
  MediationSdk& mediation = *Mediation();
  // Subscribed before InitializeSdk, otherwise an initialisation that completes at once would go
  // unnoticed and no format would be set up.
  mediation.OnSdkInitializedEvent.Subscribe(
      *this, [this](const MediationConfiguration& configuration) { OnSdkReady(configuration); });
  mediation.SetUserId(config.deviceKey());
  const bool mediationLogs = (config.activeLogs & QXConfig::LOG_MEDIATION) != 0;
  mediation.SetVerboseLogging(mediationLogs);
  // The parameter is the inverse of the flag: mediation logs wanted gives "false", not wanted
  // gives "true".
  mediation.SetExtraParameter("disable_all_logs", mediationLogs ? "false" : "true");
  if (AnalyticsManager* analytics = QXMANAGER ? QXMANAGER->analyticsManager.Get() : nullptr)
    analytics->SetConsentFlow(isConsentFlowShown, consentFlowStatus);
  mediation.InitializeSdk();
}

void AdsManager::OnSdkReady(const MediationConfiguration& configuration) {
  // Kept first because the revenue keys and the impression records made by the handlers below read
  // the country code from it.
  _sdkConfiguration = configuration;
  if (QXMANAGER && QXMANAGER->mmpManager) QXMANAGER->mmpManager->Init();
  // Restored before any revenue handler is subscribed. ReportRevenue writes the whole map back, so
  // an impression handled earlier would replace the saved sums with a nearly empty map.
  _tooSmallRevenues = QXMANAGER && QXMANAGER->dataManager ? QXMANAGER->dataManager->GetFerrundRevenue()
                                                          : std::map<std::string, double>{};
  if (Config().UseBanners) SetUpBanner();
  SetUpInterstitial();
  SetUpRewarded();
}

void AdsManager::Update() {
  // Unscaled: the interval keeps running while a full-screen ad holds the game at time scale 0.
  if (_delayInterstitial > 0.0f) _delayInterstitial -= GetWorld().GetTime().UnscaledDeltaTime();
}

// --- shared helpers ---

void AdsManager::ShowImage(const engine::Ref<engine::UiImage>& image, bool show) {
  if (image) image->GetGameObject().SetActive(show);
}

void AdsManager::PauseMusic() {
  if (QXMANAGER && QXMANAGER->soundManager) QXMANAGER->soundManager->PauseMusic();
}

void AdsManager::ResumeMusic() {
  if (QXMANAGER && QXMANAGER->soundManager) QXMANAGER->soundManager->UnPauseMusic();
}

// Reads the visible flags, so callers update those before calling it.
void AdsManager::TellAnalyticsVisibility() {
  if (QXMANAGER && QXMANAGER->analyticsManager)
    QXMANAGER->analyticsManager->SetFullScreenAdVisible(IsInterstitialOrRewardedVisible());
}

void AdsManager::TimeScaleOff() {
  engine::Time& time = GetWorld().GetTime();
  // A second freeze must not save 0 as the scale to come back to: the game would never run again.
  if (!_timeFrozen) _onDisplayTimeScale = time.TimeScale();
  // Marks the saved scale as valid. With a game running at 0.5, two freezes in a row still save
  // 0.5, and TimeScaleOn brings back 0.5.
  _timeFrozen = true;
  time.SetTimeScale(0.0f);
}

void AdsManager::TimeScaleOn() {
  // A display failure can arrive without any displayed event before it. The time scale was not
  // touched then, and restoring would write a stale value over the game's own.
  if (!_timeFrozen) return;
  _timeFrozen = false;
  GetWorld().GetTime().SetTimeScale(_onDisplayTimeScale);
}

// `load` is one of the Load methods. If that attempt fails too, its load-failed event leads back
// here, so attempts go on at this spacing with no limit on their number.
void AdsManager::RetryLater(void (AdsManager::*load)()) {
  StartRoutine(engine::DelayedCall(
      LOAD_RETRY_DELAY, [this, load] { (this->*load)(); }, false));
}

// Returns true once a bid request is on its way; `load` then runs from whichever of the two
// callbacks fires. False means nothing was sent and neither function will be called, so the caller
// has to load by itself.
bool AdsManager::BidThenLoad(std::string_view slot, std::unique_ptr<BidRequest>& request,
                             std::function<void(std::string_view, std::string_view)> setLocal,
                             std::function<void()> load) {
  // The app id is tested here too because StartSdks initialises header bidding only when it is
  // set.
  if (slot.empty() || Config().HeaderBiddingAppId.empty() || !_headerBiddingOwner) return false;
  // The request is stored in the caller's member, which keeps it alive while the answer is
  // awaited.
  request = _headerBidding->CreateVideoBidRequest(VIDEO_BID_WIDTH, VIDEO_BID_HEIGHT, slot, _networkInfo);
  if (!request) return false;
  // The answer may come after this component is gone. The reference then tests false and the
  // callbacks do nothing, where a plain `this` would dangle.
  const engine::Ref<AdsManager> self(this);
  request->LoadAd(
      [self, setLocal, load](const std::string& response) {
        if (!self) return;
        setLocal(kBidResponse, response);
        load();
      },
      [self, setLocal, load](const std::string& error) {
        // A failed bid is reported to the mediation SDK as well and the load still goes ahead, so
        // losing the bid does not cost the ad.
        if (!self) return;
        setLocal(kBidError, error);
        load();
      });
  return true;
}

// --- interstitials ---

void AdsManager::SetUpInterstitial() {
  const std::string& adUnit = Config().AndroidInterstitial;
  if (adUnit.empty()) return;
  _isEnableInterstitial = true;
  // The interval starts at set-up, so an unforced interstitial has to wait it out even when the
  // player has not seen one yet.
  _delayInterstitial = GetInterstitialDelay();
  MediationSdk::FullScreenEvents& events = Mediation()->interstitialEvents;
  // A failed load is retried after a delay; a failed display is handled apart, since a caller may
  // be waiting for its callback.
  events.OnAdLoadFailedEvent.Subscribe(
      *this, [this](const std::string&, const AdErrorInfo&) { RetryLater(&AdsManager::LoadInterstitial); });
  events.OnAdDisplayFailedEvent.Subscribe(*this, [this](const std::string&, const AdErrorInfo&,
                                                        const AdInfo&) { OnInterstitialDisplayFailed(); });
  events.OnAdHiddenEvent.Subscribe(*this,
                                   [this](const std::string&, const AdInfo&) { OnInterstitialHidden(); });
  events.OnAdDisplayedEvent.Subscribe(
      *this, [this](const std::string&, const AdInfo&) { OnInterstitialDisplayed(); });
  events.OnAdClickedEvent.Subscribe(*this, [this](const std::string&, const AdInfo&) {
    if (QXMANAGER && QXMANAGER->analyticsManager) QXMANAGER->analyticsManager->InterstitialClick();
  });
  events.OnAdRevenuePaidEvent.Subscribe(*this, [this](const std::string&, const AdInfo& info) {
    // The session record takes the impression as reported, a negative revenue included;
    // ReportRevenue does its own filtering and pooling.
    AddAdData(AdFormat::Interstitial, info);
    ReportRevenue(info);
  });
  LoadInterstitial();
}

void AdsManager::LoadInterstitial() {
  MediationSdk* mediation = Mediation();
  if (!mediation) return;
  // Copied, because the bid callbacks capture it and run after this method has returned.
  const std::string adUnit = Config().AndroidInterstitial;
  // Only the first load goes through a bid. The flag drops before the request is tried, so later
  // loads and retries go straight to the mediation SDK even if no bid could be sent.
  if (isInterstitialFirstLoad && !Config().HeaderBiddingInterstitialSlot.empty()) {
    isInterstitialFirstLoad = false;
    const engine::Ref<AdsManager> self(this);
    const bool sent = BidThenLoad(
        Config().HeaderBiddingInterstitialSlot, _interstitialBid,
        [self, adUnit](std::string_view key, std::string_view value) {
          if (MediationSdk* sdk = self ? self->Mediation() : nullptr)
            sdk->SetInterstitialLocalExtraParameter(adUnit, key, value);
        },
        [self, adUnit] {
          if (MediationSdk* sdk = self ? self->Mediation() : nullptr) sdk->LoadInterstitial(adUnit);
        });
    // The bid callbacks will start the load; going on would request the same ad twice.
    if (sent) return;
  }
  mediation->LoadInterstitial(adUnit);
}

float AdsManager::GetInterstitialDelay() const {
  // Zero is a real override meaning no interval. For example -1 gives the configured interval, 0
  // gives none and 45 gives 45 seconds.
  return delayInterstitialOverride >= 0.0f ? delayInterstitialOverride : Config().InterstitialInterval;
}

void AdsManager::ResetInterstitialDelay() {
  _delayInterstitial = GetInterstitialDelay();
}

bool AdsManager::IsInterstitial(bool ignoreDelay) const {
  // `ignoreDelay` lifts only the interval. A forced show still needs the format enabled, the
  // display flag set and an ad ready.
  if (!_canDisplayInterstitial || !_isEnableInterstitial) return false;
  if (_delayInterstitial > 0.0f && !ignoreDelay) return false;
  const MediationSdk* mediation = Mediation();
  return mediation && mediation->IsInterstitialReady(Config().AndroidInterstitial);
}

// Returns whether a show was started. A refused call runs `action` at once, so game flow can hang
// on the callback either way; an accepted one runs it when the ad is hidden or fails to display.
bool AdsManager::ShowInterstitial(std::function<void()> action, float delay, bool force) {
  // While another full-screen show is owed its callback, a second one would take its place and leave
  // the first caller waiting forever: refuse it like any other.
  const bool busy = _interstitialPending || _rewardedPending || IsInterstitialOrRewardedVisible();
  const bool ok = IsInterstitial(force) && !busy;
  if (!ok) {
    // Any refusal sets the flag again, so clearing it holds back a single request and not the ones
    // after it.
    _canDisplayInterstitial = true;
    if (action) action();
    return false;
  }
  // A negative delay shows the ad at once without the image, 0 shows the image and the ad
  // together, and 2 shows the image for 2 seconds before the ad.
  ShowImage(iInterstitial, delay >= 0.0f);
  PauseMusic();
  aInterstitial = std::move(action);
  // Set before the SDK is called, because a display failure reported from within that call is
  // ignored unless a show is pending. During a delayed show it also keeps other full-screen
  // requests out.
  _interstitialPending = true;
  if (delay <= 0.0f) {
    ShowInterstitialNow();
  } else {
    StartRoutine(engine::DelayedCall(
        delay, [this] { ShowInterstitialNow(); }, false));
  }
  return true;
}

void AdsManager::ShowInterstitialNow() {
  if (MediationSdk* mediation = Mediation()) {
    mediation->ShowInterstitial(Config().AndroidInterstitial);
    return;
  }
  // The SDK can disappear during the delay. No event will come then, so the failure path is taken
  // directly to give back the callback and the music.
  OnInterstitialDisplayFailed();
}

void AdsManager::OnInterstitialDisplayed() {
  _interstitialVisible = true;
  TimeScaleOff();
  TellAnalyticsVisibility();
  if (QXMANAGER && QXMANAGER->analyticsManager) QXMANAGER->analyticsManager->InterstitialShow();
  // Counted on the displayed event, so requests that were refused or failed do not raise the
  // number.
  if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->IncrementInterstitialsNb();
}

void AdsManager::OnInterstitialHidden() {
  _interstitialVisible = false;
  TimeScaleOn();
  TellAnalyticsVisibility();
  // The next ad is requested as soon as this one closes, to give it the whole interval to load.
  LoadInterstitial();
  ResumeMusic();
  ShowImage(iInterstitial, false);
  // Cleared before the callback, otherwise an ad requested from inside it would be refused as
  // busy.
  _interstitialPending = false;
  // Taken before the call: the callback may well ask for the next ad.
  if (auto action = std::exchange(aInterstitial, nullptr)) action();
  // The interval runs from the closing of the ad, so time spent watching does not shorten it.
  _delayInterstitial = GetInterstitialDelay();
}

// No hidden event follows a display failure, so the caller's callback and the music are handed back
// here; the interval is not restarted, as the player saw no ad.
void AdsManager::OnInterstitialDisplayFailed() {
  // Reloads even when no show is pending, since the ad that failed has to be replaced either way.
  LoadInterstitial();
  // With no show pending there is nobody to call back, and the music and time scale are not this
  // method's to restore.
  if (!_interstitialPending) return;
  _interstitialPending = false;
  _interstitialVisible = false;
  TimeScaleOn();
  TellAnalyticsVisibility();
  ResumeMusic();
  ShowImage(iInterstitial, false);
  if (auto action = std::exchange(aInterstitial, nullptr)) action();
}

// --- rewarded ads ---

void AdsManager::SetUpRewarded() {
  const std::string& adUnit = Config().AndroidRewarded;
  if (adUnit.empty()) return;
  _isEnableRewarded = true;
  MediationSdk::FullScreenEvents& events = Mediation()->rewardedEvents;
  // The reward event only sets a flag. The caller is told once the ad is hidden, when time and
  // music are running again.
  events.OnAdReceivedRewardEvent.Subscribe(*this, [this](const std::string&, const MediationSdk::Reward&,
                                                         const AdInfo&) { _finishRewarded = true; });
  events.OnAdHiddenEvent.Subscribe(*this, [this](const std::string&, const AdInfo&) { OnRewardedHidden(); });
  events.OnAdLoadFailedEvent.Subscribe(
      *this, [this](const std::string&, const AdErrorInfo&) { RetryLater(&AdsManager::LoadRewarded); });
  events.OnAdDisplayFailedEvent.Subscribe(
      *this, [this](const std::string&, const AdErrorInfo&, const AdInfo&) { OnRewardedDisplayFailed(); });
  events.OnAdDisplayedEvent.Subscribe(*this,
                                      [this](const std::string&, const AdInfo&) { OnRewardedDisplayed(); });
  events.OnAdClickedEvent.Subscribe(*this, [this](const std::string&, const AdInfo&) {
    if (QXMANAGER && QXMANAGER->analyticsManager) QXMANAGER->analyticsManager->RewardedClick();
  });
  events.OnAdRevenuePaidEvent.Subscribe(*this, [this](const std::string&, const AdInfo& info) {
    AddAdData(AdFormat::Rewarded, info);
    ReportRevenue(info);
  });
  LoadRewarded();
}

// Follows the same one-time bid route as LoadInterstitial but with its own flag, slot and request,
// so the first load of one format does not use up the bid of the other.
void AdsManager::LoadRewarded() {
  MediationSdk* mediation = Mediation();
  if (!mediation) return;
  const std::string adUnit = Config().AndroidRewarded;
  if (isRewardedFirstLoad && !Config().HeaderBiddingRewardedSlot.empty()) {
    isRewardedFirstLoad = false;
    const engine::Ref<AdsManager> self(this);
    const bool sent = BidThenLoad(
        Config().HeaderBiddingRewardedSlot, _rewardedBid,
        [self, adUnit](std::string_view key, std::string_view value) {
          if (MediationSdk* sdk = self ? self->Mediation() : nullptr)
            sdk->SetRewardedAdLocalExtraParameter(adUnit, key, value);
        },
        [self, adUnit] {
          if (MediationSdk* sdk = self ? self->Mediation() : nullptr) sdk->LoadRewardedAd(adUnit);
        });
    if (sent) return;
  }
  mediation->LoadRewardedAd(adUnit);
}

bool AdsManager::IsRewardedAdReady() const {
  const MediationSdk* mediation = Mediation();
  return _isEnableRewarded && mediation && mediation->IsRewardedAdReady(Config().AndroidRewarded);
}

// The return value says whether a show was started, not whether a reward was earned. That comes
// through `action`: true only if the reward event arrived before the ad was hidden, false for a
// refusal, a display failure or an ad closed early.
bool AdsManager::ShowRewarded(std::function<void(bool)> action) {
  // A refused call keeps the pending show's callback: overwriting it would call this caller twice and
  // the pending one never.
  const bool busy = _interstitialPending || _rewardedPending || IsInterstitialOrRewardedVisible();
  if (busy || !IsRewardedAdReady()) {
    if (action) action(false);
    return false;
  }
  aRewarded = std::move(action);
  PauseMusic();
  // Cleared for each show, otherwise a reward earned in an earlier ad would be granted again when
  // this one is closed early.
  _finishRewarded = false;
  _rewardedPending = true;
  // No null test is needed: IsRewardedAdReady returned true just above, which requires a live
  // mediation SDK.
  Mediation()->ShowRewardedAd(Config().AndroidRewarded);
  return true;
}

void AdsManager::OnRewardedDisplayed() {
  _rewardedVisible = true;
  TimeScaleOff();
  TellAnalyticsVisibility();
  if (QXMANAGER && QXMANAGER->analyticsManager) QXMANAGER->analyticsManager->RewardedShow();
  if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->IncrementRewardedsNb();
}

void AdsManager::OnRewardedHidden() {
  _rewardedVisible = false;
  TimeScaleOn();
  TellAnalyticsVisibility();
  LoadRewarded();
  ResumeMusic();
  // Cleared before the callback so that it may start another show; the callback is moved out first
  // for the same reason.
  _rewardedPending = false;
  if (auto action = std::exchange(aRewarded, nullptr)) action(_finishRewarded);
  // When enabled, closing a rewarded ad restarts the interstitial interval, so the player does not
  // get an interstitial right after it. The component's override is weighed against the configured
  // value.
  if (Resolve(rewardedResetDelayOverride, Config().rewardedResetDelay)) ResetInterstitialDelay();
}

void AdsManager::OnRewardedDisplayFailed() {
  LoadRewarded();
  // As for interstitials, a failure with no show pending only triggers the reload. Otherwise the
  // caller gets false, whatever the reward flag holds.
  if (!_rewardedPending) return;
  _rewardedPending = false;
  _rewardedVisible = false;
  TimeScaleOn();
  TellAnalyticsVisibility();
  ResumeMusic();
  if (auto action = std::exchange(aRewarded, nullptr)) action(false);
}

// --- banner ---

void AdsManager::SetUpBanner() {
  ApplyBannerBackground(Config().TransparentBannerBackground);
  if (Config().AndroidBanner.empty()) return;
  // Set before HideBanner below, which refuses to do anything while the format is disabled.
  _isEnableBanner = true;
  RequestBanner();
  MediationSdk::BannerEvents& events = Mediation()->bannerEvents;
  events.OnAdClickedEvent.Subscribe(*this, [this](const std::string&, const AdInfo&) {
    if (QXMANAGER && QXMANAGER->analyticsManager) QXMANAGER->analyticsManager->BannerClick();
  });
  // A banner has no displayed event handled here, so each load counts as a show.
  events.OnAdLoadedEvent.Subscribe(*this, [this](const std::string&, const AdInfo&) {
    if (QXMANAGER && QXMANAGER->analyticsManager) QXMANAGER->analyticsManager->BannerShow();
  });
  events.OnAdRevenuePaidEvent.Subscribe(
      *this, [this](const std::string&, const AdInfo& info) { AddAdData(AdFormat::Banner, info); });
  // Records that the banner is wanted and shows its backing image. If a bid is still out, the
  // banner does not exist yet and CreateMediationBanner shows it later from the recorded state.
  HideBanner(false);
  events.OnAdRevenuePaidEvent.Subscribe(
      *this, [this](const std::string&, const AdInfo& info) { ReportRevenue(info); });
}

// Creates the banner at once when header bidding is unavailable, otherwise after the bid has
// answered. BidThenLoad does not fit here: it makes video requests, while this needs one of banner
// size.
void AdsManager::RequestBanner() {
  const std::string& slot = Config().HeaderBiddingBannerSlot;
  if (slot.empty() || Config().HeaderBiddingAppId.empty() || !_headerBiddingOwner) {
    CreateMediationBanner();
    return;
  }
  // An earlier request is told to stop fetching before its object is replaced.
  if (_bannerBid) _bannerBid->DisposeFetch();
  _bannerBid =
      _headerBidding->CreateBannerBidRequest(BANNER_BID_WIDTH, BANNER_BID_HEIGHT, slot, _networkInfo);
  if (!_bannerBid) {
    CreateMediationBanner();
    return;
  }
  const engine::Ref<AdsManager> self(this);
  // Used for both outcomes. The parameter is set before the banner is created so that its loading
  // can take the bid into account, and a failed bid still ends in a banner.
  auto attach = [self](std::string_view key, const std::string& value) {
    if (!self || !self->Mediation()) return;
    self->Mediation()->SetBannerLocalExtraParameter(self->Config().AndroidBanner, key, value);
    self->CreateMediationBanner();
  };
  _bannerBid->LoadAd([attach](const std::string& response) { attach(kBidResponse, response); },
                     [attach](const std::string& error) { attach(kBidError, error); });
}

void AdsManager::CreateMediationBanner() {
  MediationSdk* mediation = Mediation();
  if (!mediation) return;
  const std::string& adUnit = Config().AndroidBanner;
  mediation->CreateBanner(adUnit, MediationSdk::BannerPosition::BottomCenter);
  mediation->SetBannerPlacement(adUnit, BANNER_PLACEMENT);
  // A banner created after a bid comes back after HideBanner(false) was asked for.
  if (!_bannerHide) mediation->ShowBanner(adUnit);
}

void AdsManager::HideBanner(bool hide) {
  if (!_isEnableBanner) {
    QXConfig::LogWarning(kNotInit);
    return;
  }
  // Remembered even if the SDK cannot act on it now, because CreateMediationBanner consults it
  // when a banner arrives late.
  _bannerHide = hide;
  if (MediationSdk* mediation = Mediation()) {
    if (hide) {
      mediation->HideBanner(Config().AndroidBanner);
    } else {
      mediation->ShowBanner(Config().AndroidBanner);
    }
  }
  ShowImage(iBanner, !hide);
}

void AdsManager::SetBannerTransparencyOverride(BooleanOverride value) {
  _bannerTransparencyOverride = value;
  ApplyBannerBackground(Resolve(value, Config().TransparentBannerBackground));
}

void AdsManager::ApplyBannerBackground(bool transparent) {
  // Transparent is all zeros, alpha included; otherwise the image is tinted opaque white.
  if (iBanner) iBanner->color = transparent ? glm::vec4(0.0f) : glm::vec4(1.0f);
}

// --- revenue ---

void AdsManager::AddAdData(AdFormat format, const AdInfo& info) {
  if (!QXMANAGER || !QXMANAGER->analyticsManager) return;
  AdData data;
  data.revenue = info.revenue;
  // Left unset until the SDK has delivered its configuration.
  if (_sdkConfiguration) data.country_code = _sdkConfiguration->countryCode;
  data.network_name = info.networkName;
  data.network_placement = info.networkPlacement;
  data.placement = info.placement;
  data.ad_unit_id = info.adUnitIdentifier;
  data.creative_id = info.creativeIdentifier;
  SessionData& session = QXMANAGER->analyticsManager->GetSession();
  switch (format) {
    case AdFormat::Interstitial:
      session.ads_interstitial.push_back(std::move(data));
      break;
    case AdFormat::Rewarded:
      session.ads_rewarded.push_back(std::move(data));
      break;
    case AdFormat::Banner:
      session.ads_banner.push_back(std::move(data));
      break;
  }
}

// Sums revenues too small to report, per key, until they reach the threshold. Were it 0.01,
// impressions of 0.004 would be pooled as 0.004, then 0.008; the third makes 0.012, which is sent
// as one event and empties the pool.
void AdsManager::ReportRevenue(const AdInfo& info) {
  // Networks report -1 when they do not know the revenue; pooling it would eat real revenue.
  if (!std::isfinite(info.revenue) || info.revenue < 0.0) {
    engine::LogWarning("[Toolvane] [Ads] impression without a known revenue on " + info.adUnitIdentifier +
                       ": not reported");
    return;
  }
  // Format, network and country joined without separators, for example "INTER" + "NetA" + "US"
  // gives "INTERNetAUS". The saved sums are found by this text, so changing its make-up orphans
  // them.
  const std::string key =
      info.adFormat + info.networkName + (_sdkConfiguration ? _sdkConfiguration->countryCode : std::string());
  double value = info.revenue;
  if (const auto it = _tooSmallRevenues.find(key); it != _tooSmallRevenues.end()) {
    value += it->second;
    if (value < TOO_SMALL_REVENUE) {
      // The entry takes the new total, not the single impression, as `value` already includes the
      // pooled part.
      it->second = value;
      PersistRevenues();
      return;
    }
    // The pooled amount is now part of `value`; leaving the entry would count it again with the
    // next impression.
    _tooSmallRevenues.erase(it);
  } else if (value < TOO_SMALL_REVENUE) {
    _tooSmallRevenues[key] = value;
    PersistRevenues();
    return;
  }
  if (QXMANAGER && QXMANAGER->analyticsSdk) {
    nlohmann::ordered_json params;
    params["ad_platform"] = "AppLovin";
    params["ad_source"] = info.networkName;
    params["ad_unit_name"] = info.adUnitIdentifier;
    params["ad_format"] = info.adFormat;
    params["value"] = value;
    params["currency"] = "USD";
    QXMANAGER->analyticsSdk->LogEvent("ad_impression", params);
  }
  // Saves the map after an erased entry, so a restart does not bring back a sum that was already
  // used.
  PersistRevenues();
}

void AdsManager::PersistRevenues() {
  if (QXMANAGER && QXMANAGER->dataManager) QXMANAGER->dataManager->SetFerrundRevenue(_tooSmallRevenues);
}

// --- privacy and debugging ---

void AdsManager::DisplayGDPR() {
  MediationSdk* mediation = Mediation();
  // The consent form is shown only where the SDK places the user under GDPR. Elsewhere, or before
  // the SDK has reported its configuration, the privacy page opens instead.
  if (mediation && _sdkConfiguration &&
      _sdkConfiguration->consentFlowUserGeography == MediationConfiguration::GEOGRAPHY_GDPR) {
    mediation->ShowConsentFlowForExistingUser([](const std::optional<AdErrorInfo>&) {});
    return;
  }
  // An opener set on this component replaces the platform's URL handler.
  if (_urlOpener) {
    _urlOpener(dataPrivacyUrl);
  } else {
    engine::UrlHandler::Open(GetWorld(), dataPrivacyUrl);
  }
}

void AdsManager::ShowMediationDebugger() {
  if (MediationSdk* mediation = Mediation()) {
    mediation->ShowMediationDebugger();
  } else {
    QXConfig::LogWarning(kNotInit);
  }
}

}  // namespace Brenvik::Toolvane
