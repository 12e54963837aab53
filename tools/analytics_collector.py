#!/usr/bin/env python3
"""Local stand-in for the publisher's analytics endpoint.

Listens on 127.0.0.1, accepts the analytics session documents the game posts, checks each one against
the session format (every key present, in order, with its JSON type; nothing else) and appends every
accepted document to a file as one JSON line. A rejected document gets 400 with the reason and is not
written.

    python3 tools/analytics_collector.py --port 8787 --out sessions.jsonl
    python3 tools/analytics_collector.py --port 0 --out sessions.jsonl   # picks a free port, prints it

The game's content points its API base URL (URL_PROD in content/QXConfigData.json) at
http://127.0.0.1:8787/v, so the sessions arrive at /v6/analytics/session.
"""

import argparse
import json
import sys
from http.server import BaseHTTPRequestHandler, HTTPServer

DEFAULT_PATH = "/v6/analytics/session"
# A session is a few kilobytes; anything far larger is not one.
MAX_BODY_BYTES = 1 << 20

# Type names: "string" (a string, or null when unset), "int", "float" (any number), "bool",
# ("record", FIELDS) (an object of those fields, or null), ("records", FIELDS) (an array of such
# objects), "counters" (an object of string to int), "array" (any array).
GAME = [("level", "int"), ("score", "float"), ("status", "string"), ("playtime", "int")]

AD = [
    ("revenue", "float"),
    ("country_code", "string"),
    ("currency", "string"),
    ("network_name", "string"),
    ("ad_unit_id", "string"),
    ("network_placement", "string"),
    ("placement", "string"),
    ("creative_id", "string"),
]

ATTRIBUTION = [
    ("is_init", "bool"),
    ("advertising_id", "string"),
    ("ad_network", "string"),
    ("campaign_id", "string"),
    ("campaign_name", "string"),
    ("site_id", "string"),
    ("referrer", "string"),
    ("deferred_deeplink_url", "string"),
    ("clicked_tenjin_link", "bool"),
    ("is_first_session", "bool"),
]

SESSION = [
    ("key", "string"),
    ("is_first", "bool"),
    ("is_consent_flow_shown", "bool"),
    ("consent_flow_status", "int"),
    ("nb_start", "int"),
    ("nb_win", "int"),
    ("nb_lose", "int"),
    ("playtime", "int"),
    ("time_load", "int"),
    ("time_no_ads", "int"),
    ("time_ads", "int"),
    ("fps", "int"),
    ("fps_no_ads", "int"),
    ("fps_ads", "int"),
    ("app_tracking_status", "string"),
    ("push_notif_status", "string"),
    ("tenjin", ("record", ATTRIBUTION)),
    ("bundleID", "string"),
    ("mmp", "string"),
    ("mediation", "string"),
    ("installerName", "string"),
    ("subplatform", "string"),
    ("events", "counters"),
    ("games", ("records", GAME)),
    ("inApps", "array"),
    ("ads_interstitial", ("records", AD)),
    ("ads_rewarded", ("records", AD)),
    ("ads_banner", ("records", AD)),
    ("ads_inapp", ("records", AD)),
]

APP = [
    ("device_key", "string"),
    ("device_platform", "int"),
    ("device_advertising_id", "string"),
    ("device_model", "string"),
    ("device_os_version", "string"),
    ("device_memory_size", "int"),
    ("device_processor_count", "int"),
    ("device_processor_frequency", "int"),
    ("device_processor_type", "string"),
    ("game_key", "string"),
    ("game_version", "string"),
    ("game_ab_testing", "string"),
    ("sdk_version", "string"),
    ("session", ("record", SESSION)),
]


def is_int(value):
    return isinstance(value, int) and not isinstance(value, bool)


def is_number(value):
    return isinstance(value, (int, float)) and not isinstance(value, bool)


def check_value(value, kind, where):
    """Returns None when `value` fits `kind`, else the reason."""
    if kind == "string":
        ok = value is None or isinstance(value, str)
        return None if ok else f"{where}: expected a string or null"
    if kind == "int":
        return None if is_int(value) else f"{where}: expected an integer"
    if kind == "float":
        return None if is_number(value) else f"{where}: expected a number"
    if kind == "bool":
        return None if isinstance(value, bool) else f"{where}: expected true or false"
    if kind == "array":
        return None if isinstance(value, list) else f"{where}: expected an array"
    if kind == "counters":
        if not isinstance(value, dict):
            return f"{where}: expected an object of counters"
        for name, count in value.items():
            if not is_int(count):
                return f"{where}.{name}: expected an integer"
        return None
    shape, fields = kind
    if shape == "record":
        return None if value is None else check_record(value, fields, where)
    if not isinstance(value, list):
        return f"{where}: expected an array"
    for index, item in enumerate(value):
        reason = check_record(item, fields, f"{where}[{index}]")
        if reason:
            return reason
    return None


def check_record(value, fields, where):
    if not isinstance(value, dict):
        return f"{where}: expected an object"
    keys = list(value.keys())
    expected = [name for name, _ in fields]
    for index, name in enumerate(expected):
        if name not in value:
            return f"{where}: missing key '{name}'"
        if index >= len(keys) or keys[index] != name:
            found = keys[index] if index < len(keys) else "the end"
            return f"{where}: key '{name}' out of order (found '{found}' in its place)"
    if len(keys) > len(expected):
        return f"{where}: unexpected key '{keys[len(expected)]}'"
    for name, kind in fields:
        reason = check_value(value[name], kind, f"{where}.{name}")
        if reason:
            return reason
    return None


def reject_constant(name):
    raise ValueError(f"{name} is not JSON")


def check_document(body):
    """Returns (document, None) when `body` is a valid session document, else (None, reason)."""
    try:
        text = body.decode("utf-8")
        document = json.loads(text, parse_constant=reject_constant)
    except (UnicodeDecodeError, ValueError) as error:
        return None, f"not JSON: {error}"
    reason = check_record(document, APP, "document")
    if not reason and document["session"] is None:
        reason = "document.session: expected the session, not null"
    return (None, reason) if reason else (document, None)


class CollectorHandler(BaseHTTPRequestHandler):
    server_version = "AnalyticsCollector/1"

    def do_POST(self):
        if self.path.split("?", 1)[0] != self.server.session_path:
            self.answer(404, f"no endpoint at {self.path}; sessions go to {self.server.session_path}")
            return
        content_type = self.headers.get("Content-Type", "")
        if content_type.split(";", 1)[0].strip().lower() != "application/json":
            self.answer(400, f"expected Content-Type application/json, got '{content_type}'")
            return
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            self.answer(411, "a Content-Length is required")
            return
        if int(length) > MAX_BODY_BYTES:
            self.answer(413, f"a session is at most {MAX_BODY_BYTES} bytes")
            return
        document, reason = check_document(self.rfile.read(int(length)))
        if reason:
            self.answer(400, reason)
            return
        with open(self.server.out_file, "a", encoding="utf-8") as out:
            out.write(json.dumps(document, ensure_ascii=False, separators=(",", ":")) + "\n")
        session = document["session"]
        self.note(f"session {session['key']}: {len(session['games'])} games, {session['fps']} fps")
        self.answer(200, "ok")

    def do_GET(self):
        self.answer(405, "POST the session document")

    # A page served from another origin (the web build on a static host) asks before its JSON POST.
    def do_OPTIONS(self):
        self.send_response(204)
        self.send_header("Access-Control-Allow-Origin", "*")
        self.send_header("Access-Control-Allow-Methods", "POST")
        self.send_header("Access-Control-Allow-Headers", "Content-Type")
        self.send_header("Access-Control-Max-Age", "600")
        self.end_headers()

    def answer(self, status, message):
        if status != 200:
            self.note(f"refused ({status}): {message}")
        body = (message + "\n").encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Access-Control-Allow-Origin", "*")
        self.end_headers()
        self.wfile.write(body)

    def note(self, text):
        sys.stderr.write(f"[collector] {text}\n")

    def log_message(self, format, *args):  # noqa: A002 - the base class names it so
        sys.stderr.write(f"[collector] {self.address_string()} {format % args}\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--port", type=int, default=8787, help="port on 127.0.0.1; 0 picks a free one")
    parser.add_argument("--out", required=True, help="file the accepted documents are appended to")
    parser.add_argument("--path", default=DEFAULT_PATH, help=f"endpoint path (default {DEFAULT_PATH})")
    options = parser.parse_args()

    server = HTTPServer(("127.0.0.1", options.port), CollectorHandler)
    server.session_path = options.path
    server.out_file = options.out
    port = server.server_address[1]
    print(f"listening on http://127.0.0.1:{port}{options.path}", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
