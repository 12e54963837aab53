/*
 * Sends each message to every registered LogCapture and, when allowed, to stderr. One process-wide
 * state holds the captures and the console level, and its mutex guards both as well as the lines
 * stored in the captures. A capture registers its address in its constructor and removes it in its
 * destructor, so Log reaches it just while it lives.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// The log sink is process-wide by nature: any code may log without being handed a logger.
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Warning:
      return "warning: ";
    case LogLevel::Error:
      return "error: ";
    default:
      return "";
  }
}

}  // namespace

void Log(LogLevel level, std::string_view message) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  // With no capture the console is on; otherwise it stays quiet unless at least one capture asked
  // for echo.
  bool echo = state.captures.empty();
  for (LogCapture* capture : state.captures) {
    capture->Append(level, message);
    echo = echo || capture->_echo;
  }
  if (echo && level >= state.consoleLevel) {
    // The precision bounds the print, because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(message.size()), message.data());
  }
}

void SetConsoleLogLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().consoleLevel = level;
}

LogCapture::LogCapture(bool echoToConsole) : _echo(echoToConsole) {
  std::lock_guard lock(State().mutex);
  State().captures.push_back(this);
}

LogCapture::~LogCapture() {
  std::lock_guard lock(State().mutex);
  auto& captures = State().captures;
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

// Takes no lock: Log already holds the mutex, which is not recursive.
void LogCapture::Append(LogLevel level, std::string_view message) {
  _lines.push_back({level, std::string(message)});
}

std::vector<LogLine> LogCapture::Lines() const {
  std::lock_guard lock(State().mutex);
  return _lines;
}

bool LogCapture::Contains(std::string_view text) const {
  return Count(text) > 0;
}

int LogCapture::Count(std::string_view text) const {
  std::lock_guard lock(State().mutex);
  return static_cast<int>(std::count_if(_lines.begin(), _lines.end(), [&](const LogLine& line) {
    return line.message.find(text) != std::string::npos;
  }));
}

void LogCapture::Clear() {
  std::lock_guard lock(State().mutex);
  _lines.clear();
}

}  // namespace engine
