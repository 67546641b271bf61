"""Headless Chromium driven over the DevTools protocol, and a static server for a folder:
Python's own, or Caddy as the README runs it.

Each is private to one run: a free port, a fresh profile, no network beyond the machine.
"""
import base64
import functools
import http.server
import json
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


class Gate:
    """Holds the answers to one path until opened; asked is set once one is held."""

    def __init__(self):
        self.asked = threading.Event()
        self.opened = threading.Event()

    def hold(self):
        self.asked.set()
        self.opened.wait(60)


class Server:
    """Serves a folder on a free loopback port, as any static web server would, and any
    pages given by path beside it; a path with a gate is answered once the gate opens."""

    def __init__(self, folder, pages=None, handler_class=None, gates=None):
        handler_class = handler_class or Quiet
        handler = functools.partial(handler_class, directory=folder)
        handler_class.pages = pages or {}
        handler_class.gates = {} if gates is None else gates
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Caddy:
    """Serves a folder as the README's command does, scripts/play-web.sh (Caddy with
    web/Caddyfile), on a free port of every interface; closed as Ctrl+C in its terminal
    closes it, and a failure when anything of it is left running then."""

    PLAY = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts",
                        "play-web.sh")

    def __init__(self, folder):
        port = free_port()
        env = dict(os.environ, PAROSKOP_DIST=os.path.abspath(folder), PAROSKOP_PORT=str(port))
        # A session of its own, as in a terminal: Ctrl+C there reaches every process of it.
        self.process = subprocess.Popen([self.PLAY], env=env, start_new_session=True,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.url = "http://127.0.0.1:%d/" % port
        wait(self._answers, 60, "Caddy did not start")

    def _answers(self):
        try:
            with urllib.request.urlopen(self.url) as answer:
                return answer.status == 200
        except OSError:
            return False

    def close(self):
        os.killpg(self.process.pid, signal.SIGINT)
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            return
        self.process.wait()
        raise RuntimeError("scripts/play-web.sh left processes running after Ctrl+C")


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    pages = {}
    gates = {}

    def do_GET(self):
        if self.path in self.gates:
            self.gates[self.path].hold()
        page = self.pages.get(self.path)
        if page is None:
            return super().do_GET()
        self.send_response(200)
        self.send_header("Content-Type", "text/html; charset=utf-8")
        self.send_header("Content-Length", str(len(page)))
        self.end_headers()
        self.wfile.write(page)

    def log_message(self, *args):
        pass


def chromium_flags(profile):
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--user-data-dir=" + profile, "--remote-debugging-port=0",
             "--window-size=1280,800", "--enable-unsafe-swiftshader"]
    # Chromium refuses to run as root inside its own sandbox.
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    return flags


def wait(check, seconds, failure):
    """The first true answer of check within the time, asked every 50 ms."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        value = check()
        if value:
            return value
        time.sleep(0.05)
    raise TimeoutError(failure)


def soon(read, good, seconds=30):
    """The first reading that is good within the time, or else the last one: what a check
    then judges, as a loaded machine's page may take a while to get there."""
    end = time.monotonic() + seconds
    while True:
        value = read()
        if good(value) or time.monotonic() >= end:
            return value
        time.sleep(0.05)


def pending(expression):
    """An expression on the page whose parts may not be there yet (an element not yet
    parsed, a value not yet set, the blank document before the page): those read as not
    yet true, and any other error is still one."""
    return ("(() => { try { return (%s); } catch (error) {"
            " if (error instanceof TypeError || error instanceof ReferenceError) return null;"
            " throw error; } })()" % expression)


# What each engine says of a question whose document went as it was asked.
DOCUMENT_GONE = ("context was destroyed", "Cannot find context", "target navigated or closed",
                 "before the unload event")


def condition(evaluate, expression):
    """A check of the expression on the page for wait(): asked as pending() asks it, and
    asked again when a navigation took its document away as it was asked."""
    def check():
        try:
            return evaluate(pending(expression))
        except RuntimeError as error:
            if any(gone in str(error) for gone in DOCUMENT_GONE):
                return None
            raise
    return check


def request(socket, number, method, params, events, error):
    """One command over a browser's socket, and its answer; the events before it are kept."""
    socket.send(json.dumps({"id": number, "method": method, "params": params}))
    while True:
        message = json.loads(socket.recv())
        if message.get("id") == number:
            failure = error(message)
            if failure:
                raise RuntimeError("%s: %s" % (method, failure))
            return message.get("result", {})
        events.append(message)


def stop(process):
    """Ends a browser, killing it when it does not end by itself within 10 s."""
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Tab:
    """One page of a headless Chromium over its DevTools socket; send() is a command, events
    are kept."""

    def __init__(self, address):
        self.socket = websocket.create_connection(address, timeout=60, suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.send("Page.enable")
        self.send("Runtime.enable")

    def send(self, method, **params):
        self.next_id += 1
        return request(self.socket, self.next_id, method, params, self.events,
                       lambda message: message.get("error"))

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, awaitPromise=True,
                           returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(json.dumps(result["exceptionDetails"]))
        return result["result"].get("value")

    def wait_for(self, expression, seconds=30, failure=None):
        return wait(condition(self.evaluate, expression), seconds,
                    failure or "never true: " + expression)

    def console(self):
        """The page's console lines so far."""
        lines = []
        for event in self.events:
            if event.get("method") == "Runtime.consoleAPICalled":
                lines.append(" ".join(str(a.get("value", a.get("description", "")))
                                      for a in event["params"]["args"]))
            elif event.get("method") == "Runtime.exceptionThrown":
                lines.append(event["params"]["exceptionDetails"].get("text", "exception"))
        return lines

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", format="png")["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))

    def close(self):
        self.socket.close()


class Browser(Tab):
    """One headless Chromium, its first tab this one; tab() opens another beside it."""

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="paroskop-chromium-")
        self.process = subprocess.Popen(
            ["chromium"] + chromium_flags(self.profile) + ["about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.port = self._devtools_port()
        targets = wait(self._targets, 60, "no page in Chromium")
        super().__init__(next(t for t in targets if t["type"] == "page")["webSocketDebuggerUrl"])

    def _devtools_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        return wait(lambda: os.path.exists(path) and open(path).readline().strip(), 60,
                    "Chromium did not start")

    def _targets(self, command="list", method="GET"):
        try:
            with urllib.request.urlopen(urllib.request.Request(
                    "http://127.0.0.1:%s/json/%s" % (self.port, command), method=method)) as answer:
                return json.load(answer)
        except OSError:
            return None

    def tab(self):
        """Another tab of this browser, blank, as a player opens one beside the first."""
        return Tab(self._targets("new?about:blank", "PUT")["webSocketDebuggerUrl"])

    def close(self):
        try:
            super().close()
        finally:
            stop(self.process)
            shutil.rmtree(self.profile, ignore_errors=True)
