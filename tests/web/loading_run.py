#!/usr/bin/python3
"""The loading page in Chromium, case by case, as a player meets it: the wasm compiled as it
streams in, or read whole where the browser has no streaming compiler or the server does
not call the file wasm, the bar's words counting to the wasm's size either way; the
keyboard at the questionnaire's button at once, with no click; a download cut half way,
with the words said while it hangs and after it breaks, the page's own questionnaire then
taking no more input, and «Сыграть ещё раз» then loading the page whole; and the words
where no reload can help, without that button, the questionnaire taking no input.

usage: loading_run.py DIST_FOLDER SCREENSHOT_FOLDER
"""
import os
import sys
import threading

from browser import Quiet, Server
from engines import Chromium
from page_run import LOADED, SOON, Failure, check

# Records whether the loader handed the download to the browser's streaming compiler.
SPY = """window.streamed = false;
if (WebAssembly.compileStreaming) {
  const compile = WebAssembly.compileStreaming;
  WebAssembly.compileStreaming = function () { window.streamed = true; return compile.apply(this, arguments); };
}"""
NO_STREAMING = "delete WebAssembly.compileStreaming; delete WebAssembly.instantiateStreaming;\n"

# (case, the wasm's type as served, a script run before the page's, compiled as it streams)
LOADS = [
    ("streamed", "application/wasm", SPY, True),
    ("a server that does not call it wasm", "application/octet-stream", SPY, False),
    ("a browser with no streaming compiler", "application/wasm", NO_STREAMING + SPY, False),
]

# (case, a script run before the page's, a word of what the page says)
CANNOT_RUN = [
    ("no WebAssembly", "delete window.WebAssembly;", "WebAssembly"),
    ("no WebGL", "HTMLCanvasElement.prototype.getContext = function () { return null; };", "WebGL"),
]

SHOWN = "(e => e.getClientRects().length > 0)(document.getElementById('%s'))"
TEXT = "document.getElementById('%s').textContent"
DRAWN = ("document.readyState == 'complete' && document.getElementById('cover').hidden &&"
         " performance.getEntriesByName('paroskop-drawn').length > 0")
WINDOWS = ("document.getElementById('qt-shadow-container').shadowRoot"
           ".querySelectorAll('.qt-window').length")


def takes_nothing(b):
    """True when the page's questionnaire takes no more: a click on his name box and a key
    typed there leave its design text as it was."""
    x, y = b.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                      "(document.getElementById('Text1').getBoundingClientRect())")
    for kind in ("move", "press", "release"):
        b.mouse(kind, x, y)
    b.key("Я")
    return b.evaluate("document.getElementById('questionnaire').inert &&"
                      " document.getElementById('Text1').value == 'Его имя'")


def megabytes(size):
    return ("%.1f" % (size / 1e6)).replace(".", ",")


def amount(received, total):
    """The words beside the bar, as a player reads them."""
    return "%s из %s МБ" % (megabytes(received), megabytes(total))


class Handler(Quiet):
    """The folder served with the wasm under a type of the case's choosing, and its first
    download, when asked, cut: half its bytes sent, held until released, and the connection
    dropped."""

    wasm_type = "application/wasm"
    cut = None  # (held, release): two events

    def do_GET(self):
        if self.path != "/paroskop.wasm" or not Handler.cut:
            return super().do_GET()
        (held, release), Handler.cut = Handler.cut, None
        data = open(os.path.join(self.directory, "paroskop.wasm"), "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", self.wasm_type)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data[:len(data) // 2])
        self.wfile.flush()
        held.set()
        release.wait(60)
        self.close_connection = True

    def guess_type(self, path):
        return self.wasm_type if path.endswith(".wasm") else super().guess_type(path)


def fresh(url, before=None):
    """A fresh Chromium opening the page, with a script run before the page's own."""
    browser = Chromium()
    if before:
        browser.b.send("Page.addScriptToEvaluateOnNewDocument", source=before)
    browser.open(url)
    return browser


def loads(url, total, shots):
    for case, wasm_type, before, streamed in LOADS:
        Handler.wasm_type = wasm_type
        b = fresh(url, before)
        try:
            b.wait_for(DRAWN, LOADED, "%s: the questionnaire was never drawn" % case)
            check(b.evaluate("window.streamed") == streamed,
                  "%s: compiled %s" % (case, "as it streamed" if streamed else "from the bytes read whole"))
            said = b.evaluate(TEXT % "amount")
            check(said == amount(total, total), "%s: the bar's words at the end: %s" % (case, said))
            if streamed:
                # The focus is on the questionnaire's button, so Enter presses it, with no click.
                b.key("Enter")
                b.wait_for(WINDOWS + " == 2", SOON, "Enter at once after loading opened no box")
                check(True, "Enter at once after loading presses the button: the names box")
        finally:
            b.picture().save(os.path.join(shots, "loaded-%s.png" % case.replace(" ", "-")))
            b.close()
    Handler.wasm_type = "application/wasm"


def cut_download(url, total, shots):
    held, release = threading.Event(), threading.Event()
    Handler.cut = (held, release)
    b = fresh(url)
    try:
        check(held.wait(LOADED), "the download began")
        half = amount(total // 2, total)
        b.wait_for("%s == '%s'" % (TEXT % "amount", half), SOON,
                   "the bar's words never said %s: %s" % (half, b.evaluate(TEXT % "amount")))
        check(b.evaluate(SHOWN % "amount") and b.evaluate(SHOWN % "progress"),
              "half way, the bar and its words: " + half)
        b.picture().save(os.path.join(shots, "download-half.png"))
        release.set()
        b.wait_for(SHOWN % "message", SOON, "the page said nothing of the broken download")
        said = b.evaluate(TEXT % "message")
        check(said.startswith("Не удалось загрузить Пароскоп."), "the broken download: " + said)
        check(not b.evaluate(SHOWN % "progress") and not b.evaluate(SHOWN % "amount"),
              "the bar and its words gone")
        check(b.evaluate(SHOWN % "again"), "«Сыграть ещё раз» offered")
        check(takes_nothing(b), "the page's questionnaire takes no more input")
        b.picture().save(os.path.join(shots, "download-broken.png"))
        box = b.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                         "(document.getElementById('again').getBoundingClientRect())")
        b.mouse("move", *box)
        b.mouse("press", *box)
        b.mouse("release", *box)
        b.wait_for(DRAWN, LOADED, "«Сыграть ещё раз» did not load the page whole")
        check(b.evaluate(WINDOWS) == 1, "«Сыграть ещё раз» loads the page whole: the questionnaire")
    finally:
        release.set()
        b.close()


def cannot_run(url, shots):
    for case, before, word in CANNOT_RUN:
        b = fresh(url, before)
        try:
            b.wait_for(SHOWN % "message", LOADED, "%s: the page said nothing" % case)
            said = b.evaluate(TEXT % "message")
            check(word in said, "%s: %s" % (case, said))
            check(not b.evaluate(SHOWN % "again"), "%s: no «Сыграть ещё раз», which cannot help" % case)
            check(not b.evaluate(SHOWN % "progress"), "%s: no bar" % case)
            check(takes_nothing(b), "%s: the page's questionnaire takes no input" % case)
        finally:
            b.picture().save(os.path.join(shots, "cannot-run-%s.png" % case.replace(" ", "-")))
            b.close()


def status(server, run):
    """Runs run(url) against the server, which it then closes: the exit status, 1 with what
    failed, the closing too."""
    try:
        try:
            run(server.url)
        finally:
            server.close()
    except (Failure, TimeoutError, RuntimeError) as failure:
        print("FAILED:", failure)
        return 1
    return 0


def main(dist, shots):
    os.makedirs(shots, exist_ok=True)
    total = os.path.getsize(os.path.join(dist, "paroskop.wasm"))

    def run(url):
        loads(url, total, shots)
        cut_download(url, total, shots)
        cannot_run(url, shots)
    return status(Server(dist, handler_class=Handler), run)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
