#!/usr/bin/python3
"""Runs one test program built for the browser, as CTest's emulator for it.

The program's script and wasm are served from their folder with a page of their own;
headless Chromium opens it, the test's output is passed on, and its exit status is ours.

usage: run_test.py PROGRAM.js [ARGUMENTS...]
"""
import json
import os
import sys
import time

import websocket

from browser import Browser, Server

PAGE = """<!doctype html>
<meta charset="utf-8">
<div id="screen" style="position: absolute; inset: 0"></div>
<script src="%(script)s"></script>
<script>
  window.testOutput = [];
  window.testExit = null;
  %(entry)s({
    qtContainerElements: [document.getElementById('screen')],
    arguments: %(arguments)s,
    print: (text) => testOutput.push(text),
    printErr: (text) => testOutput.push(text),
    onExit: (code) => { testExit = code; },
    onAbort: (what) => { testOutput.push('aborted: ' + what); testExit = 134; },
  }).catch((error) => { testOutput.push(String(error)); testExit = 1; });
</script>
"""
TIMEOUT = 280  # s, within CTest's own


def main(program, arguments):
    folder, script = os.path.split(os.path.abspath(program))
    # Qt names each program's entry function after the program.
    entry = os.path.splitext(script)[0] + "_entry"
    page = PAGE % {"script": script, "entry": entry, "arguments": json.dumps(arguments)}
    server = Server(folder, pages={"/__test.html": page.encode()})
    browser = Browser()
    try:
        browser.send("Page.navigate", url=server.url + "__test.html")
        end = time.monotonic() + TIMEOUT
        while time.monotonic() < end:
            for line in browser.evaluate("window.testOutput ? testOutput.splice(0) : []") or []:
                print(line, flush=True)
            code = browser.evaluate("window.testExit")
            if code is not None:
                for line in browser.evaluate("testOutput.splice(0)") or []:
                    print(line, flush=True)
                return code
            time.sleep(0.1)
        print("run_test.py: no end after %d s" % TIMEOUT)
        return 1
    except websocket.WebSocketTimeoutException:
        print("run_test.py: the test program holds the page's only thread and never lets go")
        return 1
    finally:
        browser.close()
        server.close()


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2:]))
