#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs a 32-bit Windows program under the chroot's Wine, in the current folder, with the
# caller's standard streams and environment (WINEPREFIX, DISPLAY); exits with its exit code.
#   wine.sh PROGRAM.exe ARGUMENT...
# Only inside run.sh, which makes the namespace that i386 programs run in.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
[[ ${KVOR_I686_INSIDE:-} == 1 ]] || i686_fail "32-bit Windows programs run only inside tests/windows/i686/run.sh"
export WINEPREFIX=${WINEPREFIX:-$i686_prefix} WINEDEBUG=${WINEDEBUG:--all}
exec unshare --root="$i686_root" --wd="$PWD" -- "$i686_wine" "$@"
