#!/usr/bin/env python3
"""Serves the web build (build/web/) on 127.0.0.1, together with the local analytics collector.

The game's content sends its analytics sessions to http://127.0.0.1:8787/v6/analytics/session, so on
port 8787 the page and the collector share one origin and the upload needs no cross-origin rules.
Accepted session documents are appended to --sessions as JSON lines (see tools/analytics_collector.py).

    python3 tools/web/serve.py --root build/web --port 8787 --sessions build/web-sessions.jsonl
"""

import argparse
import gzip
import mimetypes
import os
import sys
import threading
from http.server import ThreadingHTTPServer

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from analytics_collector import DEFAULT_PATH, CollectorHandler  # noqa: E402

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".data": "application/octet-stream",
         ".html": "text/html; charset=utf-8", ".png": "image/png"}
# Compressed once per file version: what a static host with gzip on would send.
COMPRESSIBLE = {".wasm", ".js", ".data", ".html"}


class PageHandler(CollectorHandler):
    server_version = "CladeworksWeb/1"
    _gzipped = {}
    _lock = threading.Lock()

    def do_GET(self):
        self.send_file(head_only=False)

    def do_HEAD(self):
        self.send_file(head_only=True)

    def send_file(self, head_only):
        path = self.path.split("?", 1)[0].split("#", 1)[0]
        if path == "/":
            path = "/index.html"
        name = os.path.normpath(path.lstrip("/"))
        if name.startswith("..") or os.path.isabs(name):
            self.answer(404, "not found")
            return
        file = os.path.join(self.server.root, name)
        if not os.path.isfile(file):
            self.answer(404, f"no file {path}")
            return
        extension = os.path.splitext(file)[1]
        body = self.read(file, extension)
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(extension) or mimetypes.guess_type(file)[0] or "application/octet-stream")
        self.send_header("Content-Length", str(len(body[0])))
        if body[1]:
            self.send_header("Content-Encoding", "gzip")
        self.send_header("Cache-Control", "no-cache")
        self.end_headers()
        if not head_only:
            self.wfile.write(body[0])

    def read(self, file, extension):
        with open(file, "rb") as source:
            data = source.read()
        if extension not in COMPRESSIBLE or "gzip" not in self.headers.get("Accept-Encoding", ""):
            return data, False
        key = (file, os.stat(file).st_mtime_ns)
        with self._lock:
            if key not in self._gzipped:
                self._gzipped[key] = gzip.compress(data, 6)
            return self._gzipped[key], True

    def log_message(self, format, *args):  # noqa: A002 - the base class names it so
        if self.server.verbose:
            super().log_message(format, *args)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default="build/web", help="the folder to serve (default build/web)")
    parser.add_argument("--port", type=int, default=8787, help="port on 127.0.0.1 (default 8787; 0 picks one)")
    parser.add_argument("--sessions", default="build/web-sessions.jsonl", help="where accepted sessions go")
    parser.add_argument("--verbose", action="store_true", help="log every request")
    options = parser.parse_args()
    if not os.path.isfile(os.path.join(options.root, "index.html")):
        sys.exit(f"serve: no index.html in {options.root} (bash tools/build-web.sh builds it)")

    server = ThreadingHTTPServer(("127.0.0.1", options.port), PageHandler)
    server.daemon_threads = True
    server.root = options.root
    server.session_path = DEFAULT_PATH
    server.out_file = options.sessions
    server.verbose = options.verbose
    print(f"serving {options.root} on http://127.0.0.1:{server.server_address[1]}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
