# shellcheck shell=bash
# Helpers for running Windows programs under Wine in a private prefix: the machine's 64-bit
# Wine, a prefix inside the build tree, and a Wine server that runs for one test and is stopped
# after it. Sourced; needs `set -euo pipefail`. The 32-bit programs run under another Wine
# (tests/windows/i686/run.sh), which sets KVOR_WINE_LOADER and KVOR_WINE_SERVER to its own, and
# KVOR_WINE_PREFIX_TEMPLATE to a prefix that new ones are copied from (making one takes long there).

WINE_LOADER=${KVOR_WINE_LOADER:-/usr/lib/wine/wine64}
WINE_SERVER=${KVOR_WINE_SERVER:-/usr/lib/wine/wineserver}

# Points Wine at PREFIX (made on first use, under a lock so that parallel tests wait for one
# another) and keeps it quiet: no debug output, no offer to install Mono or Gecko, no menu
# entries on the build machine.
wine_use_prefix() {
    WINEPREFIX=$(realpath -m "$1")
    export WINEPREFIX WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=;winemenubuilder.exe="
    [[ -x "$WINE_LOADER" && -x "$WINE_SERVER" ]] ||
        { echo "wine: $WINE_LOADER is missing (package wine64)" >&2; return 2; }
    mkdir -p "$(dirname "$WINEPREFIX")"
    (
        flock 9
        if [[ ! -f "$WINEPREFIX/system.reg" && -n "${KVOR_WINE_PREFIX_TEMPLATE:-}" ]]; then
            wine_copy_prefix "$KVOR_WINE_PREFIX_TEMPLATE" "$WINEPREFIX"
        elif [[ ! -f "$WINEPREFIX/system.reg" ]]; then
            DISPLAY="" "$WINE_LOADER" wineboot -i </dev/null >/dev/null 2>&1
            "$WINE_SERVER" -w
            # Debian's Wine doesn't look for its own fonts (package fonts-wine) where that
            # package puts them; in the prefix's font folder it finds them: Marlett for the
            # frames' buttons, MS Sans Serif, Tahoma.
            cp /usr/share/wine/fonts/*.ttf "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null || true
        fi
    ) 9>"$WINEPREFIX.lock"
}

# Makes the prefix TO a copy of the prefix FROM (about 600 MB, most of it Wine's DLLs): hard
# links where both are on one file system, with copies of their own of the files at the top,
# the registry, which Wine's server rewrites.
wine_copy_prefix() {
    local from=$1 to=$2 file
    rm -rf "$to"
    if cp -al "$from" "$to" 2>/dev/null; then
        for file in "$from"/*; do
            [[ -f $file && ! -L $file ]] && cp --remove-destination -p "$file" "$to/"
        done
        cp --remove-destination -p "$from"/.update-timestamp "$to/" 2>/dev/null || true
    else
        rm -rf "$to"
        cp -a "$from" "$to"
    fi
}

# Starts the prefix's server with every output of it and of Wine's background services sent
# to /dev/null: inheriting a test runner's pipes, they would hold it up until they end.
wine_start_server() {
    "$WINE_SERVER" -p </dev/null >/dev/null 2>&1
    "$WINE_LOADER" cmd /c exit </dev/null >/dev/null 2>&1
}

# Stops the prefix's server and every Windows process that runs under it.
wine_stop_server() {
    "$WINE_SERVER" -k >/dev/null 2>&1 || true
    "$WINE_SERVER" -w >/dev/null 2>&1 || true
}

# Imports a registry file (REGEDIT4 text) into the prefix.
wine_import_registry() {
    "$WINE_LOADER" regedit /S "$(winepath_of "$1")" </dev/null >/dev/null 2>&1
}

# The Windows path of a Unix path (Wine maps the root to drive Z:).
winepath_of() {
    local path
    path=$(realpath "$1")
    printf 'Z:%s' "${path//\//\\}"
}

# Makes every program of the prefix run in Wine's virtual desktop NAME of WIDTHxHEIGHT pixels,
# where Wine draws the window frames itself, as Windows does (no X window manager is needed),
# with a task bar when SHELL is 1. Fonts that Windows has and these machines don't are
# replaced by metric-compatible or similar free ones.
wine_use_virtual_desktop() {
    local name=$1 size=$2 shell=$3 reg
    reg=$(mktemp --suffix=.reg)
    cat >"$reg" <<REG
REGEDIT4

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer]
"Desktop"="$name"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops]
"$name"="$size"

[HKEY_CURRENT_USER\\Software\\Wine\\Explorer\\Desktops\\$name]
"EnableShell"=dword:0000000$shell

[HKEY_CURRENT_USER\\Software\\Wine\\Fonts\\Replacements]
"Times New Roman"="Liberation Serif"
"Verdana"="DejaVu Sans"
REG
    wine_import_registry "$reg"
    rm -f "$reg"
}

# Sets the screen's dots per inch that the prefix's programs see (96 is 100 % text size, 144
# is 150 %); programs started after the next start of the server see it.
wine_set_dpi() {
    local reg
    reg=$(mktemp --suffix=.reg)
    printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Control Panel\\Desktop]\n"LogPixels"=dword:%08x\n' "$1" >"$reg"
    wine_import_registry "$reg"
    rm -f "$reg"
}
