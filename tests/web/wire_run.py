#!/usr/bin/python3
"""The page served by the README's command (scripts/play-web.sh: Caddy with web/Caddyfile),
on a first visit in Chromium, once as a browser that takes brotli and once as one that
takes gzip alone: the script and the wasm come compressed as asked, under their own types
and with "Vary: Accept-Encoding"; every file is revalidated on the next visit
("Cache-Control: no-cache"); the questionnaire is drawn, the bar's words having counted to
the wasm's own size; and the command stops at Ctrl+C, nothing of it left running. The
bytes over the wire are printed, file by file; with --goals they are held to the page's
goals.

usage: wire_run.py DIST_FOLDER [--goals]
"""
import os
import sys
import time

from browser import Caddy
from engines import Chromium
from loading_run import DRAWN, TEXT, amount, status
from page_run import LOADED, SOON, Failure, check

FILES = {"": "text/html", "loader.js": "text/javascript", "paroskop.js": "text/javascript",
         "paroskop.wasm": "application/wasm", "paroskop.png": "image/png"}
COMPRESSED = ("paroskop.js", "paroskop.wasm")
# (what the browser accepts, the encoding the large files come in, the goal in bytes)
ENCODINGS = [("br, gzip", "br", 2.5e6), ("gzip", "gzip", 3.0e6)]


def visit(url, accepted, wasm_bytes):
    """The first visit's answers: {file: (headers, bytes over the wire)}."""
    b = Chromium()
    try:
        b.b.send("Network.enable")
        b.b.send("Network.setExtraHTTPHeaders", headers={"Accept-Encoding": accepted})
        b.open(url)
        b.wait_for(DRAWN, LOADED, "the questionnaire was never drawn")
        # The decoded bytes counted against the wasm's own size, not the compressed one's.
        said = b.evaluate(TEXT % "amount")
        check(said == amount(wasm_bytes, wasm_bytes), "taking %s, the bar's words at the end: %s"
              % (accepted, said))
        end = time.monotonic() + SOON
        while True:
            answers = received(b.b.events, url)
            if set(FILES) <= set(answers):
                return answers
            if time.monotonic() > end:
                raise Failure("not all of the page's files came: %s" % sorted(answers))
            b.evaluate("1")  # the events that came meanwhile
            time.sleep(0.1)
    finally:
        b.close()


def received(events, url):
    """{file: (headers, bytes over the wire)} of the answers that have ended, a file asked
    for twice (the icon: the page's picture and the tab's) counted twice."""
    names, answers = {}, {}
    for event in events:
        params = event.get("params", {})
        if event.get("method") == "Network.responseReceived":
            response = params["response"]
            names[params["requestId"]] = (response["url"][len(url):],
                                          {k.lower(): v for k, v in response["headers"].items()})
        elif event.get("method") == "Network.loadingFinished" and params["requestId"] in names:
            name, headers = names[params["requestId"]]
            answers[name] = (headers, answers.get(name, (None, 0))[1] + params["encodedDataLength"])
    return answers


def main(dist, *options):
    goals = "--goals" in options

    def run(url):
        for accepted, encoding, goal in ENCODINGS:
            answers = visit(url, accepted, os.path.getsize(os.path.join(dist, "paroskop.wasm")))
            for name, kind in FILES.items():
                headers, size = answers[name]
                print("  %-14s %9d bytes over the wire, %s" % (name or "index.html", size,
                                                               headers.get("content-encoding", "as it is")))
                check(headers.get("content-type", "").startswith(kind), "%s: %s" % (name, kind))
                check(headers.get("cache-control") == "no-cache", "%s: revalidated" % name)
                if name in COMPRESSED:
                    check(headers.get("content-encoding") == encoding,
                          "%s, where the browser takes %s: %s" % (name, accepted, encoding))
                    check("accept-encoding" in headers.get("vary", "").lower(),
                          "%s: Vary: Accept-Encoding" % name)
            # The page's own files; the service worker's fetches of what it keeps besides
            # them, which come while this visit ends, are not the page's bytes.
            total = sum(answers[name][1] for name in FILES)
            print("taking %s: %d bytes over the wire" % (accepted, total))
            if goals:
                check(total <= goal, "taking %s: %.2f MB, at most %.1f MB"
                      % (accepted, total / 1e6, goal / 1e6))
    return status(Caddy(dist), run)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
