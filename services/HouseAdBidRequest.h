#pragma once

#include <memory>
#include <string>

#include "platform/core/Ref.h"
#include "services/BidRequest.h"

namespace Brenvik::Toolvane {

class HouseAdNetwork;

// A bid request of the house ad network: answered after the network's load delay, with a made-up bid
// or, at the network's failure rate, an error.
class HouseAdBidRequest final : public BidRequest {
 public:
  // What the network's answering routine holds; it outlives the request only to learn it was dropped.
  struct Pending {
    Success onSuccess;
    Failure onFailure;
    std::string slotId;
    int width = 0;
    int height = 0;
    bool released = false;
  };

  HouseAdBidRequest(HouseAdNetwork& network, std::string slotId, int width, int height);
  ~HouseAdBidRequest() override;
  HouseAdBidRequest(const HouseAdBidRequest&) = delete;
  HouseAdBidRequest& operator=(const HouseAdBidRequest&) = delete;

  void LoadAd(Success onSuccess, Failure onFailure) override;
  void DisposeFetch() override;

 private:
  engine::Ref<HouseAdNetwork> _network;
  std::shared_ptr<Pending> _pending;
};

}  // namespace Brenvik::Toolvane
