#!/usr/bin/env bash
# Runs a Windows program under Wine on a private X server (Xvfb), in the Wine prefix PREFIX,
# with a Wine server of its own that is stopped afterwards:
#   with-wine.sh PREFIX PROGRAM.exe [ARG...]
# Exits with the program's exit code. Every process started here is stopped by its PID or,
# for the Wine server and its services, by the server's own -k.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=wine-lib.sh
source "$here/wine-lib.sh"

fail() {
    echo "with-wine: $*" >&2
    exit 1
}

[[ $# -ge 2 ]] || { echo "usage: $0 PREFIX PROGRAM.exe [ARG...]" >&2; exit 2; }
prefix=$1
shift
command -v Xvfb >/dev/null || fail "Xvfb is missing (package xvfb)"

work=$(mktemp -d)
xvfb_pid=""
# shellcheck disable=SC2317  # run by the exit trap
stop_all() {
    wine_stop_server
    if [[ -n "$xvfb_pid" ]]; then
        kill -TERM "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$work"
}
trap stop_all EXIT

# Xvfb picks a free display and writes its number to the file behind descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb_pid=$!
for ((i = 0; i < 100; i++)); do
    [[ -s "$work/display" ]] && break
    kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb stopped"; }
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

wine_use_prefix "$prefix"
wine_start_server

set +e
"$WINE_LOADER" "$@"
status=$?
set -e
exit "$status"
