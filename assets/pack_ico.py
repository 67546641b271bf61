#!/usr/bin/env python3
"""Packs raw pixels into one Windows .ico file: 8-bit palette and 32-bit BGRA bitmap entries.

usage: pack_ico.py OUT.ico ENTRY...
  ENTRY is 8:SIZE:PIXELS.rgb:ALPHA.gray (at most 256 colours; alpha below 128 becomes the AND mask)
        or 32:SIZE:PIXELS.rgba
Raw files hold SIZE x SIZE pixels, top row first, one byte per channel.
"""

import struct
import sys

BITMAPINFOHEADER = struct.Struct("<IiiHHIIiiII")
ICONDIR = struct.Struct("<HHH")
ICONDIRENTRY = struct.Struct("<BBBBHHII")


def row_bytes(bits_per_row):
    """A bitmap row is padded to a whole number of 32-bit words."""
    return (bits_per_row + 31) // 32 * 4


def and_mask(size, clear):
    """1 = transparent. Rows go bottom-up, like the colour rows."""
    stride = row_bytes(size)
    out = bytearray()
    for y in reversed(range(size)):
        row = bytearray(stride)
        for x in range(size):
            if clear[y * size + x]:
                row[x // 8] |= 0x80 >> (x % 8)
        out += row
    return bytes(out)


def header(size, bits, image_bytes):
    # The height counts the colour bitmap and the mask together.
    return BITMAPINFOHEADER.pack(40, size, 2 * size, 1, bits, 0, image_bytes, 0, 0, 0, 0)


def read(path, length):
    with open(path, "rb") as f:
        data = f.read()
    if len(data) != length:
        sys.exit(f"pack_ico: {path} holds {len(data)} bytes, expected {length}")
    return data


def paletted(size, rgb_path, alpha_path):
    rgb = read(rgb_path, size * size * 3)
    alpha = read(alpha_path, size * size)
    clear = [a < 128 for a in alpha]
    # Index 0 is black: a masked pixel must draw black in the XOR bitmap so the screen shows through.
    palette = [(0, 0, 0)]
    index = {(0, 0, 0): 0}
    pixels = []
    for i in range(size * size):
        colour = (0, 0, 0) if clear[i] else tuple(rgb[3 * i : 3 * i + 3])
        if colour not in index:
            index[colour] = len(palette)
            palette.append(colour)
        pixels.append(index[colour])
    if len(palette) > 256:
        sys.exit(f"pack_ico: the {size} px picture has {len(palette)} colours, at most 256 fit")
    palette += [(0, 0, 0)] * (256 - len(palette))
    stride = row_bytes(8 * size)
    xor = bytearray()
    for y in reversed(range(size)):
        row = bytes(pixels[y * size : (y + 1) * size])
        xor += row + bytes(stride - size)
    mask = and_mask(size, clear)
    table = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in palette)
    return header(size, 8, len(xor) + len(mask)) + table + bytes(xor) + mask


def truecolour(size, rgba_path):
    rgba = read(rgba_path, size * size * 4)
    xor = bytearray()
    for y in reversed(range(size)):
        for x in range(size):
            r, g, b, a = rgba[4 * (y * size + x) : 4 * (y * size + x) + 4]
            xor += bytes((b, g, r, a))
    # Readers that ignore the alpha channel still get the shape from the mask.
    mask = and_mask(size, [rgba[4 * i + 3] == 0 for i in range(size * size)])
    return header(size, 32, len(xor) + len(mask)) + bytes(xor) + mask


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__)
    out, entries = argv[1], argv[2:]
    images = []
    for entry in entries:
        bits, size, *paths = entry.split(":")
        bits, size = int(bits), int(size)
        if not 1 <= size <= 256:
            sys.exit(f"pack_ico: {size} px does not fit an icon entry")
        if bits == 8 and len(paths) == 2:
            images.append((size, bits, paletted(size, *paths)))
        elif bits == 32 and len(paths) == 1:
            images.append((size, bits, truecolour(size, *paths)))
        else:
            sys.exit(f"pack_ico: cannot read the entry {entry!r}")

    offset = ICONDIR.size + ICONDIRENTRY.size * len(images)
    directory = ICONDIR.pack(0, 1, len(images))
    for size, bits, data in images:
        side = size % 256  # 0 stands for 256
        directory += ICONDIRENTRY.pack(side, side, 0, 0, 1, bits, len(data), offset)
        offset += len(data)
    with open(out, "wb") as f:
        f.write(directory)
        for _, _, data in images:
            f.write(data)


if __name__ == "__main__":
    main(sys.argv)
