#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "services/BidRequest.h"

namespace Brenvik::Toolvane {

// The header-bidding ads SDK as the ads layer uses it. On phones a real SDK's adaptor implements it;
// elsewhere the house ad network does.
class HeaderBiddingSdk {
 public:
  // Which mediation SDK the bids are placed for.
  struct NetworkInfo {
    std::string mediation;
  };

  virtual ~HeaderBiddingSdk() = default;

  virtual void Initialize(std::string_view appId) = 0;
  virtual void SetUseGeoLocation(bool enabled) = 0;
  virtual std::unique_ptr<BidRequest> CreateVideoBidRequest(int width, int height, std::string_view slotId,
                                                            const NetworkInfo& network) = 0;
  virtual std::unique_ptr<BidRequest> CreateBannerBidRequest(int width, int height, std::string_view slotId,
                                                             const NetworkInfo& network) = 0;
};

}  // namespace Brenvik::Toolvane
