#!/usr/bin/python3
"""A returning player's page while a new build is put up, in Chromium: never of two builds,
and of the new one once its files have come.

Two builds laid out by the test from the real one's inputs, every file marked (builds.py),
A and B. A is served and visited, and its service worker keeps it. Then B is put up half
way (its files but A's wasm), as a host copying a build file by file leaves it for a while:
the worker keeps no such build, and the page stays A. Then B whole, its wasm held back while
the worker fetches it: the visit that finds B, and one more while its wasm is held, run A
whole; the wasm let go, B's cache is filled and takes the place of A's, the page of A still
open is given none of B's files, and the next visit runs B whole. Each visit is checked by what the page ran, file by file.

usage: new_build_run.py SCREENSHOT_FOLDER CMAKE -D... -P dist.cmake
"""
import os
import shutil
import sys
import tempfile
import time

from browser import Gate, Server
from builds import FILES_RUN, RECORD_WASM, build_id, kept, lay_out, ran, script_mark
from engines import wait
from page_run import check, open_page, play


def main(shots, *command):
    work = tempfile.mkdtemp(prefix="paroskop-builds-")
    try:
        builds = {mark: lay_out(command, os.path.join(work, mark), mark) for mark in "AB"}
        ids = {mark: build_id(dist) for mark, dist in builds.items()}
        served = os.path.join(work, "served")
        shutil.copytree(builds["A"], served)
        gates = {}
        server = Server(served, gates=gates)
        wasm = Gate()

        def run(b, page, url):
            b.b.send("Page.addScriptToEvaluateOnNewDocument", source=RECORD_WASM)

            def visit(what, mark):
                open_page(b, url)
                found = ran(b, {id: mark for mark, id in ids.items()})
                check(found == dict.fromkeys(FILES_RUN, mark), "%s runs build %s whole: %s"
                      % (what, mark, ", ".join("%s %s" % item for item in found.items())))

            visit("the first visit", "A")
            wait(lambda: kept(b) == [ids["A"]], 60, "the service worker never kept build A")
            # A host half way through putting B up: B's files, but A's wasm still.
            shutil.rmtree(served)
            shutil.copytree(builds["B"], served)
            shutil.copy(os.path.join(builds["A"], "paroskop.wasm"), served)
            half = gates["/paroskop.wasm"] = Gate()
            half.opened.set()
            visit("the visit that finds build B half put up", "A")
            wait(half.asked.is_set, 30, "the half put up build's wasm was never asked for")
            check(wait(lambda: kept(b), 60, "the service worker never came to rest") == [ids["A"]],
                  "a build half put up is not kept: the worker keeps build A still")
            # B whole, its wasm held back while the worker fetches it.
            gates["/paroskop.wasm"] = wasm
            shutil.copy(os.path.join(builds["B"], "paroskop.wasm"), served)
            visit("the visit that finds build B", "A")
            wait(wasm.asked.is_set, 30, "build B's wasm was never asked for")
            time.sleep(1)  # the rest of B's files kept meanwhile
            visit("a visit while build B's wasm comes", "A")
            wasm.opened.set()
            wait(lambda: kept(b) == [ids["B"]], 60, "build B's cache never took the place of A's")
            # The page of A still open, as one still loading would, asks for its program's files.
            for name in ("loader.js", "paroskop.js"):
                got = b.evaluate("fetch('%s').then(answer => answer.ok && answer.text(), () => false)"
                                 % name)
                given = "an error" if not got else "B's" if script_mark(name, "B") in got else "A's"
                check(given != "B's", "the page of A open as B takes over is given none of B's"
                      " %s (%s)" % (name, given))
            visit("the next visit", "B")

        return play(served, shots, "chromium", run, "new-build-failure", server)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
