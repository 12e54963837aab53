#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// What a finished POST delivers. `ok` means a response arrived with a status below 400. A status of 400
// or more keeps the status and the body but is not ok; a transfer that never got a response has status 0.
struct HttpResponse {
  bool ok = false;
  long statusCode = 0;
  std::string text;
  std::string error;
};

struct HttpHeader {
  std::string name;
  std::string value;
};

using HttpRequestId = std::uint64_t;
using HttpCallback = std::function<void(const HttpResponse&)>;

// Non-blocking HTTP POST over libcurl's multi interface. Transfers only advance inside Poll(), which the
// game calls once per frame from its main thread; callbacks run from inside Poll(), on that thread, once
// per request (never for a cancelled one). HTTPS always verifies the peer certificate and the host name.
// Only http and https URLs are fetched. Callbacks may post or cancel requests on the same client but
// must not destroy it.
class HttpClient {
 public:
  static constexpr double kDefaultTimeoutSeconds = 30.0;
  // Larger responses are cut off and delivered as an error rather than growing without bound.
  static constexpr std::size_t kMaxResponseBytes = 8u << 20;

  HttpClient();
  // Unfinished transfers are dropped without calling their callbacks.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // Starts a POST and returns its id (never 0). A request that cannot even be set up still gets its
  // error delivered through the callback on a later Poll(). The callback may be empty.
  HttpRequestId Post(std::string_view url, std::string body,
                     std::string_view contentType = "application/json", std::vector<HttpHeader> headers = {},
                     double timeoutSeconds = kDefaultTimeoutSeconds, HttpCallback callback = {});
  // A JSON POST with the default timeout.
  HttpRequestId Post(std::string_view url, std::string body, HttpCallback callback);

  // Advances every transfer without waiting on the network and delivers finished results.
  // Returns the number of callbacks called.
  int Poll();

  // Drops a request so its callback is never called. False when the id is unknown or already delivered.
  bool Cancel(HttpRequestId id);

  // Requests posted and neither delivered nor cancelled yet.
  int PendingCount() const;

 private:
  struct State;
  std::unique_ptr<State> _state;
};

}  // namespace engine
