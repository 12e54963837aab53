/*
 * Implements HttpClient with emscripten_fetch. Post passes the request to State::Start, which
 * checks it and starts the fetch with the State as its user data. When the fetch ends, OnDone
 * calls Finish, which queues a Delivery in `ready` and closes the fetch; Poll does no network work
 * and only runs the queued callbacks. Until emscripten_fetch returns there is no pointer to find a
 * request by, so it is kept in `starting` and moves to `transfers` afterwards. Cancel and the
 * destructor cut a fetch off from the State by clearing its userData.
 */
#include "platform/net/HttpClient.h"

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <exception>
#include <unordered_map>

#include "platform/core/Log.h"

// The browser's HTTP client: emscripten_fetch over XMLHttpRequest. The browser runs the transfer on its
// own and reports back between frames; results wait in a queue until Poll(), so callers see the same
// non-blocking interface and the same results as with libcurl.

namespace engine {
namespace {

// The result is used twice: the browser gets it as the limit, and MakeResponse compares the
// elapsed time with it. 0.25 gives 250, while zero, negative, NaN or infinite input gives 30000.
long TimeoutMilliseconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) seconds = HttpClient::kDefaultTimeoutSeconds;
  return std::clamp(std::lround(seconds * 1000.0), 1L, 24L * 3600L * 1000L);
}

bool IsHeaderTextSafe(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

bool HasHttpScheme(std::string_view url) {
  const auto colon = url.find("://");
  if (colon == std::string_view::npos) return false;
  std::string scheme(url.substr(0, colon));
  // The lambda takes unsigned char because tolower is undefined for negative values other than
  // EOF.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return scheme == "http" || scheme == "https";
}

// The header list emscripten_fetch wants: name, value, ..., null. Empty on success, else the problem.
std::string BuildHeaders(std::string_view contentType, const std::vector<HttpHeader>& headers,
                         std::vector<std::string>& texts) {
  if (!IsHeaderTextSafe(contentType)) return "content type contains a line break";
  // Names and values alternate: one extra header X-Id with value 7 gives four texts, Content-Type,
  // its value, X-Id and 7. Start adds the closing null.
  texts = {"Content-Type", std::string(contentType)};
  for (const HttpHeader& header : headers) {
    // An empty name, a colon in the name or a line break in either part would not form a single
    // header, so the whole request is refused.
    if (header.name.empty() || header.name.find(':') != std::string::npos || !IsHeaderTextSafe(header.name) ||
        !IsHeaderTextSafe(header.value)) {
      return "invalid header \"" + header.name + "\"";
    }
    texts.push_back(header.name);
    texts.push_back(header.value);
  }
  return {};
}

// Id 0 marks an entry whose callback has been taken or cancelled, so Deliver, Cancel and
// PendingCount pass over it.
struct Delivery {
  HttpRequestId id = 0;
  HttpCallback callback;
  HttpResponse response;
};

HttpResponse ErrorResponse(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

// An exception leaving here would skip the rest of the batch and leave `polling` set, so that
// later Polls return 0.
void InvokeCallback(const HttpCallback& callback, const HttpResponse& response) {
  try {
    callback(response);
  } catch (const std::exception& error) {
    LogError(std::string("[Http] a request callback threw: ") + error.what());
  } catch (...) {
    LogError("[Http] a request callback threw an unknown exception");
  }
}

}  // namespace

struct HttpClient::State {
  struct Transfer {
    HttpCallback callback;
    // Finish recognises a request by this pointer. It is not null for entries in `transfers`,
    // which Cancel and the destructor rely on when they write through it.
    emscripten_fetch_t* fetch = nullptr;
    double startedMs = 0.0;
    long timeoutMs = 0;
  };

  std::unordered_map<HttpRequestId, Transfer> transfers;
  // The request being handed to the browser: a failure can be reported before emscripten_fetch returns.
  HttpRequestId startingId = 0;
  Transfer starting;
  // Set by Finish when the request ended while emscripten_fetch was still running, so that Start
  // does not store or report it again.
  bool startingDone = false;
  std::vector<Delivery> ready;
  std::vector<Delivery> delivering;
  HttpRequestId nextId = 1;
  bool polling = false;

  // A fetch cannot be stopped safely once sent (closing it early frees memory its request still writes
  // into), so a dropped transfer is only detached: its completion closes it and reports nothing.
  ~State() {
    for (auto& [id, transfer] : transfers) transfer.fetch->userData = nullptr;
  }

  // An empty result means the request is running or its result is already queued. Otherwise the
  // text is the error, and `callback` is back with the caller, who queues it.
  std::string Start(HttpRequestId id, std::string_view url, const std::string& body,
                    std::string_view contentType, const std::vector<HttpHeader>& headers,
                    double timeoutSeconds, HttpCallback& callback);
  void Finish(emscripten_fetch_t* fetch);
  HttpResponse MakeResponse(const Transfer& transfer, const emscripten_fetch_t& fetch) const;
  int Deliver();

  // Serves both success and failure; MakeResponse tells them apart by status. With null userData
  // the State may already be gone, so the fetch is only closed.
  static void OnDone(emscripten_fetch_t* fetch) {
    auto* state = static_cast<State*>(fetch->userData);
    if (state) {
      state->Finish(fetch);
    } else {
      emscripten_fetch_close(fetch);
    }
  }
};

std::string HttpClient::State::Start(HttpRequestId id, std::string_view url, const std::string& body,
                                     std::string_view contentType, const std::vector<HttpHeader>& headers,
                                     double timeoutSeconds, HttpCallback& callback) {
  if (!HasHttpScheme(url)) return "only http and https URLs are fetched";
  std::vector<std::string> headerTexts;
  if (std::string problem = BuildHeaders(contentType, headers, headerTexts); !problem.empty()) return problem;
  std::vector<const char*> headerList;
  // These pointers refer to the strings in `headerTexts`, which must stay unchanged until
  // emscripten_fetch has returned.
  for (const std::string& text : headerTexts) headerList.push_back(text.c_str());
  headerList.push_back(nullptr);

  emscripten_fetch_attr_t attributes;
  // Fills in the defaults, so it has to come before the fields set below.
  emscripten_fetch_attr_init(&attributes);
  std::strcpy(attributes.requestMethod, "POST");
  // Makes the whole body available in fetch->data at completion, where MakeResponse reads it.
  attributes.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attributes.requestHeaders = headerList.data();
  // emscripten_fetch copies the body and the headers before it returns.
  attributes.requestData = body.data();
  attributes.requestDataSize = body.size();
  const long timeoutMs = TimeoutMilliseconds(timeoutSeconds);
  attributes.timeoutMSecs = static_cast<unsigned long>(timeoutMs);
  attributes.userData = this;
  attributes.onsuccess = &State::OnDone;
  attributes.onerror = &State::OnDone;
  // Adds the terminating zero that a string_view may lack.
  const std::string target(url);
  // Filled in before the call, because OnDone may run inside it and Finish then needs the callback
  // and the start time.
  starting = Transfer{std::move(callback), nullptr, emscripten_get_now(), timeoutMs};
  startingId = id;
  startingDone = false;
  emscripten_fetch_t* fetch = emscripten_fetch(&attributes, target.c_str());
  // Cleared so that Finish cannot later take an unrelated fetch for the one being started.
  startingId = 0;
  // In this case Finish has already closed `fetch`, so the pointer must not be used any more.
  if (startingDone) return {};  // failed at once, and already queued for delivery
  if (!fetch) {
    // Handed back so that Post can queue it with the error.
    callback = std::move(starting.callback);
    return "the browser refused to start the request";
  }
  starting.fetch = fetch;
  transfers[id] = std::move(starting);
  return {};
}

HttpResponse HttpClient::State::MakeResponse(const Transfer& transfer,
                                             const emscripten_fetch_t& fetch) const {
  HttpResponse response;
  response.statusCode = fetch.status;
  if (fetch.status == 0) {
    // XMLHttpRequest tells a network failure, a refused cross-origin answer and a timeout apart only
    // by when they happen.
    const double elapsed = emscripten_get_now() - transfer.startedMs;
    // Measured when the fetch ends, not at the next Poll. With a limit of 30000 ms, a failure
    // after 30010 ms reads as a timeout and one after 400 ms as a network error.
    response.error = elapsed >= static_cast<double>(transfer.timeoutMs)
                         ? "timed out after " + std::to_string(transfer.timeoutMs) + " ms"
                         : std::string("network error (no response, or refused by the browser)");
    return response;
  }
  // The body is already in memory at this point; the limit decides whether it is copied and
  // delivered. The status is kept either way.
  if (fetch.numBytes > HttpClient::kMaxResponseBytes) {
    response.error = "response larger than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
    return response;
  }
  if (fetch.data && fetch.numBytes > 0)
    response.text.assign(fetch.data, static_cast<std::size_t>(fetch.numBytes));
  // Status 0 returned earlier, so this covers real answers only: 204 is ok with empty text, 404 is
  // not ok but keeps its body.
  response.ok = fetch.status < 400;
  if (!response.ok) response.error = "HTTP " + std::to_string(fetch.status);
  return response;
}

void HttpClient::State::Finish(emscripten_fetch_t* fetch) {
  // A linear search, because the map is keyed by request id and the browser reports only the
  // fetch.
  auto found = std::find_if(transfers.begin(), transfers.end(),
                            [fetch](const auto& entry) { return entry.second.fetch == fetch; });
  if (found != transfers.end()) {
    ready.push_back({found->first, std::move(found->second.callback), MakeResponse(found->second, *fetch)});
    transfers.erase(found);
  } else if (startingId != 0) {
    ready.push_back({startingId, std::move(starting.callback), MakeResponse(starting, *fetch)});
    startingDone = true;
  }
  // Comes last because closing frees the fetch and its data, which MakeResponse copies from above.
  emscripten_fetch_close(fetch);
}

int HttpClient::State::Deliver() {
  // Results queued while callbacks run, such as a Post refused at once, go into `ready` and wait
  // for the next Poll.
  delivering = std::move(ready);
  ready.clear();
  int called = 0;
  // Indexing, not iterators: callbacks may post (which grows `ready`) or cancel (which blanks an entry).
  for (std::size_t i = 0; i < delivering.size(); ++i) {
    if (delivering[i].id == 0) continue;
    // From here on the request counts as delivered, even to its own callback: Cancel returns false
    // for it.
    delivering[i].id = 0;
    HttpCallback callback = std::move(delivering[i].callback);
    // A request posted without a callback is dropped here and not counted.
    if (!callback) continue;
    InvokeCallback(callback, delivering[i].response);
    ++called;
  }
  delivering.clear();
  return called;
}

HttpClient::HttpClient() : _state(std::make_unique<State>()) {}

HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::Post(std::string_view url, std::string body, std::string_view contentType,
                               std::vector<HttpHeader> headers, double timeoutSeconds,
                               HttpCallback callback) {
  const HttpRequestId id = _state->nextId++;
  std::string problem = _state->Start(id, url, body, contentType, headers, timeoutSeconds, callback);
  // Even an immediate error goes through the queue, so the callback does not run before Post has
  // returned the id.
  if (!problem.empty()) _state->ready.push_back({id, std::move(callback), ErrorResponse(std::move(problem))});
  return id;
}

HttpRequestId HttpClient::Post(std::string_view url, std::string body, HttpCallback callback) {
  return Post(url, std::move(body), "application/json", {}, kDefaultTimeoutSeconds, std::move(callback));
}

int HttpClient::Poll() {
  // Stops a callback from starting a second Deliver, which would replace the batch being walked.
  if (_state->polling) return 0;
  _state->polling = true;
  const int called = _state->Deliver();
  _state->polling = false;
  return called;
}

bool HttpClient::Cancel(HttpRequestId id) {
  if (id == 0) return false;
  if (auto found = _state->transfers.find(id); found != _state->transfers.end()) {
    // Must precede the erase, since the map entry holds the pointer. The request itself may still
    // reach the server; only its result is discarded.
    found->second.fetch->userData = nullptr;
    _state->transfers.erase(found);
    return true;
  }
  auto matches = [id](const Delivery& delivery) { return delivery.id == id; };
  if (auto found = std::find_if(_state->ready.begin(), _state->ready.end(), matches);
      found != _state->ready.end()) {
    _state->ready.erase(found);
    return true;
  }
  // Reached when one callback cancels a later request of the same batch. The entry is blanked in
  // place so that Deliver's index stays right.
  auto& batch = _state->delivering;
  if (auto found = std::find_if(batch.begin(), batch.end(), matches); found != batch.end()) {
    *found = Delivery{};
    return true;
  }
  return false;
}

// Cancelled fetches are not counted, even while the browser is still running them.
int HttpClient::PendingCount() const {
  const auto waiting = std::count_if(_state->delivering.begin(), _state->delivering.end(),
                                     [](const Delivery& delivery) { return delivery.id != 0; });
  return static_cast<int>(_state->transfers.size() + _state->ready.size()) + static_cast<int>(waiting);
}

}  // namespace engine
