#!/usr/bin/python3
"""The page as a phone puts it on its home screen and as a messenger previews a link to it,
in Chromium.

Chromium's own verdict (no installability errors, its manifest parsed without errors); the
manifest's promises: the name, in Russian, a window of its own, the page's own background,
its start and scope the page's folder; each icon at the size it claims, at the sizes phones
ask for, and a maskable one whose picture keeps within the safe zone on an opaque
background. The preview's tags, as a messenger reads them from the page's HTML: on the page
as built (with no host's address), and on a build laid out for a host's address
(builds.py), where the tags that need an absolute address are there too, and their picture
is in the folder at the size they say.

usage: home_screen_run.py DIST_FOLDER SCREENSHOT_FOLDER CMAKE -D... -P dist.cmake
"""
import html.parser
import json
import math
import os
import shutil
import sys
import tempfile

from PIL import Image

from builds import lay_out
from page_run import check, open_page, play

HOST = "https://paroskop.example/play/"
SAFE_ZONE = 0.4  # of a maskable icon's width: the radius no phone's mask cuts into
ADDRESSED = ("og:url", "og:image", "og:image:width", "og:image:height", "og:image:alt")


def colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def check_maskable(path, background):
    """Opaque, the page's background all round, and the icon itself filling the safe zone."""
    icon = Image.open(path)
    check(icon.mode == "RGB" or icon.getextrema()[3][0] == 255, "the maskable icon is opaque")
    icon = icon.convert("RGB")
    size = icon.width
    pixels = icon.load()
    outside, inside = [], []
    for y in range(size):
        for x in range(size):
            distance = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / size
            if distance > SAFE_ZONE:
                outside.append(pixels[x, y])
            elif distance < SAFE_ZONE - 0.02:
                inside.append(pixels[x, y])
    check(all(pixel == background for pixel in outside),
          "the maskable icon: the page's background all round the safe zone")
    covered = sum(pixel != background for pixel in inside) / len(inside)
    check(covered > 0.99, "the maskable icon: the picture fills the safe zone (%.3f)" % covered)


def check_manifest(b, url, dist):
    errors = b.b.send("Page.getInstallabilityErrors")["installabilityErrors"]
    check(errors == [], "Chromium finds the page installable %s" % errors)
    found = b.b.send("Page.getAppManifest")
    check(found["url"] == url + "manifest.webmanifest" and not found["errors"],
          "Chromium reads the manifest without errors %s" % found["errors"])
    manifest = json.loads(found["data"])
    check(manifest["name"] == manifest["short_name"] == "Пароскоп" and manifest["lang"] == "ru",
          "the manifest names the program, in Russian")
    check(manifest["display"] == "standalone", "a window of its own")
    check(manifest["start_url"] == manifest["scope"] == "./",
          "its start and scope the page's folder, wherever it is served")
    page = b.evaluate("getComputedStyle(document.body).backgroundColor")
    background = colour(manifest["background_color"])
    check(page == "rgb(%d, %d, %d)" % background, "the page's own background, %s" % page)

    icons = {}
    for icon in manifest["icons"]:
        size = Image.open(os.path.join(dist, icon["src"])).size
        check(icon["sizes"] == "%dx%d" % size and icon["type"] == "image/png",
              "%s: %s as it claims" % (icon["src"], icon["sizes"]))
        icons[icon.get("purpose", "any"), icon["sizes"]] = icon["src"]
    check({("any", "192x192"), ("any", "512x512"), ("maskable", "512x512")} <= icons.keys(),
          "icons at 192 and 512 px, and a maskable one")
    check_maskable(os.path.join(dist, icons["maskable", "512x512"]), background)


class Tags(html.parser.HTMLParser):
    """The preview's tags of a page: Open Graph's and Twitter's, by name."""

    def __init__(self, path):
        super().__init__()
        self.found = {}
        self.feed(open(path, encoding="utf-8").read())

    def handle_starttag(self, tag, attributes):
        attributes = dict(attributes)
        name = attributes.get("property") or attributes.get("name") or ""
        if tag == "meta" and name.startswith(("og:", "twitter:")):
            self.found[name] = attributes["content"]


def check_preview(dist, command):
    tags = Tags(os.path.join(dist, "index.html")).found
    print("the preview's tags as built:", tags)
    check(tags.get("og:title") == "Пароскоп" and tags.get("og:type") == "website"
          and "совместимость" in tags.get("og:description", ""),
          "the preview's title, type and a line in Russian")
    check(tags.get("twitter:card") == "summary" and not set(ADDRESSED) & tags.keys(),
          "built with no address: no tags that need one")

    work = tempfile.mkdtemp(prefix="paroskop-hosted-")
    try:
        hosted = lay_out(command, work, "hosted", HOST)
        tags = Tags(os.path.join(hosted, "index.html")).found
        print("the preview's tags built for %s:" % HOST, tags)
        check(tags.get("og:url") == HOST and tags.get("og:image") == HOST + "preview.png"
              and tags.get("twitter:card") == "summary_large_image" and tags.get("og:image:alt"),
              "built for a host: the page's and the picture's absolute addresses")
        size = Image.open(os.path.join(hosted, "preview.png")).size
        check(size == (int(tags["og:image:width"]), int(tags["og:image:height"])),
              "the preview's picture served with the page, %d × %d as its tags say" % size)
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main(dist, shots, *command):
    def run(b, page, url):
        open_page(b, url)
        check_manifest(b, url, dist)
        check_preview(dist, command)

    return play(dist, shots, "chromium", run, "home-screen-failure")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
