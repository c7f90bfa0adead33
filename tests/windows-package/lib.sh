# shellcheck shell=bash
# What the Windows package tests share. Sourced from the repository's root after `say` and
# `fail` are defined; needs `set -euo pipefail`.

# windows_package_builds NAME [BUILD_X86_64 BUILD_I686]: checks a test's arguments, and
# builds build/windows-x86_64 and build/windows-i686 when no build folders are given.
windows_package_builds() {
    local name=$1
    shift
    if [[ $# -ne 0 && $# -ne 2 ]]; then
        echo "usage: $name [BUILD_X86_64 BUILD_I686]" >&2
        exit 2
    fi
    if [[ $# -eq 0 ]]; then
        scripts/install-deps
        scripts/build windows
    fi
}

# check_installed_batch WORK: the installed C:\Program Files\KVOR\kvor-batch.exe, run with a
# `win` wrapper of the test in a fresh folder WORK, turns the worked example's KVOR.txt into
# its report.
check_installed_batch() {
    local work=$1
    mkdir "$work"
    printf '0101990000000\r\n1234567890123\r\n\r\n0301990000000\r\n' >"$work/KVOR.txt"
    (cd "$work" && win 'C:\Program Files\KVOR\kvor-batch.exe' >"$work/batch.log" 2>&1) ||
        fail "the installed kvor-batch.exe failed: $(cat "$work/batch.log")"
    printf '    1. 0101990000000\r\n    2. 1234567890123 (?) ( 1)\r\n    3.  (?) ( 2)\r\n    4. 0301990000000\r\n' >"$work/expected-report"
    cmp "$work/expected-report" "$work/KVORr.txt" || fail "the installed kvor-batch.exe wrote another report"
    say "ok: the installed kvor-batch.exe turns KVOR.txt into the right report"
}
