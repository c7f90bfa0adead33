# Helpers for the end-to-end tests of the commands; sourced, after `set -euo pipefail`, with the
# test's own arguments:
#   source command_checks.sh "$@"
# A leading "--windows RUNNER HOLD_OPEN" sets windows=true, runner=(RUNNER) and hold_open (a
# Windows program runs through RUNNER, Wine); otherwise windows=false and runner=(). The other
# arguments are left in `arguments` (give paths as absolute: the test then changes folder).
# Each test runs in a fresh temporary folder that is removed on exit, counts its
# failures with fail, and ends with finish.

windows=false
runner=()
hold_open=
if [[ ${1:-} == --windows ]]; then
    windows=true
    runner=("$2")
    hold_open=$3
    shift 3
fi
arguments=("$@")

folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect CODE DESCRIPTION COMMAND...: runs COMMAND, keeping its output in out.txt and err.txt;
# with plain_line_ends=true, CR LF line ends become LF there.
expect() {
    local code=$1 description=$2
    shift 2
    local actual=0
    "$@" >out.txt 2>err.txt || actual=$?
    if [[ ${plain_line_ends:-false} == true ]]; then
        sed -i 's/\r$//' out.txt err.txt
    fi
    [[ $actual -eq $code ]] || fail "$description: exit $actual, expected $code ($(cat err.txt))"
}

# finish NAME: the verdict, as the exit status.
finish() {
    if [[ $failures -ne 0 ]]; then
        echo "$failures check(s) failed" >&2
        exit 1
    fi
    echo "$1: all checks passed"
}
