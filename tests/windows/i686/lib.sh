# shellcheck shell=bash
# Where the 32-bit Windows programs run: Debian 12's own 32-bit Wine in an i386 Debian 12
# chroot, every i386 process of it run by QEMU's user-mode qemu-i386 (this machine's kernel runs
# no 32-bit code), inside a user and mount namespace of our own with a private binfmt_misc that
# hands i386 programs to qemu-i386. Nothing outside the namespace changes on the machine.
# Sourced; needs `set -euo pipefail`.
#
# KVOR_I686_BASE (default /var/tmp/kvor-i686) holds everything, made once by setup.sh:
#   apt/      a private apt configuration that fetches qemu-user of bookworm-backports
#   qemu/     that package unpacked (never installed): its qemu-i386 is statically linked
#   root/     the i386 chroot with wine, wine32 and their fonts
#   prefix/   the one 32-bit Wine prefix (WINEARCH=win32), seen at the same path in the chroot
#   ready     written last: the set-up is complete (it holds the recipe's version)

KVOR_I686_BASE=$(realpath -m "${KVOR_I686_BASE:-/var/tmp/kvor-i686}")
export KVOR_I686_BASE
# shellcheck disable=SC2034  # for the scripts that source this
{
    i686_root=$KVOR_I686_BASE/root
    i686_qemu=$KVOR_I686_BASE/qemu/usr/bin/qemu-i386
    i686_prefix=$KVOR_I686_BASE/prefix
    i686_stamp=$KVOR_I686_BASE/ready
    # Raised when the set-up changes, so that an older one is made anew.
    i686_recipe="kvor-i686 1: bookworm i386, wine32, qemu-user of bookworm-backports"
    # Inside the chroot: the 32-bit loader and server themselves, not the shell scripts before them
    # (each shell would be emulated too).
    i686_wine=/usr/lib/wine/wine
    i686_wineserver=/usr/lib/wine/wineserver32
}

i686_log() { printf 'i686: %s\n' "$*" >&2; }
i686_fail() {
    i686_log "FAIL: $*"
    exit 1
}

i686_ready() { [[ -f $i686_stamp && $(cat "$i686_stamp") == "$i686_recipe" ]]; }

# Runs COMMAND as root of a new user namespace, with a mount namespace of its own, and exits
# with its status. Every user and group id maps to itself (dpkg gives files to system users),
# so this needs root; the maps are written from here once the namespace is there (this
# unshare would need newuidmap and /etc/subuid for them), and COMMAND waits for them.
i686_namespace() {
    [[ $(id -u) -eq 0 ]] || i686_fail "the 32-bit Windows programs run as root only (a user namespace mapping every id)"
    local pid status=0 own_namespace
    own_namespace=$(readlink /proc/self/ns/user)
    exec 8<&0  # a command put in the background would read from /dev/null
    # shellcheck disable=SC2016  # expanded by the inner shell
    unshare --user --mount -- bash -c \
        'until [[ -n $(</proc/self/uid_map) && -n $(</proc/self/gid_map) ]]; do sleep 0.02; done
         exec "$@"' i686 "$@" <&8 &
    pid=$!
    exec 8<&-
    until [[ $(readlink "/proc/$pid/ns/user" 2>/dev/null || echo gone) != "$own_namespace" ]]; do
        sleep 0.02
    done
    if ! echo "0 0 4294967295" >"/proc/$pid/uid_map" || ! echo "0 0 4294967295" >"/proc/$pid/gid_map"; then
        kill "$pid"
        i686_fail "cannot map the user and group ids of the namespace"
    fi
    wait "$pid" || status=$?
    return "$status"
}
