#!/usr/bin/env bash
# The kvor-batch command end to end: exit codes, its output, and the report it leaves.
#   kvor_batch_test.sh PATH/TO/kvor-batch PATH/TO/tests/data/batch
#   kvor_batch_test.sh --windows RUNNER HOLD_OPEN PATH/TO/kvor-batch.exe PATH/TO/tests/data/batch
# The second form runs the Windows program through RUNNER (Wine), and holds the report with the
# Windows program HOLD_OPEN where Linux uses flock.
set -euo pipefail

windows=false
runner=()
if [[ ${1:-} == --windows ]]; then
    windows=true
    runner=("$2")
    hold_open=$3
    shift 3
fi
kvor_batch=$1
data=$2
batch=("${runner[@]}" "$kvor_batch")

# The system's reasons are Windows' own words there, and Wine's differ from Windows'.
if $windows; then
    missing_input_message='kvor-batch: Cannot open "KVOR.txt" for reading: .* (error 2)'
    report_folder_message='Cannot create "KVORr.txt": .* (error 5)'
    hold_input=("${runner[@]}" "$hold_open" KVOR.txt "Z:${kvor_batch//\//\\}")
    hold_report=("${runner[@]}" "$hold_open" KVORr.txt "Z:${kvor_batch//\//\\}")
else
    missing_input_message='kvor-batch: Cannot open "KVOR.txt" for reading: No such file or directory (error 2)'
    report_folder_message='Cannot create "KVORr.txt": Is a directory (error 21)'
    hold_input=()
    hold_report=()
    if command -v flock >/dev/null; then
        hold_input=(flock --nonblock KVOR.txt "$kvor_batch")
        hold_report=(flock --nonblock KVORr.txt "$kvor_batch")
    fi
fi
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cd "$folder"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# expect CODE DESCRIPTION COMMAND...: runs COMMAND, keeping its output in out.txt and err.txt
# with Windows' line ends made plain.
expect() {
    local code=$1 description=$2
    shift 2
    local actual=0
    "$@" >out.txt 2>err.txt || actual=$?
    sed -i 's/\r$//' out.txt err.txt
    [[ $actual -eq $code ]] || fail "$description: exit $actual, expected $code ($(cat err.txt))"
}

expect 0 "--help" "${batch[@]}" --help
grep -q "KVOR.txt" out.txt || fail "--help names the input"
grep -q "KVORr.txt" out.txt || fail "--help names the report"

expect 2 "an unknown argument" "${batch[@]}" --verbose
grep -q -- "--verbose" err.txt || fail "the usage error names the argument"
[[ ! -e KVORr.txt ]] || fail "a usage error writes no report"

expect 1 "no input" "${batch[@]}"
grep -qx "$missing_input_message" err.txt ||
    fail "missing input message: $(cat err.txt)"
[[ ! -e KVORr.txt ]] || fail "no report without an input"

cp "$data/worked_example/KVOR.txt" KVOR.txt
expect 0 "the worked example" "${batch[@]}"
grep -qx "4 lines read, 2 failing" out.txt || fail "summary line: $(cat out.txt)"
cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "the worked example's report differs"
[[ ! -s err.txt ]] || fail "nothing on standard error on success"

# A second run while another program holds the report fails and leaves the report alone.
if [[ ${#hold_report[@]} -gt 0 ]]; then
    expect 1 "a run while the report is held" "${hold_report[@]}"
    grep -q 'for writing while another program uses it' err.txt ||
        fail "held report message: $(cat err.txt)"
    cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "the held report was changed"
fi
# So does a run while another program writes to the input.
if [[ ${#hold_input[@]} -gt 0 ]]; then
    expect 1 "a run while the input is being written" "${hold_input[@]}"
    grep -q '"KVOR.txt" for reading while another program writes to it' err.txt ||
        fail "held input message: $(cat err.txt)"
    cmp -s KVORr.txt "$data/worked_example/KVORr.txt" || fail "the report was changed"
    cmp -s KVOR.txt "$data/worked_example/KVOR.txt" || fail "the held input was changed"
fi

# Past the file-size limit the command reports a write error, even with SIGXFSZ at its default
# action (which would end it without a word), and keeps every whole line it wrote. Windows has no
# such limit.
if ! $windows && env --default-signal=SIGXFSZ true 2>/dev/null; then
    for ((line = 0; line < 50000; ++line)); do printf '0101990000000\r\n'; done >KVOR.txt
    expect 1 "a report past the file-size limit" \
        bash -c 'ulimit -f 200 && exec env --default-signal=SIGXFSZ "$0"' "$kvor_batch"
    grep -q 'File too large' err.txt || fail "file-size limit message: $(cat err.txt)"
    [[ $(stat -c %s KVORr.txt) -eq $((200 * 1024)) ]] || fail "the report holds what the limit allows"
    cmp -s KVORr.txt <(head -c $((200 * 1024)) <(for ((l = 1; l <= 10000; ++l)); do printf '%5d. 0101990000000\r\n' $l; done)) ||
        fail "the report under the limit is not the start of the full report"
    cp "$data/worked_example/KVOR.txt" KVOR.txt
fi

mkdir folder && cd folder && mkdir KVORr.txt && cp "$data/worked_example/KVOR.txt" .
expect 1 "a report that cannot be created" "${batch[@]}"
grep -q "$report_folder_message" err.txt ||
    fail "report folder message: $(cat err.txt)"

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "kvor-batch: all checks passed"
