#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cladeworks {

struct ScreenshotRequest {
  int frame = 0;
  std::string file;
};

// What the executable was asked to do.
struct CommandLine {
  bool headless = false;
  bool help = false;
  std::optional<int> frames;  // stop after this many frames
  std::optional<std::string> dataDir;
  std::optional<std::string> contentDir;
  std::optional<std::string> scene;  // resource path of the scene to play instead of the main one
  std::optional<std::uint64_t> seed;
  std::optional<float> delta;  // fixed frame delta in seconds (headless default 1/60)
  std::vector<ScreenshotRequest> screenshots;
  std::optional<std::string> recordFile;
  std::optional<std::string> replayFile;
};

struct ParseResult {
  std::optional<CommandLine> options;  // empty when the arguments are wrong
  std::string error;                   // what was wrong
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string Usage();

}  // namespace cladeworks
