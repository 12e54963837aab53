/*
 * Keeps scheduled notifications in memory and delivers them from Update once the clock reaches
 * their due time. The clock can be replaced through SetClock, and both scheduling and delivery
 * read it through Now.
 */
#include "services/PushNotificationManager.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "services/QXManager.h"

namespace Brenvik::Toolvane {

void PushNotificationManager::Awake() {
  if (QXMANAGER) QXMANAGER->pushNotificationManager = this;
}

std::chrono::system_clock::time_point PushNotificationManager::Now() const {
  return _clock ? _clock() : std::chrono::system_clock::now();
}

void PushNotificationManager::Schedule(std::string id, std::string title, std::string body,
                                       double delaySeconds) {
  // Runs before id is moved into the new entry, and keeps at most one pending entry per id.
  Cancel(id);
  // A negative delay counts as 0, so the notification is due at the next Update; 1.5 becomes a due
  // time 1.5 seconds from now.
  const auto delay = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(std::max(0.0, delaySeconds)));
  _pending.push_back({std::move(id), std::move(title), std::move(body), Now() + delay});
}

void PushNotificationManager::Cancel(std::string_view id) {
  std::erase_if(_pending, [id](const Notification& notification) { return notification.id == id; });
}

void PushNotificationManager::Update() {
  if (_pending.empty()) return;
  const auto now = Now();
  // Due entries leave _pending before any is raised, so a listener may schedule or cancel without
  // invalidating the iteration. Delivery follows scheduling order, not due time.
  std::vector<Notification> due;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  for (const Notification& notification : due) {
    engine::LogInfo("[Toolvane][Push] " + notification.title + ": " + notification.body);
    onNotification.Raise(notification);
  }
}

}  // namespace Brenvik::Toolvane
