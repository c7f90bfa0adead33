#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs a Windows program under Wine on a private X server (Xvfb), inside Wine's virtual desktop,
# in the Wine prefix PREFIX, with a Wine server of its own that is stopped afterwards:
#   with-wine-display.sh [--dpi DPI] PREFIX PROGRAM.exe [ARG...]
# --dpi sets the screen's dots per inch that the program sees (96 unless given; 144 is 150 %).
# Exits with the program's exit code. Every process started here is stopped by its PID or,
# for the Wine server and its services, by the server's own -k.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=wine-lib.sh
source "$here/wine-lib.sh"

usage() { echo "usage: $0 [--dpi DPI] PREFIX PROGRAM.exe [ARG...]" >&2; exit 2; }
dpi=96
if [[ "${1:-}" == --dpi ]]; then
    [[ $# -ge 2 && "$2" =~ ^[0-9]+$ ]] || usage
    dpi=$2
    shift 2
fi
[[ $# -ge 2 ]] || usage
prefix=$1
shift
command -v Xvfb >/dev/null || { echo "with-wine-display: Xvfb is missing (package xvfb)" >&2; exit 2; }

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kvor-wine.XXXXXX")
# shellcheck disable=SC2317  # run by the exit trap
stop_all() {
    wine_stop_server
    e2e_cleanup
}
trap stop_all EXIT

e2e_start_x wine
wine_use_prefix "$prefix"
wine_start_server
wine_set_dpi "$dpi"
# Programs see the DPI from the next start of the server on.
wine_stop_server
wine_start_server
# Top-level windows are drawn inside one virtual desktop: no window manager is needed, and
# showing or hiding a window waits for none. It is as large as the X screen: the main window
# at 200 % reaches past 1024 pixels.
wine_use_virtual_desktop kvor-tests 1280x1024 0

set +e
"$WINE_LOADER" "$@"
status=$?
set -e
exit "$status"
