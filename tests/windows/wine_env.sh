# Sourced by the Wine runner and the Windows end-to-end tests: a quiet Wine that asks nothing,
# sees no fonts of Linux (Windows has none of them), and make_wine_prefix.
here=${here:-$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)}
export WINEDEBUG=-all
# No Mono or Gecko install prompts when a prefix is made, and no entries in Linux's menus, in
# the home that parallel tests share, for the shortcuts an installer makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
# A fontconfig setup that names no font folder: Wine would find Linux's faces through it.
export FONTCONFIG_FILE=$here/no_fonts.conf

# make_wine_prefix DIR DRIVER: a prefix made once (several tests may ask at once), with Wine's
# own fonts, which Debian's Wine does not put in a new prefix (the caption buttons would show
# as letters), and the given display driver (x11, or null for tests that need no screen).
make_wine_prefix() {
    local prefix=$1 driver=$2
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/.ready" ] && exit 0
        rm -rf "$prefix"
        # Wine's output, with its errors, is shown when a step fails.
        export WINEPREFIX=$prefix WINEDEBUG=fixme-all
        {
            wineboot -i &&
            cp /usr/share/wine/fonts/* "$prefix/drive_c/windows/Fonts/" &&
            wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d "$driver" /f &&
            wineserver -w
        } >"$prefix.log" 2>&1 || { echo "FAIL: no Wine prefix: $(cat "$prefix.log")"; exit 1; }
        touch "$prefix/.ready"
    ) 9>"$prefix.lock"
}
