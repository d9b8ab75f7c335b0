# SPDX-License-Identifier: GPL-3.0-or-later
"""A small WebDriver BiDi client for headless Firefox ESR, over
python3-websocket, with the same page calls as the DevTools client."""

import base64
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time

import websocket

import cdp


def find_firefox():
    """Firefox's path: $QUARNEL_FIREFOX, else `firefox-esr` on PATH; None if absent."""
    override = os.environ.get("QUARNEL_FIREFOX")
    if override:
        return override if os.access(override, os.X_OK) else None
    return shutil.which("firefox-esr")


PREFERENCES = {
    "browser.shell.checkDefaultBrowser": False,
    "browser.startup.homepage_override.mstone": "ignore",
    "datareporting.policy.dataSubmissionEnabled": False,
    "toolkit.telemetry.reportingpolicy.firstRun": False,
    "app.update.disabledForTesting": True,
    "browser.aboutwelcome.enabled": False,
    "layout.css.devPixelsPerPx": "1.0",
}


class Firefox:
    """One headless Firefox with a fresh profile, driven through one browsing context."""

    def __init__(self, firefox):
        self.profile = tempfile.mkdtemp(prefix="quarnel-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as f:
            for name, value in PREFERENCES.items():
                f.write(f"user_pref({json.dumps(name)}, {json.dumps(value)});\n")
        self.process = subprocess.Popen(
            [firefox, "--headless", "--no-remote", "--remote-debugging-port=0", "--profile", self.profile,
             "about:blank"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
            text=True, env={**os.environ, "MOZ_CRASHREPORTER_DISABLE": "1"})
        address = None
        deadline = time.monotonic() + 60
        while address is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line:
                break
            found = re.search(r"WebDriver BiDi listening on (ws://\S+)", line)
            if found:
                address = found.group(1)
        if address is None:
            self.close()
            raise cdp.ProtocolError("Firefox did not offer WebDriver BiDi")
        # Keep reading its output so that it never blocks on a full pipe.
        threading.Thread(target=self.process.stderr.read, daemon=True).start()
        # Firefox refuses a handshake that names an origin.
        self.socket = websocket.create_connection(address.rstrip("/") + "/session", timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.errors = []
        self.send("session.new", {"capabilities": {}})
        self.send("session.subscribe", {"events": ["log.entryAdded"]})
        self.context = self.send("browsingContext.getTree", {})["contexts"][0]["context"]
        self.send("browsingContext.setViewport", {"context": self.context,
                                                  "viewport": {"width": 800, "height": 600},
                                                  "devicePixelRatio": 1})

    def send(self, method, params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if message.get("type") == "error":
                    raise cdp.ProtocolError(f"{method}: {message.get('error')}: {message.get('message')}")
                return message.get("result", {})
            if message.get("method") == "log.entryAdded":
                entry = message["params"]
                if entry.get("type") == "javascript" or entry.get("level") == "error":
                    self.errors.append(entry.get("text"))

    # The browser is its own one page.
    def new_page(self):
        return self

    def release(self):
        self.goto("about:blank")
        self.errors = []

    def drain_events(self):
        return []

    def goto(self, url):
        self.send("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    def evaluate(self, expression, awaited=False):
        wrapped = f"(async () => JSON.stringify(await ({expression})))()" if awaited else \
            f"JSON.stringify({expression})"
        result = self.send("script.evaluate", {"expression": wrapped, "target": {"context": self.context},
                                               "awaitPromise": True, "resultOwnership": "none"})
        if result.get("type") != "success":
            raise cdp.ProtocolError(f"{expression}: {result.get('exceptionDetails')}")
        value = result["result"].get("value")
        return None if value is None else json.loads(value)

    def wait_for(self, expression, timeout=20):
        cdp.wait_until_true(self.evaluate, expression, timeout)

    def screenshot(self, x, y, width, height):
        data = self.send("browsingContext.captureScreenshot", {
            "context": self.context, "origin": "viewport",
            "clip": {"type": "box", "x": x, "y": y, "width": width, "height": height}})["data"]
        return cdp.read_png(base64.b64decode(data))

    def close(self):
        try:
            self.socket.close()
        except Exception:
            pass
        self.process.terminate()
        try:
            self.process.wait(timeout=15)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
