#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/WorldSystem.h"

namespace engine {

class World;

// Where the game's links go (store page, privacy page). In System mode the URL goes to the system's
// handler (SystemActions::OpenUrl); in LogOnly mode (headless runs, tests) it is only logged, as
// "[System] open URL " + url, so no run without a screen starts a browser. Either way the URL is checked
// first and kept in Opened().
class UrlHandler final : public WorldSystem {
 public:
  enum class Mode { System, LogOnly };

  explicit UrlHandler(Mode mode) : _mode(mode) {}

  bool Open(std::string_view url);
  Mode GetMode() const { return _mode; }
  // The URLs accepted so far, oldest first.
  const std::vector<std::string>& Opened() const { return _opened; }

  // Through the world's handler; a world without one only logs.
  static bool Open(World& world, std::string_view url);

 private:
  Mode _mode;
  std::vector<std::string> _opened;
};

}  // namespace engine
