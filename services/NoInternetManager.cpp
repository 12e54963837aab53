/*
 * Answers connectivity questions with one shared ping. Callers queue in _waiting, the first of
 * them starts the request, and Finish stores the answer, empties the queue and raises onChecked.
 */
#include "services/NoInternetManager.h"

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/World.h"
#include "services/QXManager.h"
#include "services/RequestManager.h"
#include "services/RequestSystem.h"

namespace Brenvik::Toolvane {

void NoInternetManager::Awake() {
  if (QXMANAGER) QXMANAGER->noInternetManager = this;
}

void NoInternetManager::CheckConnection(std::function<void(bool)> onResult) {
  if (onResult) _waiting.push_back(std::move(onResult));
  if (_checking) return;
  auto* requests = GetWorld().GetSystem<RequestSystem>();
  const RequestManager* layer = QXMANAGER ? QXMANAGER->requestManager.Get() : nullptr;
  if (!requests || !layer) {
    engine::LogWarning("[Toolvane] no request layer: the connection cannot be checked");
    // With no request layer the caller is answered at once, and false is also stored as the last
    // result.
    Finish(false);
    return;
  }
  _checking = true;
  // The response can arrive after this component is gone, so the handler tests the Ref before
  // using it. A 404 gives true, a status of 0 gives false.
  engine::Ref<NoInternetManager> self(this);
  requests->Client().Post(layer->GetUrlEmpty(PING_PATH), "{}", "application/json", {}, TIMEOUT_SECONDS,
                          [self](const engine::HttpResponse& response) {
                            // Any status means a server answered; 0 means the transfer never got one.
                            if (self) self->Finish(response.statusCode != 0);
                          });
}

void NoInternetManager::Finish(bool reachable) {
  _checking = false;
  _reachable = reachable;
  // The queue is detached and _checking cleared first, so a callback may call CheckConnection
  // again and start a fresh check without disturbing this loop.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (auto& callback : waiting) callback(reachable);
  onChecked.Raise(reachable);
}

}  // namespace Brenvik::Toolvane
