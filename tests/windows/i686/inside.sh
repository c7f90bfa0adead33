#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs inside the namespace that lib.sh's i686_namespace makes: hands i386 programs to
# qemu-i386 through a binfmt_misc of this namespace, lays the machine's /proc, /sys, /dev and
# /tmp and each DIR into the chroot at their own paths, then runs COMMAND (outside the chroot;
# wine.sh enters it).
#   inside.sh [--bind DIR]... -- COMMAND...
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

binds=()
while [[ $# -gt 0 && $1 != -- ]]; do
    [[ $1 == --bind && $# -ge 2 ]] || i686_fail "usage: inside.sh [--bind DIR]... -- COMMAND..."
    binds+=("$(realpath "$2")")
    shift 2
done
[[ $# -ge 2 ]] || i686_fail "usage: inside.sh [--bind DIR]... -- COMMAND..."
shift

# A binfmt_misc mounted in a user namespace is that namespace's own (Linux 6.7 and later). F
# opens qemu-i386 now, so it needn't be inside the chroot; every i386 ELF program, Wine's server
# and services too, runs under it.
binfmt=$KVOR_I686_BASE/binfmt
mkdir -p "$binfmt"
mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null ||
    i686_fail "cannot mount a binfmt_misc of our own (needs Linux 6.7 or later; this is $(uname -r))"
magic='\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'
mask='\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'
echo ":kvor-i386:M::$magic:$mask:$i686_qemu:F" >"$binfmt/register" ||
    i686_fail "cannot register $i686_qemu for i386 programs"

bind_into_root() {
    local how=$1 dir=$2
    mkdir -p "$i686_root$dir"
    mount "$how" "$dir" "$i686_root$dir"
}
bind_into_root --rbind /proc
bind_into_root --rbind /sys
bind_into_root --rbind /dev
bind_into_root --bind /tmp
for dir in "${binds[@]}"; do bind_into_root --bind "$dir"; done

export KVOR_I686_INSIDE=1
exec "$@"
