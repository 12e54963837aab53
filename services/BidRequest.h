#pragma once

#include <functional>
#include <string>

namespace Brenvik::Toolvane {

// One header-bidding request. Exactly one of the two callbacks runs later on the main thread, unless
// the request is released (DisposeFetch) or destroyed first; then neither does.
class BidRequest {
 public:
  using Success = std::function<void(const std::string& bidResponse)>;
  using Failure = std::function<void(const std::string& error)>;

  virtual ~BidRequest() = default;

  virtual void LoadAd(Success onSuccess, Failure onFailure) = 0;
  // Releases what the request fetched; banner requests are released before the next one is sent.
  virtual void DisposeFetch() = 0;
};

}  // namespace Brenvik::Toolvane
