#!/usr/bin/python3
"""A returning player with no network, in one browser engine (Chromium unless named): the
page visited once and its service worker's cache filled with the build; then the network
cut off (the page's server stopped: Chromium's offline emulation would leave the worker's
own fetches online), a file the worker does not keep shown unreachable, and a whole run
played from the page as the worker keeps it, as page_run.py plays one. Screenshots are left
in the given folder's offline/.

usage: offline_run.py DIST_FOLDER SCREENSHOT_FOLDER [chromium|firefox|webkit]
"""
import os
import sys

import page_run
from browser import Server
from builds import build_id, kept
from engines import wait
from page_run import check, open_page, play


def main(dist, shots, engine="chromium"):
    build = build_id(dist)

    def run(b, page, url):
        open_page(b, url)
        wait(lambda: kept(b) == [build], 60, "the service worker never kept the build")
        server.close()
        reached = "fetch('preview.png', {cache: 'no-store'}).then(() => true, () => false)"
        check(not b.evaluate(reached), "no network: a file the worker does not keep is not reached")
        page_run.run(b, page, url)
        check(b.evaluate("navigator.serviceWorker.controller !== null"),
              "the run played from the service worker")

    server = Server(dist)
    return play(dist, os.path.join(shots, "offline"), engine, run, "failure", server)


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
