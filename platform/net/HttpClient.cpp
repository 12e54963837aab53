/*
 * Sends POST requests through libcurl's multi interface and reports each result on the thread that
 * calls Poll. Post assigns an id, State::Start builds a Transfer, and that Transfer stays in
 * `transfers` until curl reports it done. Finish then turns it into a Delivery in `ready`, and
 * Deliver moves that queue into `delivering` and runs the callbacks. A request that fails in Start
 * goes straight to `ready`. A pending id sits in one of these three containers, which Cancel and
 * PendingCount rely on. Nothing is locked, so one thread must make all calls.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <unordered_map>

#include "platform/core/Log.h"

namespace engine {
namespace {

// libcurl's process-wide setup, done once the first time a client is made and undone at exit.
class CurlGlobal {
 public:
  // The local static runs the setup once and remembers a failure, so it is not retried. Because
  // the client's constructor calls this, a client with static storage is destroyed before
  // CurlGlobal is.
  static bool Ready() {
    static CurlGlobal global;
    return global._ok;
  }
  ~CurlGlobal() {
    if (_ok) curl_global_cleanup();
  }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;

 private:
  CurlGlobal() : _ok(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {
    if (!_ok) {
      LogError("[Http] curl_global_init failed; HTTP requests will fail");
      return;
    }
    // Without an asynchronous resolver a DNS lookup would stall the frame inside curl_multi_perform.
    if ((curl_version_info(CURLVERSION_NOW)->features & CURL_VERSION_ASYNCHDNS) == 0) {
      LogWarning("[Http] libcurl has no asynchronous DNS resolver; name lookups may stall a frame");
    }
  }
  bool _ok;
};

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct MultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct SlistDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Everything one transfer needs until curl is done with it: CURLOPT_POSTFIELDS and CURLOPT_HTTPHEADER
// only point at the body and the header list, so they live here, at a stable address.
struct Transfer {
  HttpRequestId id = 0;
  HttpCallback callback;
  std::unique_ptr<CURL, EasyDeleter> easy;
  std::unique_ptr<curl_slist, SlistDeleter> headers;
  std::string body;
  std::string response;
  bool tooLarge = false;
  std::array<char, CURL_ERROR_SIZE> errorBuffer{};
};

struct Delivery {
  HttpRequestId id = 0;
  HttpCallback callback;
  HttpResponse response;
};

// Curl calls this once per received chunk, from inside curl_multi_perform, with bytes that are not
// zero-terminated.
std::size_t AppendResponse(char* data, std::size_t size, std::size_t count, void* user) {
  Transfer& transfer = *static_cast<Transfer*>(user);
  const std::size_t bytes = size * count;
  // Tested before appending, so a body of exactly 8,388,608 bytes still passes and one byte more
  // ends the transfer.
  if (transfer.response.size() + bytes > HttpClient::kMaxResponseBytes) {
    // Curl itself will only report a failed write; this flag lets TransferError name the real
    // cause.
    transfer.tooLarge = true;
    return 0;  // anything but `bytes` makes curl abort the transfer
  }
  // append can throw when memory runs out, and an exception must not travel through curl's C code.
  try {
    transfer.response.append(data, bytes);
  } catch (...) {
    return 0;
  }
  return bytes;
}

// 2.5 gives 2500 and 0.0002 rounds to 0 and is raised to 1. Zero, negative, NaN and infinite
// values give the default, 30000. 100000 seconds is cut to one day, 86400000.
long TimeoutMilliseconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0.0) seconds = HttpClient::kDefaultTimeoutSeconds;
  // A zero timeout would mean "wait forever" to curl.
  return std::clamp(std::lround(seconds * 1000.0), 1L, 24L * 3600L * 1000L);
}

// Curl sends header lines as given, so a line break inside one would end it early and start
// another header.
bool IsHeaderTextSafe(std::string_view text) {
  return text.find_first_of("\r\n") == std::string_view::npos;
}

// Returns an empty string on success, else what went wrong.
std::string BuildHeaderList(Transfer& transfer, std::string_view contentType,
                            const std::vector<HttpHeader>& headers) {
  if (!IsHeaderTextSafe(contentType)) return "content type contains a line break";
  std::vector<std::string> lines{"Content-Type: " + std::string(contentType),
                                 // Stops curl from asking for "100 Continue" on large bodies and
                                 // waiting for an answer many servers never send.
                                 "Expect:"};
  for (const HttpHeader& header : headers) {
    // A colon in the name would move the split between name and value: name "a:b" with value "c"
    // would be read as header "a" with value "b: c".
    if (header.name.empty() || header.name.find(':') != std::string::npos || !IsHeaderTextSafe(header.name) ||
        !IsHeaderTextSafe(header.value)) {
      return "invalid header \"" + header.name + "\"";
    }
    lines.push_back(header.name + ": " + header.value);
  }
  // curl_slist_append copies the text, so `lines` may go away when this function returns.
  for (const std::string& line : lines) {
    // Appending returns the list's head (a new one only for the first line), or null leaving it intact.
    curl_slist* head = curl_slist_append(transfer.headers.get(), line.c_str());
    if (head == nullptr) return "curl_slist_append failed";
    // Later appends return the head already owned here; resetting to that same pointer would free
    // the list while it is in use.
    if (!transfer.headers) transfer.headers.reset(head);
  }
  return {};
}

// Call only after the body and header list are in place, because curl receives their addresses
// here. The Transfer must not move afterwards, since the write callback, the error buffer and the
// private pointer refer to it too.
CURLcode ConfigureEasy(Transfer& transfer, const std::string& url, long timeoutMs) {
  CURL* easy = transfer.easy.get();
  // The options are set in order while this array is initialised. The explicit body size lets a
  // body contain zero bytes, and CURLOPT_PRIVATE lets Finish get from an easy handle back to its
  // Transfer. Redirects are not followed, as CURLOPT_FOLLOWLOCATION keeps its default of off.
  const CURLcode codes[] = {
      curl_easy_setopt(easy, CURLOPT_URL, url.c_str()),
      curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https"),
      curl_easy_setopt(easy, CURLOPT_POST, 1L),
      curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer.body.data()),
      curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer.body.size())),
      curl_easy_setopt(easy, CURLOPT_HTTPHEADER, transfer.headers.get()),
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L),
      curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L),
      curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L),
      curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs),
      curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &AppendResponse),
      curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer),
      curl_easy_setopt(easy, CURLOPT_PRIVATE, &transfer),
      curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorBuffer.data()),
  };
  for (CURLcode code : codes) {
    if (code != CURLE_OK) return code;
  }
  return CURLE_OK;
}

std::string TransferError(const Transfer& transfer, CURLcode result) {
  if (transfer.tooLarge) {
    return "response larger than " + std::to_string(HttpClient::kMaxResponseBytes) + " bytes";
  }
  std::string text = curl_easy_strerror(result);
  // The buffer starts zeroed, so an empty first character means curl had no detail to add.
  if (transfer.errorBuffer[0] != '\0') text += std::string(": ") + transfer.errorBuffer.data();
  return text;
}

// The status is read even when the transfer failed: one that breaks off in mid-body can report 200
// with ok false, an error and no text.
HttpResponse MakeResponse(Transfer& transfer, CURLcode result) {
  HttpResponse response;
  curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &response.statusCode);
  if (result != CURLE_OK) {
    response.error = TransferError(transfer, result);
    return response;
  }
  response.text = std::move(transfer.response);
  // 204 and 302 are ok; 404 is not, and gets the error "HTTP 404" beside its body.
  response.ok = response.statusCode > 0 && response.statusCode < 400;
  if (!response.ok) response.error = "HTTP " + std::to_string(response.statusCode);
  return response;
}

HttpResponse ErrorResponse(std::string error) {
  HttpResponse response;
  response.error = std::move(error);
  return response;
}

// Catching everything keeps one throwing callback from ending the batch, and from leaving
// `polling` set, which would make later Polls return 0. The callback must not be empty.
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
  std::unique_ptr<CURLM, MultiDeleter> multi;
  std::unordered_map<HttpRequestId, std::unique_ptr<Transfer>> transfers;
  // Finished results waiting for the next Poll, and the batch a Poll is delivering right now (kept
  // here so a callback can cancel a request later in the same batch).
  std::vector<Delivery> ready;
  std::vector<Delivery> delivering;
  // Ids start at 1 because 0 marks a Delivery that was already handled or cancelled.
  HttpRequestId nextId = 1;
  bool polling = false;

  // Handles leave the multi handle first, then the members go in reverse order: the transfers with
  // their easy handles, and `multi` last because it is declared first.
  ~State() {
    for (auto& entry : transfers) curl_multi_remove_handle(multi.get(), entry.second->easy.get());
  }

  // Returns an empty string once curl has the request, and only then has `callback` been moved
  // from. On failure it returns the error text and the caller still holds the callback.
  std::string Start(HttpRequestId id, std::string_view url, std::string body, std::string_view contentType,
                    const std::vector<HttpHeader>& headers, double timeoutSeconds, HttpCallback& callback);
  void Perform();
  void Finish(CURL* easy, CURLcode result);
  int Deliver();
  // Only detaches the handle. The caller erases the map entry afterwards, since erasing it frees
  // the easy handle.
  void Drop(Transfer& transfer) { curl_multi_remove_handle(multi.get(), transfer.easy.get()); }
};

std::string HttpClient::State::Start(HttpRequestId id, std::string_view url, std::string body,
                                     std::string_view contentType, const std::vector<HttpHeader>& headers,
                                     double timeoutSeconds, HttpCallback& callback) {
  // Null when either the global setup or curl_multi_init failed in the constructor.
  if (!multi) return "HTTP client unavailable: curl could not be initialised";
  auto transfer = std::make_unique<Transfer>();
  transfer->id = id;
  // Moved in before ConfigureEasy takes its address; the characters of a short string may be
  // stored inside the string object itself.
  transfer->body = std::move(body);
  transfer->easy.reset(curl_easy_init());
  if (!transfer->easy) {
    LogError("[Http] curl_easy_init failed");
    return "curl_easy_init failed";
  }
  if (std::string problem = BuildHeaderList(*transfer, contentType, headers); !problem.empty())
    return problem;
  // The temporary string adds the terminating zero a string_view may lack. It only has to outlive
  // this call because curl copies the URL.
  if (CURLcode code = ConfigureEasy(*transfer, std::string(url), TimeoutMilliseconds(timeoutSeconds));
      code != CURLE_OK) {
    return std::string("could not configure the request: ") + curl_easy_strerror(code);
  }
  // This only registers the transfer; the network work happens in Perform.
  if (CURLMcode code = curl_multi_add_handle(multi.get(), transfer->easy.get()); code != CURLM_OK) {
    LogError(std::string("[Http] curl_multi_add_handle failed: ") + curl_multi_strerror(code));
    return std::string("curl_multi_add_handle failed: ") + curl_multi_strerror(code);
  }
  transfer->callback = std::move(callback);
  // The map owns the Transfer by pointer, so a rehash does not change the addresses curl holds.
  transfers.emplace(id, std::move(transfer));
  return {};
}

void HttpClient::State::Perform() {
  if (!multi || transfers.empty()) return;
  int running = 0;
  if (CURLMcode code = curl_multi_perform(multi.get(), &running); code != CURLM_OK) {
    LogError(std::string("[Http] curl_multi_perform failed: ") + curl_multi_strerror(code));
  }
  int queued = 0;
  // Finish gets the handle and result by value, because `message` is no longer valid once Finish
  // removes the handle.
  while (CURLMsg* message = curl_multi_info_read(multi.get(), &queued)) {
    if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
  }
}

// The order matters: the handle is detached, MakeResponse reads the status from it while it still
// exists, and the erase at the end destroys both the handle and the Transfer.
void HttpClient::State::Finish(CURL* easy, CURLcode result) {
  Transfer* transfer = nullptr;
  curl_easy_getinfo(easy, CURLINFO_PRIVATE, &transfer);
  if (transfer == nullptr) return;
  auto found = transfers.find(transfer->id);
  if (found == transfers.end()) return;
  Drop(*transfer);
  ready.push_back({transfer->id, std::move(transfer->callback), MakeResponse(*transfer, result)});
  transfers.erase(found);
}

int HttpClient::State::Deliver() {
  // Taking the whole queue fixes the batch. A callback that posts a request which fails at once
  // adds to `ready`, so it waits for the next Poll instead of prolonging this loop.
  delivering = std::move(ready);
  ready.clear();
  int called = 0;
  // Indexing, not iterators: callbacks may post (which grows `ready`) or cancel (which blanks an entry).
  for (std::size_t i = 0; i < delivering.size(); ++i) {
    if (delivering[i].id == 0) continue;
    // Blanked before the call, so inside its own callback a request no longer counts as pending
    // and Cancel returns false for it.
    delivering[i].id = 0;
    // The local copy frees whatever the callback captured right after its turn, not at the end of
    // the batch.
    HttpCallback callback = std::move(delivering[i].callback);
    if (!callback) continue;
    InvokeCallback(callback, delivering[i].response);
    ++called;
  }
  delivering.clear();
  return called;
}

HttpClient::HttpClient() : _state(std::make_unique<State>()) {
  // On failure `multi` stays null and the client remains usable: each Post then delivers an error
  // through its callback.
  if (!CurlGlobal::Ready()) return;
  _state->multi.reset(curl_multi_init());
  if (!_state->multi) LogError("[Http] curl_multi_init failed; HTTP requests will fail");
}

// Defined here because unique_ptr can only destroy State where the type is complete.
HttpClient::~HttpClient() = default;

HttpRequestId HttpClient::Post(std::string_view url, std::string body, std::string_view contentType,
                               std::vector<HttpHeader> headers, double timeoutSeconds,
                               HttpCallback callback) {
  const HttpRequestId id = _state->nextId++;
  std::string problem =
      _state->Start(id, url, std::move(body), contentType, headers, timeoutSeconds, callback);
  // Start leaves the callback untouched when it fails, so it can still be queued here with the
  // error.
  if (!problem.empty()) _state->ready.push_back({id, std::move(callback), ErrorResponse(std::move(problem))});
  return id;
}

HttpRequestId HttpClient::Post(std::string_view url, std::string body, HttpCallback callback) {
  return Post(url, std::move(body), "application/json", {}, kDefaultTimeoutSeconds, std::move(callback));
}

int HttpClient::Poll() {
  // A callback that calls Poll gets 0. A nested Deliver would replace `delivering` while the outer
  // loop is walking it.
  if (_state->polling) return 0;
  _state->polling = true;
  // Runs before Deliver so that a transfer finishing in this step is reported by the same Poll.
  _state->Perform();
  const int called = _state->Deliver();
  _state->polling = false;
  return called;
}

bool HttpClient::Cancel(HttpRequestId id) {
  // Blanked entries in `delivering` carry id 0 and would otherwise match.
  if (id == 0) return false;
  if (auto found = _state->transfers.find(id); found != _state->transfers.end()) {
    _state->Drop(*found->second);
    _state->transfers.erase(found);
    return true;
  }
  auto matches = [id](const Delivery& delivery) { return delivery.id == id; };
  if (auto found = std::find_if(_state->ready.begin(), _state->ready.end(), matches);
      found != _state->ready.end()) {
    _state->ready.erase(found);
    return true;
  }
  // The entry is overwritten, not erased, because erasing would shift the rest under Deliver's
  // index and skip one.
  auto& batch = _state->delivering;
  if (auto found = std::find_if(batch.begin(), batch.end(), matches); found != batch.end()) {
    *found = Delivery{};
    return true;
  }
  return false;
}

// While the first callback of a batch of three runs, its id is already 0, so the batch adds 2.
int HttpClient::PendingCount() const {
  const auto waiting = std::count_if(_state->delivering.begin(), _state->delivering.end(),
                                     [](const Delivery& delivery) { return delivery.id != 0; });
  return static_cast<int>(_state->transfers.size() + _state->ready.size()) + static_cast<int>(waiting);
}

}  // namespace engine
