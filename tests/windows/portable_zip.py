#!/usr/bin/env python3
"""The portable zip as a Windows user unpacks it: one folder holding the very exe of dist/,
the licence and the notices, every member whole, and the exe and the zip within the sizes
promised for a download."""
import pathlib
import sys
import zipfile

EXE_LIMIT = 12_000_000
ZIP_LIMIT = 5_000_000


def fail(message):
    sys.exit(f"FAIL: {message}")


def main(dist, licence):
    dist = pathlib.Path(dist)
    (path,) = dist.glob("paroskop-*-windows.zip")
    folder = path.name.removesuffix("-windows.zip")
    exe = (dist / "paroskop.exe").read_bytes()
    with zipfile.ZipFile(path) as archive:
        names = sorted(archive.namelist())
        members = ("", "paroskop.exe", "LICENSE.txt", "NOTICES.txt")
        expected = sorted(f"{folder}/{name}" for name in members)
        if names != expected:
            fail(f"the zip holds {names}, not {expected}")
        broken = archive.testzip()
        if broken:
            fail(f"{broken} does not unpack whole")
        if archive.read(f"{folder}/paroskop.exe") != exe:
            fail("the exe in the zip is not the exe of dist/")
        if archive.read(f"{folder}/LICENSE.txt") != pathlib.Path(licence).read_bytes():
            fail("LICENSE.txt is not the project's licence")
        if b"Qt" not in archive.read(f"{folder}/NOTICES.txt"):
            fail("NOTICES.txt does not name Qt")
    if len(exe) > EXE_LIMIT:
        fail(f"the exe is {len(exe):,} bytes, over {EXE_LIMIT:,}")
    if path.stat().st_size > ZIP_LIMIT:
        fail(f"the zip is {path.stat().st_size:,} bytes, over {ZIP_LIMIT:,}")
    print(f"exe {len(exe):,} B, zip {path.stat().st_size:,} B")


if __name__ == "__main__":
    main(*sys.argv[1:])
