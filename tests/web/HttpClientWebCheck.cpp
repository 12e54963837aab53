// The browser's HttpClient against the page's own server (tools/web/serve.py): each case posts, the
// results arrive through Poll() in later frames, and the page gets them as JSON in window.httpCheck
// for tools/web/browser_test.py to compare with what the desktop client gives.

#include <emscripten/emscripten.h>

#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"

namespace {

struct Check {
  engine::HttpClient client;
  nlohmann::json responses = nlohmann::json::object();
  int expected = 0;
  int frames = 0;
  bool cancelAccepted = false;
  bool cancelledCalled = false;
};

// clang-format off
EM_JS(char*, PageOrigin, (), {
  var origin = window.location.origin;
  var size = lengthBytesUTF8(origin) + 1;
  var memory = _malloc(size);
  stringToUTF8(origin, memory, size);
  return memory;
});
// clang-format on

std::string Origin() {
  char* text = PageOrigin();
  std::string origin(text);
  std::free(text);
  return origin;
}

// clang-format off
// The port of a server that takes connections and never answers, from the page's "?silent=PORT".
EM_JS(int, SilentPort, (), {
  return Number(new URLSearchParams(window.location.search).get("silent")) || 0;
});
// clang-format on

void Expect(Check& check, const std::string& name, const std::string& url, std::string body,
            std::vector<engine::HttpHeader> headers = {}, double timeoutSeconds = 5.0) {
  ++check.expected;
  check.client.Post(url, std::move(body), "application/json", std::move(headers), timeoutSeconds,
                    [&check, name](const engine::HttpResponse& response) {
                      check.responses[name] = {{"ok", response.ok},
                                               {"status", response.statusCode},
                                               {"text", response.text},
                                               {"error", response.error},
                                               {"frame", check.frames}};
                    });
}

void Frame(void* data) {
  Check& check = *static_cast<Check*>(data);
  ++check.frames;
  check.client.Poll();
  const bool done = static_cast<int>(check.responses.size()) >= check.expected;
  if (!done && check.frames < 600) return;
  const nlohmann::json results = {{"responses", check.responses},
                                  {"cancel_accepted", check.cancelAccepted},
                                  {"cancelled_called", check.cancelledCalled},
                                  {"pending_after", check.client.PendingCount()}};
  const std::string text = results.dump();
  EM_ASM({ window.httpCheck = JSON.parse(UTF8ToString($0)); }, text.c_str());
  emscripten_cancel_main_loop();
}

}  // namespace

int main() {
  static auto check = std::make_unique<Check>();
  const std::string origin = Origin();
  Expect(*check, "http_400", origin + "/v6/analytics/session", "{}");
  Expect(*check, "http_404", origin + "/nowhere", "{}");
  Expect(*check, "refused", "http://127.0.0.1:9/", "{}");
  Expect(*check, "bad_scheme", "ftp://127.0.0.1/", "{}");
  Expect(*check, "bad_header", origin + "/nowhere", "{}", {{"X-Test", "a\r\nInjected: b"}});
  if (const int silent = SilentPort())
    Expect(*check, "timeout", "http://127.0.0.1:" + std::to_string(silent) + "/", "{}", {}, 0.5);
  // A cancelled request never calls back, and leaves nothing pending.
  const auto cancelled = check->client.Post(
      origin + "/nowhere", "{}", [](const engine::HttpResponse&) { check->cancelledCalled = true; });
  check->cancelAccepted = check->client.Cancel(cancelled);
  emscripten_set_main_loop_arg(&Frame, check.get(), 0, EM_FALSE);
  return 0;
}
