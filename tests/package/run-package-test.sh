#!/usr/bin/env bash
# Makes the Debian package and checks it the way a person gets it: its files, that its
# dependencies provide every library the programs link, lintian finds no errors, the manual
# pages, the installed kvor-batch on a small KVOR.txt, kvor-check on one number, the desktop
# entries, and the installed window programs kvor and kvor-lists starting up.
#   tests/package/run-package-test.sh [BUILD_DIR]
# Without BUILD_DIR it builds and packs build/release. The package is unpacked
# into a throwaway root (dpkg -x); on CI (CI=true, as root) it is also installed for real
# with dpkg -i and removed again. What the package must hold comes from the build's list of
# installed programs, so a build without the window program is checked for what it has.
set -euo pipefail
cd "$(dirname "$0")/../.."

say() { echo "package test: $*"; }
fail() {
    echo "package test: FAIL: $*" >&2
    exit 1
}

build_dir=${1:-build/release}
if [[ $# -eq 0 ]]; then
    scripts/install-deps
    scripts/build release
fi
deb=$(scripts/package "$build_dir")
say "checking $deb"

program_list=$build_dir/packaging/installed-programs.txt
[[ -f $program_list ]] || fail "no $program_list; is $build_dir configured with this tree?"
programs=()
while IFS= read -r program; do
    [[ -n $program ]] && programs+=("$program")
done <"$program_list"
installs() {
    local program
    for program in "${programs[@]}"; do [[ $program == "$1" ]] && return 0; done
    return 1
}
installs kvor-batch || say "this build has no kvor-batch; its checks are skipped"
installs kvor || say "this build has no kvor; its desktop entry and window checks are skipped"
installs kvor-lists || say "this build has no kvor-lists; its desktop entry and window checks are skipped"
# The window programs, each with its desktop entry, and the name the menu shows.
declare -A window_programs=([kvor]=KVOR [kvor-lists]="KVOR liste")
has_window_program() { installs kvor || installs kvor-lists; }

tmp=$(mktemp -d)
installed_for_real=no
cleanup() {
    if [[ $installed_for_real == yes ]]; then dpkg -r kvor >/dev/null 2>&1 || true; fi
    rm -rf "$tmp"
}
trap cleanup EXIT

# The package holds the programs with their manual pages, each window program's launcher, the
# launchers' icon, its copyright and changelog, and nothing else.
readonly icon_sizes="16 24 32 48 64 128 256"
expected_files() {
    local program
    for program in "${programs[@]}"; do
        echo "usr/bin/$program"
        echo "usr/share/man/man1/$program.1.gz"
    done
    for program in "${!window_programs[@]}"; do
        if installs "$program"; then echo "usr/share/applications/$program.desktop"; fi
    done
    if has_window_program; then
        local size
        for size in $icon_sizes; do echo "usr/share/icons/hicolor/${size}x$size/apps/kvor.png"; done
        echo usr/share/icons/hicolor/scalable/apps/kvor.svg
    fi
    echo usr/share/doc/kvor/copyright
    echo usr/share/doc/kvor/changelog.gz
}
expected=$(expected_files | sort)
packed=$(dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { sub(/^\.\//, "", $NF); print $NF }' | sort)
[[ $packed == "$expected" ]] ||
    fail "package files differ from the expected ones:"$'\n'"$(diff <(echo "$expected") <(echo "$packed"))"

# cmake --install lays out the same files under any prefix.
mkdir "$tmp/prefix"
cmake --install "$build_dir" --prefix "$tmp/prefix" >/dev/null
installed=$(cd "$tmp/prefix" && find . -type f | sed 's|^\./|usr/|' | sort)
[[ $installed == "$expected" ]] ||
    fail "cmake --install gives other files than the package:"$'\n'"$(diff <(echo "$expected") <(echo "$installed"))"

root=$tmp/root
dpkg-deb -x "$deb" "$root"

# Debian's own checks: no errors and no warnings. Its notes (info) are printed for whoever
# reads the log; none of them may be about the launcher's icon.
lintian_out=$tmp/lintian.out
lintian_code=0
lintian --info --fail-on error,warning "$deb" \
    >"$lintian_out" 2>&1 || lintian_code=$?
if [[ -s $lintian_out ]]; then sed 's/^/lintian: /' "$lintian_out"; fi
[[ $lintian_code -eq 0 ]] || fail "lintian found errors or warnings (exit $lintian_code)"
! grep -qi 'icon' "$lintian_out" || fail "lintian has a note about the icon"
say "lintian: no errors, no warnings"

# Each manual page is one that man can show, and names its program.
for program in "${programs[@]}"; do
    page=$root/usr/share/man/man1/$program.1.gz
    man_out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null) ||
        fail "man cannot show $program(1)"
    [[ -z $man_out ]] || fail "man warns about $program(1): $man_out"
    MANWIDTH=200 man -l "$page" 2>/dev/null | grep -qF "$program - " ||
        fail "$program(1) does not name $program"
done

# Depends comes from dpkg-shlibdeps; check that it covers every library a program links,
# which is what a fresh machine needs.
depends=$(dpkg-deb -f "$deb" Depends)
depends_names=" $(tr ',|' '\n\n' <<<"$depends" | sed 's/(.*//; s/:.*//; s/ //g' | tr '\n' ' ') "
# The package that owns a library file; with merged /usr, dpkg knows it under one of two paths.
owner_of() {
    local path=$1 other
    if [[ $path == /usr/* ]]; then other=${path#/usr}; else other=/usr$path; fi
    { dpkg -S "$path" 2>/dev/null || dpkg -S "$other" 2>/dev/null; } |
        sed -n 's/^\([^:,]*\)[:,].*: \/.*/\1/p' | head -n 1
}
for program in "${programs[@]}"; do
    binary=$root/usr/bin/$program
    loads=$(ldd "$binary")
    for soname in $(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p'); do
        path=$(awk -v name="$soname" '$1 == name && $2 == "=>" { print $3 }' <<<"$loads")
        [[ $path == /* ]] || fail "$program links $soname, which this machine does not have"
        owner=$(owner_of "$path")
        [[ -n $owner ]] || fail "$program links $path, which no installed Debian package holds"
        [[ $depends_names == *" $owner "* ]] ||
            fail "$program links $path from $owner, missing in Depends: ${depends:-(none)}"
    done
done
say "Depends: ${depends:-(none)}"

# Runs the checks on a tree that holds the installed package: ROOT is the unpacked root, or
# empty for the machine itself.
check_installed() {
    local root=$1 where=${1:-/}
    local bin=$root/usr/bin

    if installs kvor-batch; then
        "$bin/kvor-batch" --help >"$tmp/help.out" || fail "kvor-batch --help failed in $where"
        [[ -s $tmp/help.out ]] || fail "kvor-batch --help printed nothing in $where"

        local work
        work=$(mktemp -d "$tmp/batch.XXXX")
        printf '0101990000000\r\n1234567890123\r\n\r\n0301990000000\r\n' >"$work/KVOR.txt"
        printf '    1. 0101990000000\r\n    2. 1234567890123 (?) ( 1)\r\n    3.  (?) ( 2)\r\n    4. 0301990000000\r\n' >"$tmp/expected-report"
        (cd "$work" && "$bin/kvor-batch" >"$tmp/batch.out" 2>&1) ||
            fail "kvor-batch in $where failed: $(cat "$tmp/batch.out")"
        cmp "$tmp/expected-report" "$work/KVORr.txt" || fail "kvor-batch in $where wrote another report"
    fi

    if installs kvor-check; then
        local answer
        answer=$("$bin/kvor-check" 0101990000000) || fail "kvor-check in $where failed"
        [[ $answer == "0101990000000: valid, born 1990-01-01, region 00, serial 000 (male)" ]] ||
            fail "kvor-check in $where answered: $answer"
    fi

    local program
    for program in "${!window_programs[@]}"; do
        installs "$program" || continue
        local entry=$root/usr/share/applications/$program.desktop
        [[ -f $entry ]] || fail "no desktop entry for $program in $where"
        desktop-file-validate "$entry" || fail "the desktop entry of $program in $where is not valid"
        grep -qxF "Name=${window_programs[$program]}" "$entry" ||
            fail "the desktop entry of $program is not named ${window_programs[$program]}"
        grep -qx 'Icon=kvor' "$entry" || fail "the desktop entry of $program does not name the icon kvor"
        local command
        command=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
        [[ $command == "$program" && -x $bin/$command ]] ||
            fail "the desktop entry of $program starts '$command', not the installed $program"

        # Started from the menu, the program runs in the home folder, away from the sources:
        # it must come up and wait in its event loop until timeout stops it (code 124).
        local code=0
        (cd "$tmp" && QT_QPA_PLATFORM=offscreen timeout 5 "$bin/$program" >"$tmp/$program.out" 2>&1) ||
            code=$?
        [[ $code -eq 124 ]] ||
            fail "the installed $program ended at start-up with code $code: $(cat "$tmp/$program.out")"
    done
    if has_window_program; then
        local size icon
        for size in $icon_sizes; do
            icon=$root/usr/share/icons/hicolor/${size}x$size/apps/kvor.png
            [[ $(identify -format '%wx%h' "$icon") == "${size}x$size" ]] ||
                fail "the ${size}x$size icon in $where is not ${size}x$size pixels"
        done
    fi
    say "installed files work in $where"
}

check_installed "$root"

if [[ ${CI:-} == true && $(id -u) -eq 0 ]]; then
    if [[ $(dpkg-query -W -f='${Status}' kvor 2>/dev/null || true) == *" installed" ]]; then
        say "kvor is already installed on this machine; the real install is skipped"
    else
        installed_for_real=yes
        dpkg -i "$deb" >"$tmp/dpkg.out" 2>&1 || fail "dpkg -i failed: $(cat "$tmp/dpkg.out")"
        check_installed ""
        dpkg -r kvor >"$tmp/dpkg.out" 2>&1 || fail "dpkg -r failed: $(cat "$tmp/dpkg.out")"
        installed_for_real=no
        for file in $(expected_files); do
            [[ ! -e /$file ]] || fail "/$file is still there after dpkg -r"
        done
        say "installed for real and removed again"
    fi
fi
say "passed"
