#!/usr/bin/env python3
"""The web page in headless Chromium, driven over the DevTools protocol.

  web/webtest.py SITE_DIR [--screenshot FILE.png] [--idle-cpu SECONDS]

Serves SITE_DIR on 127.0.0.1, opens the page with ?script=web-progress (played by the game's
driver inside the page: intro, map pixels, a station finished), reloads it with
?script=web-reload-check (the progress came back from the browser's storage), and prints
  web first_frame_ms=X wasm_bytes=Y data_bytes=Z reload_kept_progress=yes|no
Exits 1 on a failed script, a console error, an uncaught exception, a sound that does not load
or a download over 15 MB (PW_WEB_MAX_BYTES).
"""
import argparse
import base64
import functools
import gzip
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

import websocket  # Debian's python3-websocket

TIMEOUT = 180
VERBOSE = bool(os.environ.get("PW_WEBTEST_VERBOSE"))


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


class Page:
    def __init__(self, ws_url):
        self.ws = websocket.create_connection(ws_url, timeout=TIMEOUT, suppress_origin=True)
        self.next_id = 0
        self.errors = []
        self.console = []

    def _event(self, msg):
        method, params = msg.get("method"), msg.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(text)
            if VERBOSE:
                print("[page]", text, file=sys.stderr, flush=True)
            if params.get("type") in ("error", "assert"):
                self.errors.append("console error: " + text)
        elif method == "Runtime.exceptionThrown":
            d = params.get("exceptionDetails", {})
            self.errors.append("exception: " + d.get("exception", {}).get("description", d.get("text", "")))
        elif method == "Log.entryAdded":
            e = params.get("entry", {})
            if e.get("level") == "error" and "favicon.ico" not in e.get("url", ""):
                self.errors.append("browser error: " + e.get("text", "") + " " + e.get("url", ""))

    def call(self, method, **params):
        self.next_id += 1
        my = self.next_id
        self.ws.send(json.dumps({"id": my, "method": method, "params": params}))
        while True:
            msg = json.loads(self.ws.recv())
            if msg.get("id") == my:
                if "error" in msg:
                    raise RuntimeError(f"{method}: {msg['error']}")
                return msg.get("result", {})
            self._event(msg)

    def pump(self, seconds):
        end = time.time() + seconds
        self.ws.settimeout(0.05)
        while time.time() < end:
            try:
                self._event(json.loads(self.ws.recv()))
            except websocket.WebSocketTimeoutException:
                pass
        self.ws.settimeout(TIMEOUT)

    def eval(self, expression):
        r = self.call("Runtime.evaluate", expression=expression, returnByValue=True)
        return r.get("result", {}).get("value")

    def wait_for(self, expression, seconds):
        end = time.time() + seconds
        while time.time() < end:
            value = self.eval(expression)
            if value is not None and value is not False:
                return value
            self.pump(0.1)
        return None


def chromium_binary():
    for name in ("chromium", "chromium-browser", "google-chrome"):
        if shutil.which(name):
            return shutil.which(name)
    sys.exit("webtest: no chromium found (apt-get install chromium)")


def process_tree_ticks(root_pid):
    """CPU ticks (user + system) of a process and all its descendants, and of its renderers alone."""
    children, ticks, renderer = {}, {}, set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                if b"--type=renderer" in f.read():
                    renderer.add(int(entry))
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
        ticks[int(entry)] = int(fields[11]) + int(fields[12])
    total, own, todo = 0, 0, [root_pid]
    while todo:
        pid = todo.pop()
        total += ticks.get(pid, 0)
        own += ticks.get(pid, 0) if pid in renderer else 0
        todo.extend(children.get(pid, []))
    return total, own


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("site")
    ap.add_argument("--screenshot", help="a PNG of the page on the map")
    ap.add_argument("--idle-cpu", type=float, default=0, help="also measure the idle map for this many seconds")
    args = ap.parse_args()
    site = os.path.abspath(args.site)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=site))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}/"

    profile = tempfile.mkdtemp(prefix="pw-webtest-")
    cmd = [chromium_binary(), "--headless=new", "--remote-debugging-port=0", f"--user-data-dir={profile}",
           "--autoplay-policy=no-user-gesture-required", "--window-size=450,800", "--no-first-run",
           "--no-default-browser-check", "--disable-extensions", "--mute-audio", "--enable-unsafe-swiftshader",
           "--disable-background-networking", "--disable-component-update", "--disable-dev-shm-usage"]
    if os.geteuid() == 0:
        cmd.append("--no-sandbox")
    browser = subprocess.Popen(cmd + ["about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    failures = []
    try:
        port_file = os.path.join(profile, "DevToolsActivePort")
        end = time.time() + 30
        while not os.path.exists(port_file) and time.time() < end:
            time.sleep(0.1)
        time.sleep(0.2)
        with open(port_file) as f:
            port = int(f.readline())
        targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json"))
        page = Page(next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"])
        for domain in ("Runtime", "Log", "Page"):
            page.call(f"{domain}.enable")

        def play(script):
            page.call("Page.navigate", url=f"{base}?script={script}")
            page.wait_for("document.readyState === 'complete'", 30)
            code = page.wait_for("typeof Module !== 'undefined' && Module.pwScriptEnd !== undefined ? "
                                 "String(Module.pwScriptEnd) : null", TIMEOUT)
            # The page's saves reach IndexedDB asynchronously: wait until they are all there.
            page.wait_for("!Module.pwStorage || (!Module.pwStorage.busy && !Module.pwStorage.again)", 30)
            return code

        code = play("web-progress")
        first_frame = page.eval("Module.pwFirstFrame === undefined ? null : Math.round(Module.pwFirstFrame)")
        if code != "0":
            failures.append(f"web-progress: script ended with {code}")
        if args.screenshot:
            # The map as a player sees it: a fresh page after the progress.
            page.call("Page.navigate", url=base)
            page.wait_for("typeof Module !== 'undefined' && Module.pwFirstFrame !== undefined", 30)
            page.pump(12)
            shot = page.call("Page.captureScreenshot", format="png")
            with open(args.screenshot, "wb") as f:
                f.write(base64.b64decode(shot["data"]))
        kept = play("web-reload-check") == "0"
        # The browser's back button is the game's back key: it closes the map's story popup.
        # The script waits a frame a line meanwhile; the back comes once the map is there.
        lines = ["until 20 expect scene MainScene", "wait 2", "expect active Canvas/PopUps/VozorosPopUp"]
        lines += ["frames 1"] * 600 + ["expect inactive Canvas/PopUps/VozorosPopUp"]
        query = urllib.parse.quote("\n".join(lines))
        seen = len(page.console)
        page.call("Page.navigate", url=f"{base}?commands={query}")
        page.wait_for("typeof Module !== 'undefined' && Module.pwFirstFrame !== undefined", 30)
        end = time.time() + 60
        while time.time() < end and not any("Scene loaded: MainScene" in t for t in page.console[seen:]):
            page.pump(0.1)
        page.pump(1.0)
        page.eval("history.back(), true")
        back = page.wait_for("Module.pwScriptEnd !== undefined ? String(Module.pwScriptEnd) : null", TIMEOUT) == "0"
        if not back:
            failures.append("the browser's back button did not close the map's story popup")
        # A second tab of the page finds the saves held by the first and does not start.
        req = urllib.request.Request(f"http://127.0.0.1:{port}/json/new?{urllib.parse.quote(base, safe='')}", method="PUT")
        tab = json.load(urllib.request.urlopen(req))
        second = Page(tab["webSocketDebuggerUrl"])
        second.call("Runtime.enable")
        refused = second.wait_for("typeof Module !== 'undefined' && Module.pwScriptEnd !== undefined ? "
                                  "String(Module.pwScriptEnd) : null", 60) == "4"
        second.ws.close()
        urllib.request.urlopen(f"http://127.0.0.1:{port}/json/close/{tab['id']}").read()
        if not refused:
            failures.append("a second tab of the page started a second game on the same saves")
        idle = ""
        if args.idle_cpu > 0:
            page.call("Page.navigate", url=base + os.environ.get("PW_WEBTEST_IDLE_HASH", ""))
            page.wait_for("typeof Module !== 'undefined' && Module.pwFirstFrame !== undefined", 30)
            page.pump(12)  # the intro plays, the map opens
            hz = os.sysconf("SC_CLK_TCK")
            (all0, page0), t0 = process_tree_ticks(browser.pid), time.time()
            page.pump(args.idle_cpu)
            (all1, page1), seconds = process_tree_ticks(browser.pid), time.time() - t0
            # The page's own process (where the game runs) and the whole browser (compositing too).
            idle = (f" idle_map_cpu_pct={100 * (page1 - page0) / hz / seconds:.1f}"
                    f" idle_map_browser_cpu_pct={100 * (all1 - all0) / hz / seconds:.1f}")
        failures.extend(page.errors)
        # The page's sounds are packed differently from the desktop's: every one must still load.
        failures.extend("sound: " + t for t in page.console
                        if t.find("Sound '") >= 0 and ("cannot be read" in t or "not found" in t))
        sizes = {n: os.path.getsize(os.path.join(site, "pinewander." + n)) for n in ("wasm", "js", "data")}
        packed = {}
        for n in sizes:
            with open(os.path.join(site, "pinewander." + n), "rb") as f:
                packed[n] = len(gzip.compress(f.read(), 6))
        print(f"web first_frame_ms={first_frame} wasm_bytes={sizes['wasm']} data_bytes={sizes['data']} "
              f"reload_kept_progress={'yes' if kept else 'no'}")
        print(f"web js_bytes={sizes['js']} total_bytes={sum(sizes.values())} gzip_wasm_bytes={packed['wasm']} "
              f"gzip_js_bytes={packed['js']} gzip_data_bytes={packed['data']} gzip_total_bytes={sum(packed.values())}"
              f" back_key_closes_popup={'yes' if back else 'no'} second_tab_refused={'yes' if refused else 'no'}{idle}")
        limit = int(os.environ.get("PW_WEB_MAX_BYTES", "15000000"))  # the download's goal (bench/README.md)
        if sum(sizes.values()) > limit:
            failures.append(f"the download (wasm + js + data) is {sum(sizes.values())} bytes, over {limit}")
        if not kept:
            failures.append("web-reload-check: the progress was not kept across the reload")
        if first_frame is None:
            failures.append("no frame was drawn")
        if failures:
            print("web test failed:", file=sys.stderr)
            for f in failures:
                print("  " + f, file=sys.stderr)
            print("last console lines:", file=sys.stderr)
            for line in page.console[-15:]:
                print("  " + line, file=sys.stderr)
            return 1
        return 0
    finally:
        browser.terminate()
        try:
            browser.wait(10)
        except subprocess.TimeoutExpired:
            browser.kill()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
