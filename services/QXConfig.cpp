/*
 * Binds the configuration's public data members to their content keys and gives configuration
 * warnings a common prefix. A new setting has to be listed in VisitFields to be visited; the
 * device key is deliberately left out of it.
 */
#include "services/QXConfig.h"

#include "platform/core/Fields.h"
#include "platform/core/Log.h"

namespace Brenvik::Toolvane {

void QXConfig::VisitFields(engine::FieldVisitor& fields) {
  // The quoted strings are the content keys, so changing one detaches the field from existing
  // content.
  fields("gameQxId", gameQxId)("Vibration", Vibration)("SoundEffect", SoundEffect)("SoundMusic", SoundMusic);
  fields("ABVersion", ABVersion)("ABSamples", ABSamples)("ABForcedSample", ABForcedSample)("ABDebugLog",
                                                                                           ABDebugLog);
  fields("UseBanners", UseBanners)("TransparentBannerBackground", TransparentBannerBackground);
  fields("InterstitialInterval", InterstitialInterval)("rewardedResetDelay", rewardedResetDelay);
  fields("AndroidInterstitial", AndroidInterstitial)("AndroidRewarded", AndroidRewarded)("AndroidBanner",
                                                                                         AndroidBanner);
  fields("HeaderBiddingAppId", HeaderBiddingAppId)("HeaderBiddingInterstitialSlot",
                                                   HeaderBiddingInterstitialSlot);
  fields("HeaderBiddingRewardedSlot", HeaderBiddingRewardedSlot)("HeaderBiddingBannerSlot",
                                                                 HeaderBiddingBannerSlot);
  // activeLogs holds a sum of LOG_* bits: 5 is 1 + 4, resources and mediation.
  fields("UseTenjin", UseTenjin)("activeLogs", activeLogs);
}

void QXConfig::LogWarning(std::string_view msg) {
  // No space is added after the prefix: "x" is logged as "[Toolvane][CONFIG]x".
  engine::LogWarning("[Toolvane][CONFIG]" + std::string(msg));
}

}  // namespace Brenvik::Toolvane
