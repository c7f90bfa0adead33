#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs a Windows program under Wine on a private X server (Xvfb), inside Wine's virtual desktop,
# in the Wine prefix PREFIX, with a Wine server of its own that is stopped afterwards:
#   with-wine-display.sh PREFIX PROGRAM.exe [ARG...]
# Exits with the program's exit code. Every process started here is stopped by its PID or,
# for the Wine server and its services, by the server's own -k.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=../e2e/lib.sh
source "$here/../e2e/lib.sh"
# shellcheck source=wine-lib.sh
source "$here/wine-lib.sh"

[[ $# -ge 2 ]] || { echo "usage: $0 PREFIX PROGRAM.exe [ARG...]" >&2; exit 2; }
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
# Top-level windows are drawn inside one virtual desktop: no window manager is needed, and
# showing or hiding a window waits for none.
wine_use_virtual_desktop kvor-tests 1024x768 0

set +e
"$WINE_LOADER" "$@"
status=$?
set -e
exit "$status"
