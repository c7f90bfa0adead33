#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs COMMAND where the 32-bit Windows programs run (lib.sh says how): makes the set-up when it
# is missing (setup.sh), enters the namespace with the project's tree laid into the chroot,
# starts the one Wine server of the one 32-bit prefix with Wine's services, runs COMMAND, and
# stops the server and everything under it. Inside, wine.sh runs a program and wine-lib.sh's
# helpers use the 32-bit Wine (KVOR_WINE_LOADER, KVOR_WINE_SERVER).
#   tests/windows/i686/run.sh COMMAND...     e.g. ... ctest --test-dir build/windows-i686
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

[[ $# -ge 1 ]] || { echo "usage: tests/windows/i686/run.sh COMMAND..." >&2; exit 2; }

if [[ ${KVOR_I686_INSIDE:-} != 1 ]]; then
    "$here/setup.sh"
    project=$(realpath "$here/../../..")
    i686_namespace bash "$here/inside.sh" --bind "$project" --bind "$i686_prefix" -- "$here/run.sh" "$@"
    exit
fi

export WINEPREFIX=$i686_prefix WINEDEBUG=-all
export KVOR_WINE_LOADER=$here/wine.sh KVOR_WINE_SERVER=$here/wineserver.sh
export KVOR_WINE_PREFIX_TEMPLATE=$i686_prefix
# shellcheck disable=SC2317  # run by the exit trap
stop_server() {
    "$here/wineserver.sh" -k >/dev/null 2>&1 || true
    "$here/wineserver.sh" -w >/dev/null 2>&1 || true
}
trap stop_server EXIT
# Wine's background services inherit the pipes of whoever starts them: started here with
# output to /dev/null, or a test runner waits on them after every test.
timeout 60 "$here/wineserver.sh" -p </dev/null >/dev/null 2>&1 || true
timeout 300 "$here/wine.sh" cmd /c exit </dev/null >/dev/null 2>&1 || i686_fail "the 32-bit Wine does not start"
"$@"
