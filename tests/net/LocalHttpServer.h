#pragma once

#include <sys/types.h>
#include <string>

#include "tests/support/TempFolder.h"

namespace test {

// A Python http.server on 127.0.0.1 and a free port, for the life of the object. Paths:
//   /echo?type=T      200 with the request body, if the request's Content-Type is T and carries
//                     "X-Cladeworks-Test: yes"; otherwise 400 naming what was wrong
//   /fail             500 with the body "server broke"
//   /slow?seconds=S   waits S seconds, then 200 "late"
class LocalHttpServer {
 public:
  LocalHttpServer();
  ~LocalHttpServer();
  LocalHttpServer(const LocalHttpServer&) = delete;
  LocalHttpServer& operator=(const LocalHttpServer&) = delete;

  bool Running() const { return _port != 0; }
  // "http://127.0.0.1:<port>" + path.
  std::string Url(const std::string& path) const;

 private:
  testsupport::TempFolder _dir;
  pid_t _pid = -1;
  int _port = 0;
};

// A loopback port that is bound but not listening, so connecting to it is refused and nobody else can
// take it while the object lives.
class RefusingPort {
 public:
  RefusingPort();
  ~RefusingPort();
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;

  int Port() const { return _port; }

 private:
  int _socket = -1;
  int _port = 0;
};

}  // namespace test
