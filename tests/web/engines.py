"""One browser engine with one page, driven the same way whichever it is: Chromium over its
DevTools protocol (browser.py), Firefox over WebDriver BiDi, WebKitGTK through its WebDriver.

Firefox and WebKit give the page a viewport of 1280 × 800 CSS pixels (Chromium's headless
window of that size, a little less); each engine offers: open(url),
evaluate(expression), wait_for(expression), picture(box), mouse(kind, x, y, button),
key(name, ctrl), type(text), commit(text), clipboard(), console() and close(); and as a
phone, hold(size, scale), which returns the size taken, and touch(kind, x, y), kind "start",
"move" or "end" (where touches is false, the page has no touch events and a finger is the
mouse). Coordinates are CSS pixels of the viewport;
a key is a character or one of KEYS' names.
"""
import base64
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

import websocket
from PIL import Image

from browser import Browser, condition, request, stop, wait

WIDTH, HEIGHT = 1280, 800
KEYS = {"Enter": ("\r", 13, "\ue007"), "Backspace": ("", 8, "\ue003"),  # name: (text, virtual key code, WebDriver's code)
        "ArrowLeft": ("", 37, "\ue012")}
WEBDRIVER_CONTROL = "\ue009"


class Engine:
    """What every engine shares: waiting on the page, and the picture cut to a box."""

    name = version = ""
    touches = True  # the page has touch events, which a finger's touch() makes

    def wait_for(self, expression, seconds=30, failure=None):
        return wait(condition(self.evaluate, expression), seconds,
                    failure or "never true: " + expression)

    def open(self, url):
        """Opens the page and returns once it is the page's own document that answers: every
        engine here answers a navigation before the document it leaves has gone, and a
        question asked of that one would be answered as the page before."""
        before = self.evaluate("performance.timeOrigin")
        self.navigate(url)
        self.wait_for("performance.timeOrigin != %r" % before, 60, "the page never opened: " + url)

    def picture(self, box=None):
        """The viewport as the player sees it, or the part of it in box (x0, y0, x1, y1)."""
        picture = Image.open(io.BytesIO(self.png())).convert("RGB")
        return picture.crop(box) if box else picture

    def type(self, text):
        for ch in text:
            self.key(ch)

    commits_text = False  # takes text as a phone's keyboard commits it, not key by key

    def commit(self, text):
        self.type(text)

    def clipboard(self):
        """The text on the system clipboard, as a player's paste would take it."""
        return self.evaluate("navigator.clipboard.readText()")

    def clear_clipboard(self):
        self.evaluate("navigator.clipboard.writeText('-')")


class Display:
    """A private X server for the engines that need one, with Mesa's software GL for WebGL."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % (WIDTH + 200, HEIGHT + 200),
             "-nolisten", "tcp"], pass_fds=[write], stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as answer:
            self.name = ":" + answer.readline().strip()

    def close(self):
        self.process.terminate()
        self.process.wait()


class Chromium(Engine):
    name = "chromium"

    def __init__(self, tab=None):
        self.b = tab or Browser()
        self.version = self.b.send("Browser.getVersion")["product"]

    def tab(self):
        """Another tab of the same browser, closed on its own."""
        return Chromium(self.b.tab())

    def navigate(self, url):
        self.b.send("Browser.grantPermissions", origin=url.rstrip("/"),
                    permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        self.b.send("Page.navigate", url=url)

    def evaluate(self, expression):
        return self.b.evaluate(expression)

    def png(self):
        return base64.b64decode(self.b.send("Page.captureScreenshot", format="png")["data"])

    def picture(self, box=None):
        if not box:
            return super().picture()
        x0, y0, x1, y1 = box
        data = self.b.send("Page.captureScreenshot", format="png",
                           clip=dict(x=x0, y=y0, width=x1 - x0, height=y1 - y0, scale=1))["data"]
        return Image.open(io.BytesIO(base64.b64decode(data))).convert("RGB")

    held = None  # the mouse button down, which a move drags with

    def mouse(self, kind, x, y, button="left"):
        if kind == "press":
            self.held = button
        kinds = {"move": "mouseMoved", "press": "mousePressed", "release": "mouseReleased"}
        down = {"left": 1, "right": 2}.get(self.held, 0) if kind != "release" else 0
        self.b.send("Input.dispatchMouseEvent", type=kinds[kind], x=x, y=y,
                    button=self.held or "none", buttons=down, clickCount=1)
        if kind == "release":
            self.held = None

    def key(self, name, ctrl=False):
        text, vk, _ = KEYS.get(name, (name, 0, None))
        if len(name) == 1 and name.isascii():
            vk = ord(name.upper())
        base = dict(key=name, code=("Key" + name.upper()) if vk and len(name) == 1 else name,
                    windowsVirtualKeyCode=vk, modifiers=2 if ctrl else 0)
        # A browser turns the shortcut of its copy command into the command itself; keys
        # sent over the protocol name it.
        commands = [{"c": "copy", "v": "paste"}[name]] if ctrl and name in "cv" else []
        self.b.send("Input.dispatchKeyEvent", type="keyDown", text="" if ctrl else text,
                    commands=commands, **base)
        self.b.send("Input.dispatchKeyEvent", type="keyUp", **base)

    commits_text = True

    def commit(self, text):
        self.b.send("Input.insertText", text=text)

    def hold(self, size, scale):
        self.b.send("Emulation.setDeviceMetricsOverride", width=size[0], height=size[1],
                    deviceScaleFactor=scale, mobile=True)
        self.b.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
        return size

    def touch(self, kind, x, y):
        points = [] if kind == "end" else [dict(x=x, y=y)]
        self.b.send("Input.dispatchTouchEvent", type="touch" + kind.title(), touchPoints=points)

    def console(self):
        return self.b.console()

    def close(self):
        self.b.close()


class Firefox(Engine):
    """Firefox ESR on a private Xvfb (its headless mode has no WebGL), over WebDriver BiDi,
    which it speaks itself: no driver between."""

    name = "firefox"
    PREFS = {
        # The clipboard read without the paste prompt a player would answer.
        "dom.events.testing.asyncClipboard": True,
        "browser.shell.checkDefaultBrowser": False,
        "browser.startup.homepage_override.mstone": "ignore",
        "datareporting.policy.dataSubmissionEnabled": False,
        "toolkit.telemetry.reportingpolicy.firstRun": False,
        "app.update.disabledForTesting": True,
        "network.captive-portal-service.enabled": False,
        "browser.safebrowsing.update.enabled": False,
    }

    def __init__(self):
        self.display = Display()
        self.profile = tempfile.mkdtemp(prefix="paroskop-firefox-")
        with open(os.path.join(self.profile, "user.js"), "w") as prefs:
            for key, value in self.PREFS.items():
                prefs.write("user_pref(%s, %s);\n" % (json.dumps(key), json.dumps(value)))
        self.process = subprocess.Popen(
            ["firefox-esr", "--remote-debugging-port=0", "--profile", self.profile, "--no-remote",
             "--width=%d" % WIDTH, "--height=%d" % HEIGHT, "about:blank"],
            env=dict(os.environ, DISPLAY=self.display.name), stdout=subprocess.DEVNULL,
            stderr=subprocess.PIPE, text=True)
        address = wait(self._address, 60, "Firefox did not start")
        self.socket = websocket.create_connection(address + "/session", timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.version = self.send("session.new", capabilities={})["capabilities"]["browserVersion"]
        self.context = self.send("browsingContext.getTree")["contexts"][0]["context"]
        self.send("browsingContext.setViewport", context=self.context,
                  viewport=dict(width=WIDTH, height=HEIGHT))
        self.send("session.subscribe", events=["log.entryAdded"])

    def _address(self):
        found = re.search(r"WebDriver BiDi listening on (ws://\S+)", self.process.stderr.readline())
        return found and found.group(1)

    def send(self, method, **params):
        self.next_id += 1
        return request(self.socket, self.next_id, method, params, self.events,
                       lambda message: message.get("type") == "error" and message.get("message"))

    def navigate(self, url):
        self.send("browsingContext.navigate", context=self.context, url=url, wait="none")

    def evaluate(self, expression):
        result = self.send("script.evaluate", expression=expression, awaitPromise=True,
                           target=dict(context=self.context))
        if result["type"] == "exception":
            raise RuntimeError(result["exceptionDetails"]["text"])
        return self._value(result["result"])

    @classmethod
    def _value(cls, remote):
        if remote["type"] == "array":
            return [cls._value(item) for item in remote["value"]]
        if remote["type"] == "object":
            return {key: cls._value(value) for key, value in remote["value"]}
        return remote.get("value")

    def png(self):
        return base64.b64decode(
            self.send("browsingContext.captureScreenshot", context=self.context)["data"])

    def _actions(self, source, kind, actions, pointer="mouse"):
        self.send("input.performActions", context=self.context,
                  actions=[dict(type=kind, id=source, actions=actions, **(
                      {"parameters": {"pointerType": pointer}} if kind == "pointer" else {}))])

    def hold(self, size, scale):
        self.send("browsingContext.setViewport", context=self.context,
                  viewport=dict(width=size[0], height=size[1]), devicePixelRatio=scale)
        return size

    def touch(self, kind, x, y):
        to = dict(type="pointerMove", x=int(x), y=int(y), origin="viewport")
        actions = {"start": [to, dict(type="pointerDown", button=0)], "move": [to],
                   "end": [dict(type="pointerUp", button=0)]}[kind]
        self._actions("finger", "pointer", actions, "touch")

    def mouse(self, kind, x, y, button="left"):
        actions = [dict(type="pointerMove", x=int(x), y=int(y), origin="viewport")]
        number = {"left": 0, "right": 2}[button]
        if kind == "press":
            actions.append(dict(type="pointerDown", button=number))
        elif kind == "release":
            actions.append(dict(type="pointerUp", button=number))
        self._actions("mouse", "pointer", actions)

    def key(self, name, ctrl=False):
        value = KEYS[name][2] if name in KEYS else name
        keys = ([WEBDRIVER_CONTROL] if ctrl else []) + [value]
        self._actions("keyboard", "key", [dict(type="keyDown", value=k) for k in keys]
                      + [dict(type="keyUp", value=k) for k in reversed(keys)])

    def console(self):
        return [e["params"].get("text", "") for e in self.events
                if e.get("method") == "log.entryAdded"]

    def close(self):
        try:
            self.socket.close()
        finally:
            stop(self.process)
            self.display.close()
            shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(Engine):
    """WebKitGTK's MiniBrowser in automation mode on a private Xvfb, through WebKitWebDriver."""

    name = "webkit"
    touches = False
    MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"

    def __init__(self):
        from selenium import webdriver
        from selenium.webdriver.common.action_chains import ActionChains
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.common.exceptions import WebDriverException
        self.ActionBuilder, self.ActionChains = ActionBuilder, ActionChains
        self.WebDriverException = WebDriverException
        self.display = Display()
        options = webdriver.WebKitGTKOptions()
        options.binary_location = self.MINIBROWSER
        options.add_argument("--automation")
        # Opening a page waits for its document, not for everything it loads: the page
        # preloads the program, which a test may hold back.
        options.page_load_strategy = "none"
        options.set_capability("webkitgtk:browserOptions",
                               dict(binary=self.MINIBROWSER, args=["--automation"]))
        # What the driver, the browser and its page process say, shown when the run ends:
        # a page process that crashed says why there, and the run itself sees only a
        # script result it cannot parse.
        log, self.log = tempfile.mkstemp(prefix="paroskop-webkit-", suffix=".log")
        os.close(log)
        service = webdriver.WebKitGTKService(
            executable_path="/usr/bin/WebKitWebDriver",
            env=dict(os.environ, DISPLAY=self.display.name), log_output=self.log)
        self.driver = webdriver.WebKitGTK(options=options, service=service)
        self.version = self.driver.capabilities.get("browserVersion", "")
        self.hold((WIDTH, HEIGHT))

    def hold(self, size, scale=1):
        """The viewport at size, the window's frame around it; WebKit's driver sets no
        device pixel ratio, so scale is left at the display's; nor does its window go as
        narrow as a phone: returns the size it took."""
        width, height = size
        window = size
        # The window's frame measured from what the page says, and the window made larger by
        # it, until the page has the height: a page on a loaded machine may still say its
        # size before the window's last change, and so measure the frame wrong once.
        for _ in range(5):
            inner_width, inner_height, outer_width, outer_height = self._window_at(*window)
            if inner_height == height:
                break
            window = (width + outer_width - inner_width, height + outer_height - inner_height)
        return inner_width, inner_height

    def _window_at(self, width, height):
        """The page's and the window's sizes once the window has the height asked for and
        they read the same twice in a row, which a loaded machine's window takes a moment
        after the driver has answered (its width stops at the window's least)."""
        self.driver.set_window_rect(0, 0, width, height)
        last = [None]

        def settled():
            sizes = self.driver.execute_script("return [innerWidth, innerHeight, outerWidth, outerHeight]")
            steady, last[0] = sizes == last[0], sizes
            return steady and sizes[3] == height and sizes
        return wait(settled, 30, "WebKit's window never took the height of %d" % height)

    def navigate(self, url):
        self.driver.get(url)

    def evaluate(self, expression):
        try:
            return self.driver.execute_script("return " + expression)
        except self.WebDriverException as error:
            # As the other engines say what the page could not answer.
            raise RuntimeError(error.msg) from error

    def png(self):
        return self.driver.get_screenshot_as_png()

    def mouse(self, kind, x, y, button="left"):
        if button == "right" and kind != "move":
            return self._display_button(kind, x, y)
        actions = self.ActionBuilder(self.driver, duration=0)
        actions.pointer_action.move_to_location(int(x), int(y))
        number = {"left": 0, "right": 2}[button]
        if kind == "press":
            actions.pointer_action.pointer_down(number)
        elif kind == "release":
            actions.pointer_action.pointer_up(number)
        actions.perform()

    def _display_button(self, kind, x, y):
        """The right button, pressed on the display as a player's mouse presses it: WebKit's
        driver lets it go as the left one, and the page then holds it down for good (each
        later press a chord, with no pointerdown of its own)."""
        left, top = self.evaluate("[screenX, screenY + outerHeight - innerHeight]")
        subprocess.run(["xdotool", "mousemove", str(round(left + x)), str(round(top + y)),
                        {"press": "mousedown", "release": "mouseup"}[kind], "3"],
                       check=True, env=dict(os.environ, DISPLAY=self.display.name))

    def touch(self, kind, x, y):
        """A page in WebKitGTK has no touch events ('ontouchstart' is not in its window),
        so a finger is its mouse."""
        self.mouse({"start": "press", "move": "move", "end": "release"}[kind], x, y)

    def key(self, name, ctrl=False):
        value = KEYS[name][2] if name in KEYS else name
        chain = self.ActionChains(self.driver, duration=0)
        if ctrl:
            chain.key_down(WEBDRIVER_CONTROL)
        chain.key_down(value).key_up(value)
        if ctrl:
            chain.key_up(WEBDRIVER_CONTROL)
        chain.perform()

    # WebKit lets no script read the clipboard without the player's own paste, so it is read
    # from the display, as another program on it would; taken by a program that then ends,
    # it holds nothing.
    GTK_CLIPBOARD = ("import sys, gi; gi.require_version('Gtk', '3.0');"
                     " from gi.repository import Gtk, Gdk;"
                     " board = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD);"
                     " board.set_text('', 0) if sys.argv[1] == 'clear'"
                     " else print(board.wait_for_text() or '', end='')")

    def _clipboard(self, what):
        return subprocess.run(["python3", "-c", self.GTK_CLIPBOARD, what], check=True, text=True,
                              capture_output=True, timeout=10,
                              env=dict(os.environ, DISPLAY=self.display.name)).stdout

    def clipboard(self):
        return self._clipboard("read")

    def clear_clipboard(self):
        self._clipboard("clear")

    def console(self):
        return []

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.display.close()
            with open(self.log) as log:
                said = log.read().strip()
            os.remove(self.log)
            if said:
                print("WebKit said:\n" + said, file=sys.stderr)


ENGINES = {engine.name: engine for engine in (Chromium, Firefox, WebKit)}
