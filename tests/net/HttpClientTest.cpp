#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "tests/net/LocalHttpServer.h"

namespace {

using engine::HttpClient;
using engine::HttpResponse;
using namespace std::chrono_literals;

struct Outcome {
  int calls = 0;
  HttpResponse response;
};

engine::HttpCallback Record(Outcome& outcome) {
  return [&outcome](const HttpResponse& response) {
    ++outcome.calls;
    outcome.response = response;
  };
}

// Polls like a frame loop would until `done` holds (or a generous limit passes); returns the number
// of Poll calls it took.
int PollUntil(HttpClient& client, const std::function<bool()>& done, std::chrono::seconds limit = 10s) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  int polls = 0;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    client.Poll();
    ++polls;
    std::this_thread::sleep_for(2ms);
  }
  return polls;
}

void PollFor(HttpClient& client, std::chrono::milliseconds duration) {
  const auto end = std::chrono::steady_clock::now() + duration;
  PollUntil(client, [&] { return std::chrono::steady_clock::now() >= end; });
}

class HttpClientTest : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Running()) << "python3 http.server did not start"; }

  test::LocalHttpServer server;
  HttpClient client;
};

TEST_F(HttpClientTest, PostDeliversEchoedBodyAfterServerChecksTypeAndBody) {
  struct Case {
    std::string contentType;
    std::string body;
  };
  // The large body crosses curl's 1 KiB "Expect: 100-continue" threshold and holds a NUL byte.
  std::string large(5000, 'x');
  large[100] = '\0';
  large += "é€";
  const Case cases[] = {{"application/json", R"({"session":{"nb_win":1}})"},
                        {"text/plain; charset=utf-8", large}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.contentType);
    Outcome outcome;
    // The query carries the expected type to the server in its URL-encoded form.
    const std::string type =
        c.contentType == "application/json" ? "application/json" : "text/plain%3B%20charset%3Dutf-8";
    const auto id = client.Post(server.Url("/echo?type=" + type), c.body, c.contentType,
                                {{"X-Cladeworks-Test", "yes"}}, 10.0, Record(outcome));
    EXPECT_NE(id, 0u);
    EXPECT_EQ(client.PendingCount(), 1);
    PollUntil(client, [&] { return outcome.calls > 0; });
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_TRUE(outcome.response.ok) << outcome.response.error << " " << outcome.response.text;
    EXPECT_EQ(outcome.response.statusCode, 200);
    EXPECT_EQ(outcome.response.text, c.body);
    EXPECT_EQ(client.PendingCount(), 0);
  }
}

TEST_F(HttpClientTest, ServerErrorIsNotOkAndKeepsStatusAndBody) {
  Outcome outcome;
  client.Post(server.Url("/fail"), "{}", Record(outcome));
  PollUntil(client, [&] { return outcome.calls > 0; });
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.response.ok);
  EXPECT_EQ(outcome.response.statusCode, 500);
  EXPECT_EQ(outcome.response.text, "server broke");
  EXPECT_NE(outcome.response.error.find("500"), std::string::npos);
}

TEST_F(HttpClientTest, RequestsThatGetNoResponseDeliverAnErrorOnce) {
  test::RefusingPort refusing;
  ASSERT_NE(refusing.Port(), 0);
  struct Case {
    const char* name;
    std::string url;
    std::vector<engine::HttpHeader> headers;
  };
  const Case cases[] = {
      {"nothing listening", "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/", {}},
      {"local file scheme", "file:///etc/passwd", {}},
      {"unsupported scheme", "ftp://127.0.0.1/", {}},
      {"malformed URL", "http://[::1", {}},
      {"header with a line break", server.Url("/echo"), {{"X-Test", "a\r\nX-Forged: 1"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Outcome outcome;
    client.Post(c.url, "{}", "application/json", c.headers, 10.0, Record(outcome));
    PollUntil(
        client, [&] { return outcome.calls > 0; }, 5s);
    PollFor(client, 20ms);  // a second delivery would show up here
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.response.ok);
    EXPECT_EQ(outcome.response.statusCode, 0);
    EXPECT_FALSE(outcome.response.error.empty());
    EXPECT_TRUE(outcome.response.text.empty());
  }
}

TEST_F(HttpClientTest, SlowServerNeverStallsPollAndTimeoutDeliversError) {
  Outcome outcome;
  client.Post(server.Url("/slow?seconds=5"), "{}", "application/json", {}, 0.4, Record(outcome));
  const int polls = PollUntil(client, [&] { return outcome.calls > 0; });
  // A Poll that waited on the server would have finished the whole transfer in one or two calls.
  EXPECT_GT(polls, 20);
  ASSERT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.response.ok);
  EXPECT_NE(outcome.response.error.find("Timeout"), std::string::npos) << outcome.response.error;
}

TEST_F(HttpClientTest, CancelledAndAbandonedRequestsNeverCallBack) {
  test::RefusingPort refusing;
  const std::string refusedUrl = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/";
  int unexpected = 0;
  auto mustNotRun = [&unexpected](const HttpResponse&) { ++unexpected; };

  const auto inFlight = client.Post(server.Url("/slow?seconds=0.3"), "{}", mustNotRun);
  PollFor(client, 50ms);
  EXPECT_TRUE(client.Cancel(inFlight));
  EXPECT_FALSE(client.Cancel(inFlight));
  // A request that failed to set up has its error queued for the next Poll; cancelling drops it.
  const auto queued = client.Post(server.Url("/echo"), "{}", "text\nX-Forged: 1", {}, 10.0, mustNotRun);
  EXPECT_TRUE(client.Cancel(queued));

  // A callback cancelling a request that finishes in the same or a later Poll.
  engine::HttpRequestId second = 0;
  Outcome first;
  const auto firstId = client.Post(refusedUrl, "{}", [&](const HttpResponse& response) {
    Record(first)(response);
    client.Cancel(second);
  });
  second = client.Post(refusedUrl, "{}", mustNotRun);
  PollUntil(client, [&] { return first.calls > 0; });
  PollFor(client, 500ms);  // long enough for the cancelled slow request to have answered
  EXPECT_EQ(first.calls, 1);
  EXPECT_FALSE(client.Cancel(firstId)) << "already delivered";
  EXPECT_EQ(unexpected, 0);
  EXPECT_EQ(client.PendingCount(), 0);

  {
    HttpClient abandoned;
    abandoned.Post(server.Url("/slow?seconds=5"), "{}", mustNotRun);
    abandoned.Poll();
    abandoned.Post(server.Url("/echo"), "{}", "text\nX-Forged: 1", {}, 10.0, mustNotRun);
    EXPECT_EQ(abandoned.PendingCount(), 2);
  }
  EXPECT_EQ(unexpected, 0);
}

}  // namespace
