#!/usr/bin/env python3
"""Plays the web build in headless Chromium on a phone's screen and checks what a player would see.

Serves build/web/ with the local analytics collector on 127.0.0.1:8787 (the address the game's content
sends its sessions to), opens the page at 412x915 CSS pixels, pixel ratio 2.625, touch on, and checks:
  first frame   the game draws, full screen in portrait at the device's pixel ratio, frames advance
  touch drag    a one-thumb drag up the screen walks the character (the view moves far more than idle),
                without scrolling or zooming the page
  resize        the canvas follows the screen's new size
  saved store   the launch counter, kept in IndexedDB, rises across a reload
  analytics     hiding the page (another tab in front) sends the session, which the collector accepts
  HTTP errors   (--http-check) the browser's HttpClient reports HTTP errors, refused connections,
                timeouts and bad requests as the desktop's does, from a later Poll(), and a cancelled
                request stays silent
and prints the figures (time to first frame, frames per second, storage sync times). Ends with the line
"N passed, N failed"; the exit status is 0 only when everything passed.

    python3 tools/web/browser_test.py [--root build/web] [--screenshot docs/screenshots/web-phone.png]
"""

import argparse
import base64
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import pngread  # noqa: E402

PORT = 8787
VIEWPORT = {"width": 412, "height": 915, "deviceScaleFactor": 2.625, "mobile": True}
LAUNCH_KEY = "QX_PLAYER_LAUNCH_COUNT1"
# Small screenshots are enough to compare views, and quick to decode.
COMPARE_SCALE = 0.15


class Page:
    def __init__(self, browser, session):
        self.browser = browser
        self.session = session

    def call(self, method, params=None, timeout=30):
        return self.browser.call(method, params, self.session, timeout)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise cdp.CdpError(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result.get("result", {}).get("value")

    def wait_for(self, expression, timeout, what):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        raise AssertionError(f"{what}: not within {timeout} s")

    def screenshot(self, scale=None):
        params = {"format": "png"}
        if scale:
            params["clip"] = {"x": 0, "y": 0, "width": VIEWPORT["width"], "height": VIEWPORT["height"], "scale": scale}
        return base64.b64decode(self.call("Page.captureScreenshot", params)["data"])

    def touch(self, kind, x=0, y=0):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def stored_int(self, key):
        return self.evaluate(f"Module.ccall('cladeworks_stored_int', 'number', ['string', 'number'], ['{key}', -1])")

    def console_lines(self):
        lines = []
        for event in self.browser.events:
            if event.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(arg.get("value", "")) for arg in event["params"]["args"]))
            elif event.get("method") == "Runtime.exceptionThrown":
                lines.append("exception: " + event["params"]["exceptionDetails"].get("text", ""))
        return lines


def port_is_free(port):
    with socket.socket() as probe:
        return probe.connect_ex(("127.0.0.1", port)) != 0


def start_server(root, sessions):
    if not port_is_free(PORT):
        sys.exit(f"browser test: 127.0.0.1:{PORT} is taken; the game's analytics address needs it")
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"), "--root", root,
                               "--port", str(PORT), "--sessions", sessions], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    server.stdout.readline()  # "serving ..." once it listens
    return server


def open_page(browser):
    targets = browser.call("Target.getTargets")["targetInfos"]
    target = next(info for info in targets if info["type"] == "page")
    session = browser.call("Target.attachToTarget", {"targetId": target["targetId"], "flatten": True})["sessionId"]
    page = Page(browser, session)
    page.target = target["targetId"]
    page.call("Emulation.setDeviceMetricsOverride", VIEWPORT)
    page.call("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    page.call("Runtime.enable")
    page.call("Page.enable")
    return page


def load(page, url, figures, name):
    started = time.monotonic()
    page.call("Page.navigate", {"url": url})
    page.wait_for("window.cladeworks && window.cladeworks.firstFrameMs > 0", 120, "the first frame")
    figures[name] = {"first_frame_ms": round(page.evaluate("window.cladeworks.firstFrameMs")),
                     "wall_s": round(time.monotonic() - started, 2)}


def check_first_frame(page, figures):
    load(page, f"http://127.0.0.1:{PORT}/", figures, "first_load")
    width, height, css_width, css_height, ratio = page.evaluate(
        "[canvas.width, canvas.height, innerWidth, innerHeight, devicePixelRatio]")
    assert (css_width, css_height) == (VIEWPORT["width"], VIEWPORT["height"]), f"viewport {css_width}x{css_height}"
    assert height > width, f"canvas {width}x{height} is not portrait"
    expected = (int(css_width * ratio), int(css_height * ratio))
    assert abs(width - expected[0]) <= 1 and abs(height - expected[1]) <= 1, \
        f"canvas {width}x{height} px, the screen is {expected[0]}x{expected[1]} px"
    assert page.evaluate("document.getElementById('cover').style.display") == "none", "the loading screen stays"
    frames = page.evaluate("window.cladeworks.frames")
    time.sleep(1.0)
    assert page.evaluate("window.cladeworks.frames") > frames, "frames stopped after the first"
    return f"canvas {width}x{height} px, first frame after {figures['first_load']['first_frame_ms']} ms"


def measure_fps(page, figures, seconds=5.0):
    first = page.evaluate("window.cladeworks.frames")
    time.sleep(seconds)
    figures["fps"] = round((page.evaluate("window.cladeworks.frames") - first) / seconds, 1)


# The HUD's action button: bottom centre, 250 + 180 reference units (of 2688) above the bottom edge.
ACTION_BUTTON = (VIEWPORT["width"] / 2, VIEWPORT["height"] * (1 - 430 / 2688))
# From the first prick to the controls being free again: the reward, the walk back along the corridor
# to the DNA machine's spot and the path's completion.
GUIDED_WALK_SECONDS = 25.0


def tap_action_button(page):
    page.touch("touchStart", *ACTION_BUTTON)
    time.sleep(0.1)
    page.touch("touchEnd")


def check_drag_walks(page, figures):
    # Two idle pictures a second apart (taken once the controls are free) say how much the view changes
    # by itself.
    # A fresh install starts with the guided walk, which holds the character in the first lab bed's
    # doorway until the player takes the big action button: a tap on it lets the character walk up to
    # the patient, and the first prick (any touch during the sweep, in the first game) hands the controls
    # back once the walk to the machine is over.
    tap_action_button(page)
    time.sleep(1.5)
    page.touch("touchStart", 206, 450)
    page.touch("touchEnd")
    page.wait_for("Module.ccall('cladeworks_stored_int', 'number', ['string', 'number'], ['LEVEL1', -1]) >= 2",
                  20, "the first prick (level 2)")
    time.sleep(GUIDED_WALK_SECONDS)
    before = page.screenshot(COMPARE_SCALE)
    time.sleep(1.0)
    idle = page.screenshot(COMPARE_SCALE)
    # Up the screen by a quarter of its height, then held there (a finger never keeps quite still, and
    # the pan steers the character on each move).
    page.touch("touchStart", 206, 700)
    for step in range(1, 21):
        page.touch("touchMove", 206, 700 - step * 12)
        time.sleep(0.05)
    for step in range(30):
        page.touch("touchMove", 206, 460 + step % 2)
        time.sleep(0.05)
    page.touch("touchEnd")
    time.sleep(0.3)
    after = page.screenshot(COMPARE_SCALE)
    scroll, zoom = page.evaluate("[window.scrollY, window.visualViewport ? visualViewport.scale : 1]")
    assert scroll == 0 and zoom == 1, f"the drag scrolled the page to {scroll} or zoomed it to {zoom}"
    idle_change = pngread.changed_share(before, idle)
    walk_change = pngread.changed_share(idle, after)
    figures["view_change"] = {"idle": round(idle_change, 3), "drag": round(walk_change, 3)}
    assert walk_change > max(0.1, 3 * idle_change), \
        f"the view changed by {walk_change:.1%} over the drag, {idle_change:.1%} when idle"
    return f"view changed {walk_change:.0%} over the drag, {idle_change:.0%} idle"


def check_follows_resize(page):
    # A smaller phone, then back: the canvas takes the new screen's pixels.
    smaller = {"width": 360, "height": 780, "deviceScaleFactor": 3, "mobile": True}
    page.call("Emulation.setDeviceMetricsOverride", smaller)
    try:
        size = page.wait_for("canvas.width === 1080 && canvas.height === 2340 && [canvas.width, canvas.height]", 5,
                             "the canvas following a resize to 360x780 at pixel ratio 3")
        frames = page.evaluate("window.cladeworks.frames")
        page.wait_for(f"window.cladeworks.frames > {frames} + 3", 10, "frames after the resize")
    finally:
        page.call("Emulation.setDeviceMetricsOverride", VIEWPORT)
    return f"canvas {size[0]}x{size[1]} px on a 360x780 screen at pixel ratio 3"


def check_store_survives_reload(page, figures):
    launches = page.stored_int(LAUNCH_KEY)
    assert launches >= 1, f"launch counter {launches}"
    # The commit of the start-up values is synced to IndexedDB within the debounce interval.
    page.wait_for("Module.storageSyncStats.count > 0 && !Module.storageSyncStats.running", 10, "a storage sync")
    figures["storage_sync_ms"] = page.evaluate(
        "({last: Math.round(Module.storageSyncStats.lastMs), max: Math.round(Module.storageSyncStats.maxMs)})")
    load(page, f"http://127.0.0.1:{PORT}/", figures, "reload")
    again = page.stored_int(LAUNCH_KEY)
    assert again == launches + 1, f"launch counter {launches} before the reload, {again} after"
    return f"launch counter {launches} -> {again}"


def web_sessions(path):
    if not os.path.exists(path):
        return []
    with open(path, encoding="utf-8") as sessions:
        documents = [json.loads(line) for line in sessions if line.strip()]
    # Only the browser's: a native game on this machine posts to the same address.
    return [doc for doc in documents if doc.get("device_processor_type") == "WebAssembly"]


def check_analytics_upload(page, browser, sessions):
    sent_before = len(web_sessions(sessions))
    other = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
    browser.call("Target.activateTarget", {"targetId": other})
    page.wait_for("document.visibilityState === 'hidden'", 10, "the page going to the background")
    deadline = time.monotonic() + 15
    while time.monotonic() < deadline and len(web_sessions(sessions)) <= sent_before:
        time.sleep(0.2)
    received = web_sessions(sessions)
    assert len(received) > sent_before, "no session document reached the collector"
    session = received[-1]["session"]
    assert session["is_first"] is False, "the session after a reload reads as the first launch"
    browser.call("Target.activateTarget", {"targetId": page.target})
    browser.call("Target.closeTarget", {"targetId": other})
    page.wait_for("document.visibilityState === 'visible'", 10, "the page coming back")
    frames = page.evaluate("window.cladeworks.frames")
    page.wait_for(f"window.cladeworks.frames > {frames} + 5", 10, "frames after coming back")
    return f"session {session['key']} received, {len(session['games'])} game(s), device {received[-1]['device_model']}"


def check_http_errors(browser, folder):
    # The page's own server answers a refused session with 400 and an unknown path with 404.
    server = subprocess.Popen([sys.executable, os.path.join(os.path.dirname(__file__), "serve.py"), "--root", folder,
                               "--port", "0", "--sessions", os.devnull], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    # Takes connections and never answers: the client's timeout has to end the request.
    silent = socket.socket()
    silent.bind(("127.0.0.1", 0))
    silent.listen(8)
    try:
        url = server.stdout.readline().split()[-1] + f"?silent={silent.getsockname()[1]}"
        target = browser.call("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = browser.call("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]
        page = Page(browser, session)
        page.call("Runtime.enable")
        page.call("Page.navigate", {"url": url})
        result = page.wait_for("window.httpCheck", 30, "the HTTP check's results")
        browser.call("Target.closeTarget", {"targetId": target})
    finally:
        silent.close()
        server.terminate()
        server.wait()
    responses = result["responses"]
    expected = {
        "http_400": (False, 400, "HTTP 400"),
        "http_404": (False, 404, "HTTP 404"),
        "refused": (False, 0, "network error"),
        "bad_scheme": (False, 0, "only http and https URLs are fetched"),
        "bad_header": (False, 0, "invalid header"),
        "timeout": (False, 0, "timed out after 500 ms"),
    }
    for name, (ok, status, error) in expected.items():
        got = responses.get(name)
        assert got, f"{name}: no callback"
        assert (got["ok"], got["status"]) == (ok, status) and got["error"].startswith(error), f"{name}: {got}"
        assert got["frame"] >= 1, f"{name}: called back inside Post, not from a later Poll"
    assert responses["http_400"]["text"].strip(), "the 400's body (the server's reason) is lost"
    assert result["cancel_accepted"] and not result["cancelled_called"], f"cancel: {result}"
    assert result["pending_after"] == 0, f"{result['pending_after']} requests still pending"
    return ", ".join(f"{name} -> {responses[name]['error']}" for name in expected)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--root", default="build/web", help="the built page (default build/web)")
    parser.add_argument("--screenshot", help="also keep the first frame's picture here")
    parser.add_argument("--figures", help="write the measured figures to this JSON file")
    parser.add_argument("--http-check", help="also open the HTTP client check page built in this folder "
                        "(tools/web/core-tests.sh writes build/web-core-tests)")
    parser.add_argument("--pixel-ratio", type=float, default=VIEWPORT["deviceScaleFactor"],
                        help=f"the screen's pixel ratio (default {VIEWPORT['deviceScaleFactor']})")
    options = parser.parse_args()
    VIEWPORT["deviceScaleFactor"] = options.pixel_ratio

    chromium = cdp.find_chromium()
    if not chromium:
        sys.exit("browser test: no Chromium on PATH (set CHROMIUM to its path)")
    work = tempfile.mkdtemp(prefix="cladeworks-web-test-")
    sessions = os.path.join(work, "sessions.jsonl")
    server = start_server(options.root, sessions)
    browser = cdp.Browser.start(chromium)
    figures, passed, failed = {}, 0, 0
    try:
        page = open_page(browser)
        checks = [("first frame", lambda: check_first_frame(page, figures)),
                  ("touch drag walks", lambda: check_drag_walks(page, figures)),
                  ("canvas follows a resize", lambda: check_follows_resize(page)),
                  ("store survives a reload", lambda: check_store_survives_reload(page, figures)),
                  ("analytics upload", lambda: check_analytics_upload(page, browser, sessions))]
        if options.http_check:
            checks.append(("HTTP client errors", lambda: check_http_errors(browser, options.http_check)))
        for number, (name, check) in enumerate(checks):
            try:
                detail = check()
                passed += 1
                print(f"PASS {name}: {detail}", flush=True)
            except (AssertionError, cdp.CdpError) as error:
                failed += 1
                print(f"FAIL {name}: {error}", flush=True)
                if number == 0:
                    break  # nothing else can work without a first frame
            if number == 0:
                measure_fps(page, figures)
                if options.screenshot:
                    with open(options.screenshot, "wb") as out:
                        out.write(page.screenshot())
        if failed:
            print("console of the page:\n  " + "\n  ".join(page.console_lines()[-40:]))
    finally:
        browser.close()
        server.terminate()
        server.wait()
        shutil.rmtree(work, ignore_errors=True)
    print("figures: " + json.dumps(figures))
    if options.figures:
        with open(options.figures, "w", encoding="utf-8") as out:
            json.dump(figures, out, indent=2)
    print(f"{passed} passed, {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
