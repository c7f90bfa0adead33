#!/usr/bin/env bash
# Runs a test program with KVOR_FULL_DISK naming an empty folder on a small file system of its
# own: a tmpfs of SIZE, in a user and mount namespace that nothing else sees and that ends with
# the program. Exits with the program's exit code, or 77 (a skipped test) where the machine
# gives no such namespace.
#   on-full-disk.sh SIZE PROGRAM [ARG...]
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 SIZE PROGRAM [ARG...]" >&2; exit 2; }
if [[ -z "${KVOR_FULL_DISK_NAMESPACE:-}" ]]; then
    if ! unshare --user --map-root-user --mount true 2>/dev/null; then
        echo "on-full-disk: this machine gives no mount namespace: skipped" >&2
        exit 77
    fi
    KVOR_FULL_DISK_NAMESPACE=1 exec unshare --user --map-root-user --mount bash "$0" "$@"
fi
size=$1
shift
folder=$(mktemp -d "${TMPDIR:-/tmp}/kvor-full-disk.XXXXXX")
# shellcheck disable=SC2064  # the folder is known now
trap "umount '$folder' 2>/dev/null; rmdir '$folder'" EXIT
mount -t tmpfs -o "size=$size" kvor-full-disk "$folder"
set +e
KVOR_FULL_DISK=$folder "$@"
status=$?
set -e
exit "$status"
