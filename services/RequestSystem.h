#pragma once

#include "platform/core/WorldSystem.h"
#include "platform/net/HttpClient.h"

namespace Brenvik::Toolvane {

// Carries the service layer's HTTP transfers: polls them once per frame at the end of the frame, never
// waiting on the network, and gives the ones still in flight a short grace at quit. Without that grace
// the session posted while the app quits would be dropped before its first byte left, because transfers
// only advance inside a poll and the client goes with the world.
class RequestSystem final : public engine::WorldSystem {
 public:
  // Upper bound of the wait at quit; nothing listening fails far sooner.
  static constexpr double QUIT_GRACE_SECONDS = 1.0;

  engine::HttpClient& Client() { return _client; }

  void EndFrame(engine::World& world) override;
  void OnQuit(engine::World& world) override;

 private:
  engine::HttpClient _client;
};

}  // namespace Brenvik::Toolvane
