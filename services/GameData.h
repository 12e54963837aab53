#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace Brenvik::Toolvane {

// One game of an analytics session.
struct GameData {
  static constexpr const char* STATUS_START = "START";
  static constexpr const char* STATUS_WIN = "WIN";
  static constexpr const char* STATUS_LOSE = "LOSE";

  int level = 0;
  float score = 0.0f;
  std::string status = STATUS_START;
  // Milliseconds of game time; 0 while the game runs.
  std::int64_t playtime = 0;

  nlohmann::ordered_json ToJson() const {
    return {{"level", level}, {"score", score}, {"status", status}, {"playtime", playtime}};
  }
};

}  // namespace Brenvik::Toolvane
