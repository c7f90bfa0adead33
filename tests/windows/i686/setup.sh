#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Makes what the 32-bit Windows programs run in (lib.sh says what and where), unless a complete
# one is there already: about 5 minutes and 1.5 GB, from Debian's archive. A set-up that was
# cut short is made anew on the next call: only a complete one gets the stamp.
#   tests/windows/i686/setup.sh
# Needs root, debootstrap, and Linux 6.7 or later. KVOR_DEBIAN_MIRROR picks another mirror.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

mirror=${KVOR_DEBIAN_MIRROR:-http://deb.debian.org/debian}
# Each step's time limit: a stalled download or a hung emulated program fails the set-up
# instead of holding up the tests (a step takes a few minutes on a machine with nothing else to do).
limit=1800

mkdir -p "$KVOR_I686_BASE"
exec 9>"$KVOR_I686_BASE.lock"
flock 9  # a second caller waits, then finds it made
i686_ready && exit 0
command -v debootstrap >/dev/null || i686_fail "debootstrap is missing (scripts/install-deps)"
i686_log "making the 32-bit Windows test machinery in $KVOR_I686_BASE (about 5 minutes)"
started=$SECONDS
rm -rf "${KVOR_I686_BASE:?}"/{apt,qemu,root,prefix,binfmt,ready}

# qemu-i386 of QEMU 10 (bookworm's 7.2 loses Wine in traps and crashes): downloaded through an
# apt configuration of our own, so the machine's sources and package lists stay as they are,
# and unpacked, not installed.
apt_dir=$KVOR_I686_BASE/apt
mkdir -p "$apt_dir"/{lists/partial,cache/archives/partial,sources.d}
echo "deb $mirror bookworm-backports main" >"$apt_dir/sources.list"
: >"$apt_dir/status"
cat >"$apt_dir/apt.conf" <<CONF
Dir::Etc::SourceList "$apt_dir/sources.list";
Dir::Etc::SourceParts "$apt_dir/sources.d";
Dir::State::Lists "$apt_dir/lists";
Dir::State::Status "$apt_dir/status";
Dir::Cache "$apt_dir/cache";
APT::Architecture "amd64";
CONF
export APT_CONFIG=$apt_dir/apt.conf
timeout 600 apt-get -q update >"$apt_dir/update.log" 2>&1 || { cat "$apt_dir/update.log" >&2; i686_fail "apt-get update of bookworm-backports"; }
(cd "$apt_dir/cache" && timeout 600 apt-get -q download qemu-user >"$apt_dir/download.log" 2>&1) ||
    { cat "$apt_dir/download.log" >&2; i686_fail "apt-get download qemu-user"; }
unset APT_CONFIG
deb=$(echo "$apt_dir"/cache/qemu-user_*.deb)
dpkg-deb -x "$deb" "$KVOR_I686_BASE/qemu"
[[ -x $i686_qemu ]] || i686_fail "no qemu-i386 in $deb"
find "$KVOR_I686_BASE/qemu" -type f ! -path "$i686_qemu" -delete  # the other 350 MB: other CPUs
version=$("$i686_qemu" --version | head -n 1)
if [[ ! $version =~ version\ ([0-9]+) ]] || ((BASH_REMATCH[1] < 10)); then
    i686_fail "qemu-i386 of version 10 or later wanted, got: $version"
fi
i686_log "$version"

# The i386 Debian: the first stage unpacks on this machine; the second runs the i386 programs,
# in the namespace, where mknod is refused: debootstrap's test that devices can be made is
# skipped as in an LXC container (the first stage made the nodes it needs).
timeout "$limit" debootstrap --foreign --arch=i386 --variant=minbase bookworm "$i686_root" "$mirror" \
    >"$KVOR_I686_BASE/debootstrap.log" 2>&1 ||
    { tail -n 20 "$KVOR_I686_BASE/debootstrap.log" >&2; i686_fail "debootstrap, first stage"; }
in_namespace() { i686_namespace bash "$here/inside.sh" "$@"; }
# dpkg needn't sync each file it unpacks: one sync before the stamp does.
mkdir -p "$i686_root/etc/dpkg/dpkg.cfg.d"
echo force-unsafe-io >"$i686_root/etc/dpkg/dpkg.cfg.d/kvor-unsafe-io"
in_namespace -- timeout "$limit" env container=lxc chroot "$i686_root" /debootstrap/debootstrap --second-stage \
    >>"$KVOR_I686_BASE/debootstrap.log" 2>&1 ||
    { tail -n 20 "$KVOR_I686_BASE/debootstrap.log" >&2; i686_fail "debootstrap, second stage"; }
i686_log "i386 Debian made after $((SECONDS - started)) s"

# Wine and what it loads: the X client libraries that its X11 driver opens, its own fonts
# (Marlett draws the frames' buttons) and the fonts that replace Windows' ones.
cp /etc/resolv.conf "$i686_root/etc/resolv.conf"
packages=(wine wine32 fonts-wine fonts-dejavu-core fonts-liberation2
    libxcomposite1 libxcursor1 libxfixes3 libxi6 libxinerama1 libxrandr2 libxrender1 libxxf86vm1)
in_namespace -- timeout "$limit" chroot "$i686_root" /bin/sh -c \
    "apt-get -q update && DEBIAN_FRONTEND=noninteractive apt-get -q install -y --no-install-recommends \$* && apt-get clean" \
    sh "${packages[@]}" >"$KVOR_I686_BASE/apt-install.log" 2>&1 ||
    { tail -n 20 "$KVOR_I686_BASE/apt-install.log" >&2; i686_fail "installing Wine in the chroot"; }
i686_log "Wine installed after $((SECONDS - started)) s"

# The 32-bit prefix, without Mono or Gecko (nothing here needs .NET or HTML). Debian's Wine
# doesn't look for its own fonts where fonts-wine puts them; in the prefix it finds them.
mkdir -p "$i686_prefix"
in_namespace --bind "$i686_prefix" -- timeout 600 unshare --root="$i686_root" env WINEPREFIX="$i686_prefix" WINEARCH=win32 \
    WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" DISPLAY= /bin/sh -c \
    "$i686_wine wineboot -i && $i686_wineserver -w" </dev/null >"$KVOR_I686_BASE/wineboot.log" 2>&1 ||
    { tail -n 20 "$KVOR_I686_BASE/wineboot.log" >&2; i686_fail "making the 32-bit Wine prefix"; }
[[ -f $i686_prefix/system.reg ]] || i686_fail "wineboot made no prefix"
cp "$i686_root"/usr/share/wine/fonts/*.ttf "$i686_prefix/drive_c/windows/Fonts/"

sync -f "$i686_root"
echo "$i686_recipe" >"$i686_stamp"
i686_log "ready after $((SECONDS - started)) s, $(du -sh "$KVOR_I686_BASE" | cut -f 1)"
