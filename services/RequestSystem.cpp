#include "services/RequestSystem.h"

#include <chrono>
#include <thread>

namespace Brenvik::Toolvane {

void RequestSystem::EndFrame(engine::World& /*world*/) {
  _client.Poll();
}

void RequestSystem::OnQuit(engine::World& /*world*/) {
  // No frame follows quitting, so a bounded wait here stalls nothing the player sees.
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration<double>(QUIT_GRACE_SECONDS);
  _client.Poll();
  while (_client.PendingCount() > 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    _client.Poll();
  }
}

}  // namespace Brenvik::Toolvane
