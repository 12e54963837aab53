#pragma once

// Runs tools/analytics_collector.py on a free loopback port for the length of a test, and reads back
// what it accepted. The process is ended by its own id when the object goes.

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

extern char** environ;

namespace servicestest {

class AnalyticsCollectorProcess {
 public:
  explicit AnalyticsCollectorProcess(std::filesystem::path outFile) : _out(std::move(outFile)) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    const std::string script = std::string(CLADEWORKS_SOURCE_DIR) + "/tools/analytics_collector.py";
    std::string out = _out.string();
    std::vector<std::string> args{"python3", script, "--port", "0", "--out", out};
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    if (posix_spawnp(&_pid, "python3", &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    _port = ReadPort(pipeEnds[0]);
    close(pipeEnds[0]);
  }
  ~AnalyticsCollectorProcess() {
    if (_pid <= 0) return;
    kill(_pid, SIGTERM);
    int status = 0;
    waitpid(_pid, &status, 0);
  }
  AnalyticsCollectorProcess(const AnalyticsCollectorProcess&) = delete;
  AnalyticsCollectorProcess& operator=(const AnalyticsCollectorProcess&) = delete;

  // 0 when the collector did not come up.
  int Port() const { return _port; }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(_port) + path;
  }

  // Every document accepted so far, in arrival order, keys in the order they were sent.
  std::vector<nlohmann::ordered_json> Documents() const {
    std::vector<nlohmann::ordered_json> documents;
    std::ifstream in(_out);
    for (std::string line; std::getline(in, line);)
      documents.push_back(nlohmann::ordered_json::parse(line, nullptr, false));
    return documents;
  }

 private:
  // The collector's first line: "listening on http://127.0.0.1:<port><path>".
  static int ReadPort(int fd) {
    std::string line;
    pollfd wait{fd, POLLIN, 0};
    while (line.find('\n') == std::string::npos && poll(&wait, 1, 10000) > 0) {
      char buffer[256];
      const ssize_t got = read(fd, buffer, sizeof(buffer));
      if (got <= 0) break;
      line.append(buffer, static_cast<std::size_t>(got));
    }
    const std::string marker = "127.0.0.1:";
    const auto at = line.find(marker);
    return at == std::string::npos ? 0 : std::atoi(line.c_str() + at + marker.size());
  }

  std::filesystem::path _out;
  pid_t _pid = -1;
  int _port = 0;
};

}  // namespace servicestest
