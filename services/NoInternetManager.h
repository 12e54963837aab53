#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "platform/core/Event.h"
#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

// The connectivity service: when asked, finds out whether the publisher API the services post to can be
// reached (any HTTP answer counts; no answer within the timeout does not). Nothing in the game's flow
// waits for it.
class NoInternetManager final : public BaseManager {
  ENGINE_COMPONENT(NoInternetManager)

  static constexpr std::string_view PING_PATH = "ping";
  static constexpr double TIMEOUT_SECONDS = 5.0;

  void Awake() override;

  // `onResult` (may be empty) hears true when the endpoint answered; a check already running is joined.
  void CheckConnection(std::function<void(bool)> onResult = {});
  // The last check's answer; nothing before the first check ends.
  std::optional<bool> IsReachable() const { return _reachable; }
  bool IsChecking() const { return _checking; }
  // Raised after every check, with its answer.
  engine::Event<bool> onChecked;

 private:
  void Finish(bool reachable);

  std::optional<bool> _reachable;
  bool _checking = false;
  std::vector<std::function<void(bool)>> _waiting;
};

}  // namespace Brenvik::Toolvane
