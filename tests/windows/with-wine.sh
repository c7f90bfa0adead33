#!/usr/bin/env bash
# Runs COMMAND while a Wine server serves the 64-bit Wine prefix PREFIX, and stops it afterwards.
#   tests/windows/with-wine.sh PREFIX COMMAND...      e.g. ... build/windows-x86_64/wineprefix ctest
# Makes the prefix when it is missing. Wine's background services inherit the pipes of whoever
# starts them, so they are started here, with output to /dev/null: otherwise ctest waits on
# them after every test, or for ever.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: tests/windows/with-wine.sh PREFIX COMMAND..." >&2
    exit 2
fi
WINEPREFIX=$(realpath -m "$1")
shift
export WINEPREFIX WINEDEBUG=-all
wine=/usr/lib/wine/wine64
server=/usr/lib/wine/wineserver

if [[ ! -f $WINEPREFIX/system.reg ]]; then
    mkdir -p "$WINEPREFIX"
    # No Mono or Gecko: nothing here needs .NET or HTML, and their installers would ask.
    WINEDLLOVERRIDES="mscoree,mshtml=" "$wine" wineboot -i </dev/null >/dev/null 2>&1
    "$server" -w  # the prefix is complete once its server has written it out and ended
fi

trap '"$server" -k >/dev/null 2>&1 || true' EXIT
"$server" -p </dev/null >/dev/null 2>&1 || true  # fails when one is running already: fine
"$wine" cmd /c exit </dev/null >/dev/null 2>&1
"$@"
