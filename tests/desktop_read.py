#!/usr/bin/python3
"""The launcher as GLib's desktop code reads it for a menu, and the metainfo as AppStream reads
it for a software centre: the values they act on, against what they must be for this program.
The launcher's program must be on PATH, as GLib refuses an entry whose program it cannot find.

Usage: desktop_read.py LAUNCHER METAINFO
"""
import sys

import gi

gi.require_version("AppStream", "1.0")
gi.require_version("Gio", "2.0")
from gi.repository import AppStream, Gio  # noqa: E402

DESKTOP_ID = "org.paroskop.Paroskop"
failures = []


def expect(what, shown, wanted):
    if shown != wanted:
        failures.append(f"{what}: {shown!r}, must be {wanted!r}")


launcher_path, metainfo_path = sys.argv[1:]
try:
    launcher = Gio.DesktopAppInfo.new_from_filename(launcher_path)
except TypeError:
    sys.exit("FAIL: GLib does not take the launcher (is its program on PATH?)")

# A menu lists it under Games, starts it without a terminal and without arguments (it takes
# none, so it offers to open neither files nor links), and ties its window to it by class.
expect("Name", launcher.get_name(), "Пароскоп")
expect("shown in menus", launcher.should_show(), True)
expect("NoDisplay", launcher.get_nodisplay(), False)
expect("Hidden", launcher.get_is_hidden(), False)
expect("Terminal", launcher.get_boolean("Terminal"), False)
expect("Exec", launcher.get_commandline(), "paroskop")
expect("opens files", launcher.supports_files(), False)
expect("opens links", launcher.supports_uris(), False)
expect("MimeType", launcher.get_supported_types(), [])
expect("main category", (launcher.get_categories() or "").split(";")[0], "Game")
expect("StartupWMClass", launcher.get_startup_wm_class(), DESKTOP_ID)
expect("StartupNotify", launcher.get_boolean("StartupNotify"), True)
expect("Icon", launcher.get_icon().to_string() if launcher.get_icon() else None, DESKTOP_ID)

metadata = AppStream.Metadata()
metadata.set_format_style(AppStream.FormatStyle.METAINFO)
metadata.parse_file(Gio.File.new_for_path(metainfo_path), AppStream.FormatKind.XML)
component = metadata.get_component()

# A software centre shows it as this launcher's program, with the launcher's name and menu.
expect("id", component.get_id(), DESKTOP_ID)
expect("kind", component.get_kind(), AppStream.ComponentKind.DESKTOP_APP)
expect("name", component.get_name(), launcher.get_name())
expect("launchable", component.get_launchable(AppStream.LaunchableKind.DESKTOP_ID).get_entries(),
       [DESKTOP_ID + ".desktop"])
expect("provided binary", component.get_provided_for_kind(AppStream.ProvidedKind.BINARY).get_items(),
       [launcher.get_executable()])
expect("categories", component.get_categories(), [c for c in launcher.get_categories().split(";") if c])
# Who made it, as AppStream 1.0 reads it (0.16 knows only the older, now deprecated form).
if hasattr(component, "get_developer"):
    developer = component.get_developer()
    expect("developer", (developer.get_id(), developer.get_name()), ("org.paroskop", "Paroskop maintainers"))
# It runs on any screen and input: nothing a centre would test the machine for.
expect("requirements", [r.get_item_kind() for r in component.get_requires()], [])

# The texts swear hard ("охуел", "херня") and joke crudely about bodies; nothing else is there.
ratings = component.get_content_ratings()
expect("content ratings", len(ratings), 1)
rating = ratings[0]
expect("rating kind", rating.get_kind(), "oars-1.1")
Value = AppStream.ContentRatingValue
wanted = {"language-profanity": Value.INTENSE, "language-humor": Value.INTENSE,
          "sex-themes": Value.MILD, "drugs-alcohol": Value.MILD}
for attribute in AppStream.ContentRating.get_all_rating_ids():
    expect(f"content rating {attribute}", rating.get_value(attribute),
           wanted.get(attribute, Value.NONE))
expect("minimum age", rating.get_minimum_age(), 14)

if failures:
    print("FAIL: " + "\n      ".join(failures))
    sys.exit(1)
