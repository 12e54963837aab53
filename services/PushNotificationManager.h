#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "services/BaseManager.h"

namespace Brenvik::Toolvane {

// Local notifications: a notification scheduled for later is delivered when it is due, in wall-clock
// time, as a log line and the onNotification event (a phone port hands it to the system instead). This
// desktop build has no push service, so the push status the analytics session reports is "".
class PushNotificationManager final : public BaseManager {
  ENGINE_COMPONENT(PushNotificationManager)

  struct Notification {
    std::string id;
    std::string title;
    std::string body;
    std::chrono::system_clock::time_point due;
  };
  using Clock = std::function<std::chrono::system_clock::time_point()>;

  void Awake() override;
  void Update() override;

  // Replaces a pending notification of the same id.
  void Schedule(std::string id, std::string title, std::string body, double delaySeconds);
  void Cancel(std::string_view id);
  void CancelAll() { _pending.clear(); }
  const std::vector<Notification>& Pending() const { return _pending; }
  std::string GetPushNotifStatus() const { return ""; }
  void SetClock(Clock clock) { _clock = std::move(clock); }

  engine::Event<const Notification&> onNotification;

 private:
  std::chrono::system_clock::time_point Now() const;

  std::vector<Notification> _pending;
  Clock _clock;
};

}  // namespace Brenvik::Toolvane
