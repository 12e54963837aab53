/*
 * Each request shares a Pending record with the network's answering routine, so dropping the
 * request only marks the record released, and the routine can still read it after its delay.
 */
#include "services/HouseAdBidRequest.h"

#include "services/HouseAdNetwork.h"

namespace Brenvik::Toolvane {

HouseAdBidRequest::HouseAdBidRequest(HouseAdNetwork& network, std::string slotId, int width, int height)
    : _network(network) {
  _pending = std::make_shared<Pending>();
  _pending->slotId = std::move(slotId);
  _pending->width = width;
  _pending->height = height;
}

HouseAdBidRequest::~HouseAdBidRequest() {
  DisposeFetch();
}

void HouseAdBidRequest::LoadAd(Success onSuccess, Failure onFailure) {
  if (_pending->released) return;
  _pending->onSuccess = std::move(onSuccess);
  _pending->onFailure = std::move(onFailure);
  if (_network) _network->AnswerBid(_pending);
}

void HouseAdBidRequest::DisposeFetch() {
  // Clearing the callbacks also frees what they captured; a later LoadAd returns at once.
  _pending->released = true;
  _pending->onSuccess = nullptr;
  _pending->onFailure = nullptr;
}

}  // namespace Brenvik::Toolvane
