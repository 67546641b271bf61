#!/usr/bin/python3
"""The page's pictures for a phone's home screen and for a link's preview in a messenger.

From the program's icon as drawn (512 px): the icon at the sizes phones ask for, 192 and
512 px, and a maskable one, which a phone cuts to its own shape (a circle, a rounded
square): the icon inside the safe zone on the page's background. From a screenshot of the
page: the preview, cut from its middle at the size the previews show whole.

usage: pictures.py ICON SCREENSHOT DIST_FOLDER
"""
import os
import sys

from PIL import Image

BACKGROUND = (0x3A, 0x6E, 0xA5)  # the page's own, web/index.html
# Of a maskable icon's width, what the round icon takes: within the safe zone, the circle of
# 80 % that no phone's mask cuts into, with room for the resampled edge's last soft pixels.
MASKABLE_SHARE = 0.78
PREVIEW = (1200, 630)  # 1.91 : 1, as Open Graph's large previews are shown


def main(icon_file, screenshot_file, dist):
    def save(picture, name):
        picture.save(os.path.join(dist, name), optimize=True)

    icon = Image.open(icon_file).convert("RGBA")
    if icon.size != (512, 512):
        sys.exit("%s: %d × %d, the icon is drawn at 512 × 512" % ((icon_file,) + icon.size))
    save(icon.resize((192, 192), Image.LANCZOS), "icon-192.png")
    save(icon, "icon-512.png")
    inner = round(icon.width * MASKABLE_SHARE)
    maskable = Image.new("RGBA", icon.size, BACKGROUND + (255,))
    maskable.alpha_composite(icon.resize((inner, inner), Image.LANCZOS),
                             ((icon.width - inner) // 2, (icon.height - inner) // 2))
    save(maskable.convert("RGB"), "icon-maskable.png")

    shot = Image.open(screenshot_file).convert("RGB")
    if shot.width < PREVIEW[0] or shot.height < PREVIEW[1]:
        sys.exit("%s: smaller than the preview's %d × %d" % ((screenshot_file,) + PREVIEW))
    left, top = (shot.width - PREVIEW[0]) // 2, (shot.height - PREVIEW[1]) // 2
    save(shot.crop((left, top, left + PREVIEW[0], top + PREVIEW[1])), "preview.png")


if __name__ == "__main__":
    main(*sys.argv[1:])
