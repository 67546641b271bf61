#!/usr/bin/python3
"""A returning player's page while a new build is put up, in Chromium: never of two builds,
and of the new one at the visit after the one that finds it.

Two builds laid out by the test from the real one's inputs, every file marked (builds.py),
A and B; to the worker, a build put up again after another is a new build too. A is served
and visited, and its service worker keeps it. Then B is put up half way (its files but A's
wasm), as a host copying a build file by file leaves it for a while: the worker keeps no
such build, and the page stays A. Then B whole, its wasm held back while the worker fetches
it: the visit that finds B, and one more while its wasm is held, run A whole; the wasm let
go, B's cache is filled and takes the place of A's, the page of A still open is given none
of B's files, and the next visit runs B whole.

Then A again, nothing held, and the player's visits counted until A shows: the visit that
finds it and the one after. Then B again while a second tab opens the page and is still
loading its program (its own request for the wasm held in the page): the first tab, loaded,
hands over, the tab still loading is given none of B's program, says it could not load,
and «Сыграть ещё раз» there runs B whole. Each visit is checked by what the page ran, file
by file.

usage: new_build_run.py SCREENSHOT_FOLDER CMAKE -D... -P dist.cmake
"""
import os
import shutil
import sys
import tempfile

from browser import Gate, Server
from builds import (FILES_RUN, HOLD_WASM, RECORD_WASM, build_id, cached, installed, kept,
                    kept_files, lay_out, ran, script_mark, waiting, whole)
from engines import wait
from loading_run import SHOWN, TEXT
from page_run import check, open_page, play

FOUND = 60  # s, for the worker to fetch and check a build's files on a loaded machine


def main(shots, *command):
    work = tempfile.mkdtemp(prefix="paroskop-builds-")
    try:
        builds = {mark: lay_out(command, os.path.join(work, mark), mark) for mark in "AB"}
        ids = {mark: build_id(dist) for mark, dist in builds.items()}
        marks = {id: mark for mark, id in ids.items()}
        served = os.path.join(work, "served")
        shutil.copytree(builds["A"], served)
        gates = {}
        server = Server(served, gates=gates)

        def put_up(mark):
            """The build's files in the served folder, dated now as a host's copy is: a file
            dated before the one it replaces would be taken for the browser's copy of it."""
            shutil.rmtree(served)
            shutil.copytree(builds[mark], served, copy_function=shutil.copy)

        def checked():
            """Asked once the browser has checked the server for a new build."""
            gate = gates["/service-worker.js"] = Gate()
            gate.opened.set()
            return gate.asked

        def run(b, page, url):
            b.b.send("Page.addScriptToEvaluateOnNewDocument", source=RECORD_WASM)

            def visit(what, mark):
                open_page(b, url)
                found = ran(b, marks)
                check(found == dict.fromkeys(FILES_RUN, mark), "%s runs build %s whole: %s"
                      % (what, mark, ", ".join("%s %s" % item for item in found.items())))

            visit("the first visit", "A")
            wait(lambda: kept(b) == [ids["A"]], FOUND, "the service worker never kept build A")
            # A host half way through putting B up: B's files, but A's wasm still.
            put_up("B")
            shutil.copy(os.path.join(builds["A"], "paroskop.wasm"), served)
            half = gates["/paroskop.wasm"] = Gate()
            half.opened.set()
            visit("the visit that finds build B half put up", "A")
            wait(half.asked.is_set, FOUND, "the half put up build's wasm was never asked for")
            check(wait(lambda: kept(b), FOUND, "the service worker never came to rest") == [ids["A"]],
                  "a build half put up is not kept: the worker keeps build A still")
            # B whole, its wasm held back while the worker fetches it.
            wasm = gates["/paroskop.wasm"] = Gate()
            shutil.copy(os.path.join(builds["B"], "paroskop.wasm"), served)
            visit("the visit that finds build B", "A")
            wait(wasm.asked.is_set, FOUND, "build B's wasm was never asked for")
            rest = set(kept_files(builds["B"])) - {"paroskop.wasm"}
            wait(lambda: set(cached(b, ids["B"]) or ()) == rest, FOUND,
                 "build B's files other than its wasm were never kept")
            visit("a visit while build B's wasm comes", "A")
            wasm.opened.set()
            wait(lambda: kept(b) == [ids["B"]], FOUND, "build B's cache never took the place of A's")
            # The page of A still open, as one still loading would, asks for its program's files.
            for name in ("loader.js", "paroskop.js"):
                got = b.evaluate("fetch('%s').then(answer => answer.ok && answer.text(), () => false)"
                                 % name)
                given = "an error" if not got else "B's" if script_mark(name, "B") in got else "A's"
                check(given != "B's", "the page of A open as B takes over is given none of B's"
                      " %s (%s)" % (name, given))
            visit("the next visit", "B")

            visits_until(b, url, "A")
            still_loading(b, url, "B")

        def visits_until(b, url, mark):
            """The build put up whole, and a returning player's visits counted until it shows:
            after each, the worker given its time to fetch the build and to take over."""
            put_up(mark)
            shown = []
            while len(shown) < 4 and mark not in shown:
                asked = checked()
                open_page(b, url)
                shown.append(whole(ran(b, marks)))
                wait(lambda: installed(b, ids[mark]), FOUND, "build %s was never kept" % mark)
                try:
                    wait(lambda: not waiting(b), 20, "")
                except TimeoutError:
                    pass  # no page handed over: the next visit finds the worker waiting
            before = "AB".replace(mark, "")
            check(shown == [before, mark], "build %s put up: the visit that finds it runs %s, the"
                  " next one %s (visits ran: %s)" % (mark, before, mark, "; ".join(shown)))
            # The last visit's own check, which finds nothing new, made before another build
            # is put up.
            wait(asked.is_set, FOUND, "the browser never checked for a new build")

        def still_loading(b, url, mark):
            """The build put up while a second tab is still loading the page of the build
            before: the first tab, loaded, hands over, and the second one runs none of the
            new build's program, says so, and runs the new build whole at its new try."""
            before = marks[wait(lambda: kept(b), FOUND, "the service worker never came to rest")[0]]
            put_up(mark)
            loading = b.tab()
            try:
                loading.b.send("Page.addScriptToEvaluateOnNewDocument", source=RECORD_WASM)
                hold = loading.b.send("Page.addScriptToEvaluateOnNewDocument", source=HOLD_WASM)
                loading.open(url)
                loading.wait_for("self.wasmHeld", FOUND, "the second tab never asked for its wasm")
                wait(lambda: kept(b) == [ids[mark]], FOUND,
                     "build %s never took over from the pages of %s, one of them loaded" % (mark, before))
                loading.b.send("Page.removeScriptToEvaluateOnNewDocument", **hold)
                loading.evaluate("letWasmGo()")
                loading.wait_for("document.getElementById('cover').hidden || %s" % (SHOWN % "message"),
                                 FOUND, "the tab still loading as %s took over never went on" % mark)
                found = ran(loading, marks)
                check(mark not in found.values(), "a tab of %s still loading its program as %s"
                      " takes over runs none of %s's files: %s" % (before, mark, mark, whole(found)))
                said = loading.evaluate(TEXT % "message")
                check(said.startswith("Не удалось загрузить Пароскоп.") and loading.evaluate(SHOWN % "again"),
                      "that tab says it could not load, and offers «Сыграть ещё раз»: " + said)
                box = loading.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                                       "(document.getElementById('again').getBoundingClientRect())")
                for kind in ("move", "press", "release"):
                    loading.mouse(kind, *box)
                loading.wait_for("document.getElementById('cover').hidden", FOUND,
                                 "«Сыграть ещё раз» never loaded the page")
                check(whole(ran(loading, marks)) == mark,
                      "«Сыграть ещё раз» there runs build %s whole" % mark)
            finally:
                loading.close()

        return play(served, shots, "chromium", run, "new-build-failure", server)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
