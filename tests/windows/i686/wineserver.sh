#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs the chroot's 32-bit Wine server for WINEPREFIX with ARGUMENTs (-p, -k, -w), as wine.sh
# runs Wine.
#   wineserver.sh ARGUMENT...
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
[[ ${KVOR_I686_INSIDE:-} == 1 ]] || i686_fail "the 32-bit Wine server runs only inside tests/windows/i686/run.sh"
export WINEPREFIX=${WINEPREFIX:-$i686_prefix}
exec unshare --root="$i686_root" --wd=/ -- "$i686_wineserver" "$@"
