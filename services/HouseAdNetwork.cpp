/*
 * Serves built-in ads through timed coroutines and raises the mediation events a real SDK would. A
 * full-screen ad goes from load request through a delay to a ready slot, then to an overlay whose
 * callbacks report the click, the reward and the closing; the banner instead runs on one endless
 * loop that loads, shows and pays. Failures are scripted first, then left to a rate. Awake has to
 * run before the rest, because delays, revenue and failure rates come from the settings it loads.
 * State changes before events are raised, so listeners may call back into the network.
 */
#include "services/HouseAdNetwork.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiImage.h"
#include "services/AResourcesManager.h"
#include "services/BaseManager.h"
#include "services/HouseAdDebugScreen.h"
#include "services/HouseAdOverlay.h"
#include "services/I18nElement.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {
namespace {

// Error codes in the style of the mediation SDK's.
const AdErrorInfo kNoFill{204, "No fill"};
constexpr int kDisplayFailedCode = -4205;

constexpr float kBannerHeight = 200.0f;
constexpr glm::vec4 kBannerColour{0.12f, 0.20f, 0.32f, 1.0f};
// A refresh faster than this would pay an impression every frame.
constexpr float kMinimumBannerRefresh = 1.0f;

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The lambda takes unsigned char because std::tolower is undefined for negative char values.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

}  // namespace

void HouseAdNetwork::Awake() {
  const QXManager* root = BaseManager::qxManager();
  // Without a services root the default resource name is used, so the network also works on its
  // own.
  const std::string resource = root ? root->configResource : std::string(QXConfig::RESOURCE);
  settings = AResourcesManager::LoadJson<HouseAdSettings>(resource);
  // Its own generator, so that ad outcomes do not shift the game's random sequence.
  _random.Seed(GetWorld().GetRandom().NextSeed());
}

void HouseAdNetwork::Verbose(std::string_view line) const {
  if (_verbose) engine::LogInfo(std::string(kTag) + std::string(line));
}

void HouseAdNetwork::SetExtraParameter(std::string_view key, std::string_view value) {
  _extraParameters[std::string(key)] = std::string(value);
}

std::string HouseAdNetwork::ExtraParameter(std::string_view key) const {
  // The map's transparent comparison finds a string_view without building a string. An unset key
  // gives an empty string, just as a key set to an empty value does.
  const auto it = _extraParameters.find(key);
  return it == _extraParameters.end() ? std::string() : it->second;
}

void HouseAdNetwork::InitializeSdk() {
  // Repeated calls, during the delay or after it, do nothing, so the initialised event is raised
  // once.
  if (_initializing || _initialized) return;
  _initializing = true;
  StartRoutine(engine::DelayedCall(
      settings.initDelay,
      [this] {
        // Both flags change before the event, so a listener that asks IsInitialized gets true.
        _initializing = false;
        _initialized = true;
        Verbose("SDK initialised");
        OnSdkInitializedEvent.Raise(MediationConfiguration{settings.countryCode, settings.consentGeography});
      },
      true));
}

// --- full-screen formats ---

void HouseAdNetwork::SetInterstitialLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                                        std::string_view value) {
  Slot& slot = SlotOf(AdFormat::Interstitial);
  // There is one slot per format, so the id given last, here or in Load, is the one IsReady
  // matches.
  slot.adUnitId = adUnitId;
  slot.localExtras[std::string(key)] = std::string(value);
}

void HouseAdNetwork::SetRewardedAdLocalExtraParameter(std::string_view adUnitId, std::string_view key,
                                                      std::string_view value) {
  Slot& slot = SlotOf(AdFormat::Rewarded);
  slot.adUnitId = adUnitId;
  slot.localExtras[std::string(key)] = std::string(value);
}

std::string HouseAdNetwork::LocalExtraParameter(AdFormat format, std::string_view key) const {
  const Slot& slot = SlotOf(format);
  const auto it = slot.localExtras.find(key);
  return it == slot.localExtras.end() ? std::string() : it->second;
}

void HouseAdNetwork::Load(AdFormat format, std::string_view adUnitId) {
  Slot& slot = SlotOf(format);
  slot.adUnitId = adUnitId;
  // Counts every request, including those ignored below.
  ++slot.loadRequests;
  // A slot is loading, ready or empty, and only an empty one starts a routine; two routines at
  // once would raise two results for one ad.
  if (slot.loading || slot.ready) {
    Verbose("load of " + slot.adUnitId + " ignored: one is already " + (slot.loading ? "loading" : "loaded"));
    return;
  }
  slot.loading = true;
  StartRoutine(FinishLoad(format));
}

engine::Routine HouseAdNetwork::FinishLoad(AdFormat format) {
  co_await engine::WaitRealSeconds(settings.loadDelay);
  Slot& slot = SlotOf(format);
  // Cleared before either event, so a listener of the failure event can call Load again straight
  // away and not be ignored.
  slot.loading = false;
  if (TakeLoadFailure(format)) {
    Verbose("load of " + slot.adUnitId + " failed: no fill");
    EventsOf(format).OnAdLoadFailedEvent.Raise(slot.adUnitId, kNoFill);
    co_return;
  }
  // Set before the loaded event, so a listener can show the ad from inside it.
  slot.ready = true;
  Verbose("loaded " + slot.adUnitId);
  EventsOf(format).OnAdLoadedEvent.Raise(slot.adUnitId, MakeInfo(format, slot.adUnitId, ""));
}

bool HouseAdNetwork::IsReady(AdFormat format, std::string_view adUnitId) const {
  const Slot& slot = SlotOf(format);
  return slot.ready && slot.adUnitId == adUnitId;
}

void HouseAdNetwork::Show(AdFormat format, std::string_view adUnitId) {
  const AdInfo info = MakeInfo(format, adUnitId, "");
  // Both refusals come before the ready flag is cleared, so a loaded ad that is refused because
  // another is on screen stays loaded for a later show.
  if (_overlay) {
    FailDisplay(format, info, {kDisplayFailedCode, "another full-screen ad is on screen"});
    return;
  }
  if (!IsReady(format, adUnitId)) {
    FailDisplay(format, info, {kDisplayFailedCode, "no ad loaded for " + std::string(adUnitId)});
    return;
  }
  // Whatever happens next, this creative is used up: the next show needs a new load.
  SlotOf(format).ready = false;
  if (TakeDisplayFailure(format)) {
    FailDisplay(format, info, {kDisplayFailedCode, "the ad could not be displayed"});
    return;
  }
  // Opened before the events, so a listener finds the overlay in place. The events use the local
  // info, not _showing, so they still carry the right ad if a listener closes the overlay in
  // between.
  OpenOverlay(format, info);
  Verbose("showing " + info.adUnitIdentifier + " (" + info.creativeIdentifier + ")");
  EventsOf(format).OnAdDisplayedEvent.Raise(info.adUnitIdentifier, info);
  EventsOf(format).OnAdRevenuePaidEvent.Raise(info.adUnitIdentifier, info);
}

// The deferred call holds its own copies of the info and the error, since the caller's are gone by
// the time it runs.
void HouseAdNetwork::FailDisplay(AdFormat format, const AdInfo& info, AdErrorInfo error) {
  Verbose("display of " + info.adUnitIdentifier + " failed: " + error.message);
  // SDKs report display failures from a later callback, never inside the show call.
  StartRoutine(engine::DelayedCall(
      0.0f,
      [this, format, info, error = std::move(error)] {
        EventsOf(format).OnAdDisplayFailedEvent.Raise(info.adUnitIdentifier, error, info);
      },
      true));
}

void HouseAdNetwork::OpenOverlay(AdFormat format, const AdInfo& info) {
  const bool rewarded = format == AdFormat::Rewarded;
  HouseAdOverlay& overlay = HouseAdOverlay::Create(
      GetWorld(), &GetTransform(),
      {.title = settings.title,
       .sortingOrder = settings.sortingOrder,
       .rewarded = rewarded,
       .closeDelay = rewarded ? settings.rewardedCloseDelay : settings.interstitialCloseDelay,
       .duration = settings.rewardedDuration,
       .autoCloseAfter = settings.autoCloseAfter});
  _overlay = overlay;
  // The overlay's callbacks carry no ad details; the handlers take them from here.
  _showing = {format, info.adUnitIdentifier, info};
  // The callbacks hold a Ref and test it, so one that fires after the network is gone does
  // nothing.
  const engine::Ref<HouseAdNetwork> self(this);
  overlay.onClosed = [self] {
    if (self) self->OnOverlayClosed();
  };
  overlay.onCompleted = [self] {
    if (self) self->OnOverlayCompleted();
  };
  overlay.onClicked = [self] {
    if (self) self->OnOverlayClicked();
  };
}

void HouseAdNetwork::OnOverlayClosed() {
  // The record is moved out and the overlay reference dropped before the event, so a listener can
  // show the next ad at once: Show no longer sees an overlay, and a new _showing does not
  // overwrite the ad reported here.
  const Showing showing = std::exchange(_showing, {});
  _overlay.Reset();
  Verbose("closed " + showing.adUnitId);
  EventsOf(showing.format).OnAdHiddenEvent.Raise(showing.adUnitId, showing.info);
}

void HouseAdNetwork::OnOverlayCompleted() {
  // Interstitials earn nothing on completion. Closing resets _showing to its interstitial default,
  // so a completion that came after the close would pay no reward either.
  if (_showing.format != AdFormat::Rewarded) return;
  Verbose("reward earned on " + _showing.adUnitId);
  rewardedEvents.OnAdReceivedRewardEvent.Raise(_showing.adUnitId, Reward{std::string(REWARD_LABEL), 1},
                                               _showing.info);
}

void HouseAdNetwork::OnOverlayClicked() {
  EventsOf(_showing.format).OnAdClickedEvent.Raise(_showing.adUnitId, _showing.info);
}

bool HouseAdNetwork::CloseFullScreenAd() {
  HouseAdOverlay* overlay = _overlay.Get();
  if (!overlay) return false;
  overlay->Close();
  return true;
}

// The counter is raised before it is used, so the first info built ends in "-1", and no two infos
// share a creative id.
AdInfo HouseAdNetwork::MakeInfo(AdFormat format, std::string_view adUnitId, std::string_view placement) {
  const std::string label(FormatLabel(format));
  return AdInfo{.adUnitIdentifier = std::string(adUnitId),
                .adFormat = label,
                .networkName = settings.networkName,
                .networkPlacement = "house-" + Lower(label),
                .placement = std::string(placement),
                .creativeIdentifier = "house-" + Lower(label) + "-" + std::to_string(++_impressions),
                .revenue = settings.Revenue(format)};
}

// --- banner ---

void HouseAdNetwork::CreateBanner(std::string_view adUnitId, BannerPosition position) {
  // Read before the flag is set below: only the first call may start the loop, as a second loop
  // would load and pay for the same banner in parallel.
  const bool first = !_banner.created;
  _banner.adUnitId = adUnitId;
  _banner.position = position;
  _banner.created = true;
  BuildBannerStrip();
  // Keeps the new strip hidden until it has been both shown and loaded.
  RefreshBanner();
  if (first) StartRoutine(RunBanner());
}

void HouseAdNetwork::SetBannerPlacement(std::string_view /*adUnitId*/, std::string_view placement) {
  // There is a single banner, so the ad unit id is not needed to find it.
  _banner.placement = placement;
}

// Like the mediation SDK, a banner that was not created yet cannot be shown or hidden.
void HouseAdNetwork::ShowBanner(std::string_view adUnitId) {
  if (!_banner.created) {
    Verbose("show of banner " + std::string(adUnitId) + " ignored: it was not created");
    return;
  }
  // This also wakes RunBanner when it waits for the banner to be shown; until its first load
  // succeeds the strip stays hidden.
  _banner.shown = true;
  RefreshBanner();
}

void HouseAdNetwork::HideBanner(std::string_view adUnitId) {
  if (!_banner.created) {
    Verbose("hide of banner " + std::string(adUnitId) + " ignored: it was not created");
    return;
  }
  _banner.shown = false;
  RefreshBanner();
}

void HouseAdNetwork::SetBannerLocalExtraParameter(std::string_view /*adUnitId*/, std::string_view key,
                                                  std::string_view value) {
  SlotOf(AdFormat::Banner).localExtras[std::string(key)] = std::string(value);
}

engine::GameObject* HouseAdNetwork::BannerStrip() const {
  return _banner.strip.Get();
}

bool HouseAdNetwork::IsBannerVisible() const {
  const engine::GameObject* strip = _banner.strip.Get();
  return strip && strip->ActiveSelf();
}

void HouseAdNetwork::BuildBannerStrip() {
  if (_banner.strip) return;
  engine::World& world = GetWorld();
  engine::GameObject& root = world.CreateGameObject("HouseBanner", &GetTransform());
  engine::RectTransform::Ensure(root);
  // One below the full-screen ads, while the debug screen sits one above: with a configured order
  // of 100 the banner gets 99, an ad 100 and the debugger 101.
  root.AddComponent<engine::Canvas>().sortingOrder = settings.sortingOrder - 1;
  root.AddComponent<engine::CanvasScaler>();

  // The same edge value serves as anchor and pivot height, so a top strip hangs down from the
  // upper edge and a bottom strip stands on the lower one, both wholly on screen.
  const float edge = _banner.position == BannerPosition::TopCenter ? 1.0f : 0.0f;
  engine::RectTransform& strip =
      engine::RectTransform::CreateObject(world, "Strip", root.GetComponent<engine::RectTransform>());
  strip.SetAnchors({0.0f, edge}, {1.0f, edge});
  strip.SetPivot({0.5f, edge});
  // Anchors stretch the width, so 0 means full width; they meet vertically, so the height is
  // exactly kBannerHeight.
  strip.SetSizeDelta({0.0f, kBannerHeight});
  strip.SetAnchoredPosition({0.0f, 0.0f});
  strip.GetGameObject().AddComponent<engine::UiImage>().color = kBannerColour;
  // The id and placement are read at click time, since both can change after the strip is built.
  strip.GetGameObject().AddComponent<engine::Button>().onClick.AddListener(*this, [this] {
    bannerEvents.OnAdClickedEvent.Raise(_banner.adUnitId,
                                        MakeInfo(AdFormat::Banner, _banner.adUnitId, _banner.placement));
  });

  engine::RectTransform& label = engine::RectTransform::CreateObject(world, "Label", &strip);
  label.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  label.SetSizeDelta({0.0f, 0.0f});
  auto& text = label.GetGameObject().AddComponent<engine::Text>();
  text.text = settings.title;  // a translation key
  text.fontSize = 64;
  text.alignment = engine::UiAlignment::MiddleCenter;
  text.raycastTarget = false;
  // Translations differ in length: the title shrinks to fit the strip.
  text.resizeTextForBestFit = true;
  text.maxSize = 64;
  text.minSize = 32;
  text.wrap = false;
  label.GetGameObject().AddComponent<I18nElement>();

  // Holds the canvas object, not the inner strip, so switching it off hides the background, label
  // and button together.
  _banner.strip = root;
}

void HouseAdNetwork::RefreshBanner() {
  if (engine::GameObject* strip = _banner.strip.Get()) strip->SetActive(_banner.shown && _banner.loaded);
}

// Runs for as long as the network does, one load per pass. A pass lasts the load delay plus the
// refresh time: with 2 and 30 seconds the banner pays every 32 seconds.
engine::Routine HouseAdNetwork::RunBanner() {
  for (;;) {
    // Checked once per pass, so hiding the banner holds back loads from the next pass on.
    if (!_banner.shown) co_await engine::WaitUntil([this] { return _banner.shown; });
    co_await engine::WaitRealSeconds(settings.loadDelay);
    // Read on each pass, so a changed setting takes effect at the next refresh; a configured 0
    // becomes 1 second.
    const float refresh = std::max(settings.bannerRefresh, kMinimumBannerRefresh);
    if (TakeLoadFailure(AdFormat::Banner)) {
      // A failure leaves the loaded flag alone, so a strip filled by an earlier load stays up.
      Verbose("banner load failed: no fill");
      bannerEvents.OnAdLoadFailedEvent.Raise(_banner.adUnitId, kNoFill);
      co_await engine::WaitRealSeconds(refresh);
      continue;
    }
    _banner.loaded = true;
    RefreshBanner();
    // Built once, so the loaded and revenue events name the same creative.
    const AdInfo info = MakeInfo(AdFormat::Banner, _banner.adUnitId, _banner.placement);
    bannerEvents.OnAdLoadedEvent.Raise(info.adUnitIdentifier, info);
    bannerEvents.OnAdRevenuePaidEvent.Raise(info.adUnitIdentifier, info);
    co_await engine::WaitRealSeconds(refresh);
  }
}

// --- consent and debugger ---

void HouseAdNetwork::ShowConsentFlowForExistingUser(ConsentFlowResult onCompleted) {
  ++_consentFlowShown;
  Verbose("consent flow shown");
  // Answered from a later call, as display failures are, so the caller can finish its own work
  // first. An empty callback is skipped.
  StartRoutine(engine::DelayedCall(
      0.0f,
      [onCompleted = std::move(onCompleted)] {
        if (onCompleted) onCompleted(std::nullopt);
      },
      true));
}

void HouseAdNetwork::ShowMediationDebugger() {
  ++_debuggerShown;
  // Logged whatever the verbose setting, and again on each call, even while the screen is open.
  engine::LogInfo(std::string(kTag) + "mediation debugger:\n" + DebugReport());
  if (_debugScreen) return;
  // The screen calls back for its text on every update, so it shows the network's live state, not
  // a snapshot.
  _debugScreen = &HouseAdDebugScreen::Create(GetWorld(), &GetTransform(), settings.sortingOrder + 1,
                                             [this] { return DebugReport(); });
}

std::string HouseAdNetwork::DebugReport() const {
  auto state = [this](AdFormat format) {
    const Slot& slot = SlotOf(format);
    // Ready and loading are not set together, as FinishLoad clears one before setting the other,
    // so the order of these tests does not matter.
    return std::string(FormatLabel(format)) + "  '" + slot.adUnitId + "'  " +
           (slot.ready     ? "loaded"
            : slot.loading ? "loading"
                           : "empty") +
           "  (" + std::to_string(slot.loadRequests) + " loads)";
  };
  std::string report = std::string("SDK initialised: ") + (_initialized ? "yes" : "no") + "\n";
  report += "User: " + (_userId.empty() ? std::string("(none)") : _userId) + "\n";
  report += state(AdFormat::Interstitial) + "\n" + state(AdFormat::Rewarded) + "\n";
  report += "BANNER  '" + _banner.adUnitId + "'  " + (IsBannerVisible() ? "visible" : "hidden") +
            "  placement '" + _banner.placement + "'\n";
  report += "Impressions: " + std::to_string(_impressions) + "\n";
  report += "Header bidding: app '" + _headerBiddingAppId + "', " + std::to_string(_bidRequests) + " bids";
  return report;
}

// --- header bidding ---

std::unique_ptr<BidRequest> HouseAdNetwork::CreateVideoBidRequest(int width, int height,
                                                                  std::string_view slotId,
                                                                  const NetworkInfo& /*network*/) {
  // Video and banner bids are answered alike; the size only reappears in the answer's text.
  return std::make_unique<HouseAdBidRequest>(*this, std::string(slotId), width, height);
}

std::unique_ptr<BidRequest> HouseAdNetwork::CreateBannerBidRequest(int width, int height,
                                                                   std::string_view slotId,
                                                                   const NetworkInfo& /*network*/) {
  return std::make_unique<HouseAdBidRequest>(*this, std::string(slotId), width, height);
}

void HouseAdNetwork::AnswerBid(std::shared_ptr<HouseAdBidRequest::Pending> pending) {
  // Counts bids when asked for, so failed and dropped ones are included.
  ++_bidRequests;
  StartRoutine(AnswerBidLater(std::move(pending)));
}

// The record is taken by value so that the coroutine keeps its own share of it across the wait; a
// reference could dangle by the time it resumes.
engine::Routine HouseAdNetwork::AnswerBidLater(std::shared_ptr<HouseAdBidRequest::Pending> pending) {
  co_await engine::WaitRealSeconds(settings.loadDelay);
  // Tested after the wait, as the request may be dropped meanwhile. A dropped bid gets no answer
  // and uses up no scripted failure.
  if (pending->released) co_return;
  const std::string size = std::to_string(pending->width) + "x" + std::to_string(pending->height);
  // Copies: the callback may destroy the request that holds them.
  if (TakeBidFailure()) {
    const BidRequest::Failure failure = pending->onFailure;
    if (failure) failure("house bid: no fill for slot " + pending->slotId + " " + size);
    co_return;
  }
  const BidRequest::Success success = pending->onSuccess;
  // For slot "a" at 320 by 50 the bid reads "house-bid:a:320x50".
  if (success) success("house-bid:" + pending->slotId + ":" + size);
}

// --- outcomes ---

bool HouseAdNetwork::Chance(float rate) {
  // A rate of 1 or more always hits and one of 0 or less never does, neither drawing a random
  // number. In between, 0.25 hits when the draw is below 0.25.
  if (rate >= 1.0f) return true;
  return rate > 0.0f && _random.Value() < rate;
}

bool HouseAdNetwork::TakeLoadFailure(AdFormat format) {
  Script& script = _scripts[static_cast<std::size_t>(format)];
  // Scripted failures go first and draw nothing. They are used up when a load finishes, not when
  // it is requested: after FailNextLoads with 2, the next two finished loads fail and the third is
  // left to the rate.
  if (script.loadFailures > 0) {
    --script.loadFailures;
    return true;
  }
  return Chance(settings.loadFailureRate);
}

bool HouseAdNetwork::TakeDisplayFailure(AdFormat format) {
  Script& script = _scripts[static_cast<std::size_t>(format)];
  // Reads and clears the flag in one step, so it fails a single show. Show gets here only with a
  // loaded ad, so refused shows leave the flag set.
  if (std::exchange(script.displayFailure, false)) return true;
  return Chance(settings.displayFailureRate);
}

bool HouseAdNetwork::TakeBidFailure() {
  if (_bidFailures > 0) {
    --_bidFailures;
    return true;
  }
  // Bids have their own scripted count but share the load failure rate.
  return Chance(settings.loadFailureRate);
}

void HouseAdNetwork::FailNextLoads(AdFormat format, int count) {
  // Replaces any earlier count instead of adding to it; 0 or a negative number cancels the
  // scripted failures.
  _scripts[static_cast<std::size_t>(format)].loadFailures = std::max(count, 0);
}

void HouseAdNetwork::FailNextDisplay(AdFormat format) {
  _scripts[static_cast<std::size_t>(format)].displayFailure = true;
}

}  // namespace Brenvik::Toolvane
