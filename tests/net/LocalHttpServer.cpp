/*
 * Runs the HTTP side of the network tests as a child process, and holds a port that refuses
 * connections. The constructor writes the script to a temporary folder, starts it with its
 * standard output tied to a pipe, and blocks until the script prints its port there. That port is
 * the sign of success: it stays 0 when a step fails, and the URLs are built from it. The
 * destructor kills the child and collects it.
 */
#include "tests/net/LocalHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <vector>

// POSIX leaves this declaration to the program; passing it on gives the child the test's own
// environment.
extern char** environ;

namespace test {
namespace {

// Binding to port 0 lets the system pick a free port. The server object listens as soon as it is
// constructed, so a client may connect once the port is printed. The flush matters because Python
// buffers output to a pipe.
constexpr const char* kServerScript = R"PY(
import http.server, sys, time, urllib.parse

class Handler(http.server.BaseHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def reply(self, status, data):
        self.send_response(status)
        self.send_header('Content-Type', 'text/plain')
        self.send_header('Content-Length', str(len(data)))
        self.end_headers()
        try:
            self.wfile.write(data)
        except OSError:
            pass

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        query = urllib.parse.parse_qs(url.query)
        length = int(self.headers.get('Content-Length', '-1'))
        body = self.rfile.read(length) if length > 0 else b''
        if url.path == '/echo':
            problems = []
            expected_type = query.get('type', ['application/json'])[0]
            if self.headers.get('Content-Type') != expected_type:
                problems.append('content type %r, expected %r' % (self.headers.get('Content-Type'), expected_type))
            if self.headers.get('X-Cladeworks-Test') != 'yes':
                problems.append('no X-Cladeworks-Test header')
            if length < 0:
                problems.append('no Content-Length')
            self.reply(400, '; '.join(problems).encode()) if problems else self.reply(200, body)
        elif url.path == '/fail':
            self.reply(500, b'server broke')
        elif url.path == '/slow':
            time.sleep(float(query.get('seconds', ['5'])[0]))
            self.reply(200, b'late')
        else:
            self.reply(404, b'no such path')

server = http.server.ThreadingHTTPServer(('127.0.0.1', 0), Handler)
server.daemon_threads = True
print(server.server_address[1], flush=True)
server.serve_forever()
)PY";

// Reads the port line the script prints once it listens; 0 if it does not come within ten seconds.
int ReadPort(int fd) {
  std::string line;
  char c = 0;
  pollfd waiter{fd, POLLIN, 0};
  // The wait is per byte. End of file makes read return 0, so a child that dies early ends the
  // loop without a timeout.
  while (line.size() < 16 && poll(&waiter, 1, 10000) > 0 && read(fd, &c, 1) == 1) {
    if (c == '\n') return std::atoi(line.c_str());
    line += c;
  }
  return 0;
}

}  // namespace

LocalHttpServer::LocalHttpServer() {
  const std::string script = (_dir.Path() / "server.py").string();
  std::ofstream(script) << kServerScript;
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv{const_cast<char*>("python3"), const_cast<char*>(script.c_str()), nullptr};
  if (posix_spawnp(&_pid, "python3", &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its copy of the write end, or the pipe would stay open after the child's
  // death and ReadPort would wait out its timeout.
  close(pipeEnds[1]);
  if (_pid > 0) _port = ReadPort(pipeEnds[0]);
  close(pipeEnds[0]);
}

LocalHttpServer::~LocalHttpServer() {
  if (_pid <= 0) return;
  kill(_pid, SIGKILL);
  // Reaps the child so that no zombie remains. The folder member is destroyed after this body,
  // once the process is gone.
  waitpid(_pid, nullptr, 0);
}

std::string LocalHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(_port) + path;
}

RefusingPort::RefusingPort() {
  _socket = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof(address);
  // The address asks for port 0, so getsockname has to read back the port that bind chose.
  if (_socket < 0 || bind(_socket, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
      getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
    return;
  }
  _port = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() {
  if (_socket >= 0) close(_socket);
}

}  // namespace test
