#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

struct LogLine {
  LogLevel level;
  std::string message;
};

// Writes one log line. Lines go to stderr (warnings and errors with a level prefix, the rest as they are)
// and to every live LogCapture. Thread-safe, although the game logs from the main thread only.
void Log(LogLevel level, std::string_view message);
inline void LogDebug(std::string_view message) {
  Log(LogLevel::Debug, message);
}
inline void LogInfo(std::string_view message) {
  Log(LogLevel::Info, message);
}
inline void LogWarning(std::string_view message) {
  Log(LogLevel::Warning, message);
}
inline void LogError(std::string_view message) {
  Log(LogLevel::Error, message);
}

// Lines below this level are dropped before they reach stderr (captures still see every line).
void SetConsoleLogLevel(LogLevel level);

// Collects every line logged while it lives; tests read them back. Captures nest.
class LogCapture {
 public:
  explicit LogCapture(bool echoToConsole = false);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogLine> Lines() const;
  // True when some line contains `text`.
  bool Contains(std::string_view text) const;
  // Number of lines that contain `text`.
  int Count(std::string_view text) const;
  void Clear();

 private:
  friend void Log(LogLevel, std::string_view);
  void Append(LogLevel level, std::string_view message);

  bool _echo;
  std::vector<LogLine> _lines;
};

}  // namespace engine
