"""A small client of the Chrome DevTools protocol over --remote-debugging-pipe (standard library only).

Chromium reads commands from its file descriptor 3 and writes answers and events to 4, each message
one JSON text ended by a NUL byte. `Browser.start` launches Chromium headless with those pipes; `call`
sends a command and waits for its answer; events wait in a list.
"""

import json
import os
import shutil
import subprocess
import tempfile
import time


def find_chromium():
    """Chromium from the CHROMIUM setting, else the first of the usual names on PATH."""
    configured = os.environ.get("CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome", "chrome"):
        found = shutil.which(name)
        if found:
            return found
    return None


class CdpError(RuntimeError):
    pass


class Browser:
    def __init__(self, process, to_browser, from_browser, profile):
        self.process = process
        self.to_browser = to_browser
        self.from_browser = from_browser
        self.profile = profile
        self.next_id = 1
        self.buffer = b""
        self.events = []

    @staticmethod
    def start(executable, extra_flags=()):
        profile = tempfile.mkdtemp(prefix="cladeworks-chromium-")
        flags = [
            "--headless=new",
            # WebGL 2 without a GPU: ANGLE over SwiftShader.
            "--use-gl=angle", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
            # Nothing but the page's own requests: this machine's network is closed.
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-quic", "--no-first-run", "--no-default-browser-check", "--disable-default-apps",
            "--disable-extensions", "--mute-audio", "--user-data-dir=" + profile,
            "--remote-debugging-pipe",
        ]
        # Chromium refuses to start as root with its sandbox on; users are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            flags.append("--no-sandbox")
        commands_read, commands_write = os.pipe()
        answers_read, answers_write = os.pipe()

        def pipes_as_3_and_4():
            # Through spare copies first, in case a pipe already sits on 3 or 4.
            commands, answers = os.dup(commands_read), os.dup(answers_write)
            os.dup2(commands, 3, inheritable=True)
            os.dup2(answers, 4, inheritable=True)

        process = subprocess.Popen([executable, *flags, *extra_flags, "about:blank"], preexec_fn=pipes_as_3_and_4,
                                   close_fds=False, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(answers_write)
        return Browser(process, commands_write, answers_read, profile)

    def close(self):
        try:
            self.call("Browser.close", timeout=5)
        except (CdpError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        for fd in (self.to_browser, self.from_browser):
            try:
                os.close(fd)
            except OSError:
                pass
        shutil.rmtree(self.profile, ignore_errors=True)

    def send(self, method, params=None, session=None):
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        self.next_id += 1
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        return message["id"]

    def call(self, method, params=None, session=None, timeout=30):
        wanted = self.send(method, params, session)
        deadline = time.monotonic() + timeout
        while True:
            message = self.read(deadline)
            if message is None:
                raise CdpError(f"{method}: no answer within {timeout} s")
            if message.get("id") == wanted:
                if "error" in message:
                    raise CdpError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def read(self, deadline):
        import select

        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if not ready:
                return None
            chunk = os.read(self.from_browser, 1 << 20)
            if not chunk:
                raise CdpError("Chromium closed its debugging pipe")
            self.buffer += chunk
        text, self.buffer = self.buffer.split(b"\0", 1)
        return json.loads(text)
