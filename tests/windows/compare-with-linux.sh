#!/usr/bin/env bash
# The Windows commands, run through RUNNER (Wine), against the Linux ones: on the same inputs
# kvor-batch writes byte-identical reports (to KVORr.txt, to a named file and to standard
# output), kvor-check gives byte-identical answers, both print the same messages and exit alike,
# and neither changes its input.
#   compare-with-linux.sh LINUX_BIN_DIR RUNNER WINDOWS_BIN_DIR DATA_DIR [LINUX_RUNNER]
# With LINUX_RUNNER, the programs to compare with are the Windows ones in LINUX_BIN_DIR run
# through it: so the 32-bit programs are compared with the 64-bit ones.
# Exits 77 (skipped) when the programs to compare with are not there.
set -euo pipefail

if [[ $# -lt 4 || $# -gt 5 ]]; then
    echo "usage: compare-with-linux.sh LINUX_BIN_DIR RUNNER WINDOWS_BIN_DIR DATA_DIR [LINUX_RUNNER]" >&2
    exit 2
fi
linux_bin=$(realpath -m "$1")
runner=$(realpath "$2")
windows_bin=$(realpath "$3")
data=$(realpath "$4")
linux_runner=()
linux_suffix=""
if [[ $# -eq 5 ]]; then
    linux_runner=("$(realpath "$5")")
    linux_suffix=.exe
fi
for program in kvor-batch kvor-check; do
    if [[ ! -f $linux_bin/$program$linux_suffix ]]; then
        echo "SKIP: no $program$linux_suffix in $linux_bin to compare with (scripts/build makes it)"
        exit 77
    fi
done

# command_of SIDE PROGRAM: sets `command` to what runs PROGRAM on SIDE (linux or windows).
command_of() {
    if [[ $1 == windows ]]; then
        command=("$runner" "$windows_bin/$2.exe")
    else
        command=("${linux_runner[@]}" "$linux_bin/$2$linux_suffix")
    fi
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/inputs" "$work/linux" "$work/windows"

# Mixed input: numbers that pass and fail, lines ended by CR LF, lone CR and lone LF, empty
# lines, blanks, NUL and bytes from 128 up, lines around the 255-byte pieces and longer than a
# read block, in varying lengths so that line ends fall everywhere in the buffers.
mixed() {
    local seed=12345 i r
    for ((i = 0; i < 6000; ++i)); do
        seed=$(((seed * 1103515245 + 12345) % 2147483648))
        r=$((seed / 65536))
        case $((r % 16)) in
            0 | 1 | 2) printf '0101990000000\r\n' ;;
            3) printf '0301990000000\r' ;;
            4) printf '%013d\r\n' $((r * 7919 % 10000000000000)) ;;
            5) printf '%d\n' "$r" ;;
            6) printf '\r\n' ;;
            7) printf '0101990000000 \r\n' ;;
            8) printf '\x80\xe8\x9a\xff\x00%d\r\n' "$r" ;;
            9) printf '\r\r\n\n' ;;
            10) printf '%*s\r\n' $((250 + r % 12)) "$r" ;;
            11) printf '12345678901%02d\r\n' $((r % 100)) ;;
            12) printf '%0*d\r' $((r % 40)) 0 ;;
            13) printf '31129990000%02d\r\n' $((r % 100)) ;;
            14) printf '\t0101990000000\r\n' ;;
            15) if ((r / 16 % 20 == 0)); then head -c $((70000 + r % 5000)) /dev/zero | tr '\0' 7; fi
                printf '\r\n' ;;
        esac
    done
}

cp "$data/worked_example/KVOR.txt" "$work/inputs/worked-example"
: >"$work/inputs/empty"
mixed >"$work/inputs/mixed"
{ head -c 50000 "$work/inputs/mixed"; printf '0101990000000\x1a\r\nnever read\r\n'; cat "$work/inputs/mixed"; } \
    >"$work/inputs/stops-at-26"
printf '0101990000000\n0301990000000\n1234567890123\n' >"$work/inputs/lf-only"
printf '0101990000000\r\n0301990000000' >"$work/inputs/no-last-line-end"

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# both PROGRAM ARGUMENT...: runs the Linux and the Windows PROGRAM (kvor-batch or kvor-check)
# alike, each in its own folder with KVOR.txt as standard input, and leaves its exit status,
# standard output and standard error there. Messages end with CR LF on Windows (the C library's
# text mode): standard error is compared as plain lines.
both() {
    local program=$1 side status command
    shift
    for side in linux windows; do
        command_of "$side" "$program"
        status=0
        (cd "$work/$side" && "${command[@]}" "$@" <KVOR.txt >stdout.txt 2>stderr.txt) || status=$?
        echo "$status" >"$work/$side/status.txt"
        sed -i 's/\r$//' "$work/$side/stderr.txt"
    done
}

# plain_output: makes both sides' standard output plain lines, where it holds messages.
plain_output() {
    sed -i 's/\r$//' "$work"/{linux,windows}/stdout.txt
}

# same WHAT FILE...: each FILE is the same bytes on both sides.
same() {
    local what=$1 file
    shift
    for file in "$@"; do
        cmp -s "$work/linux/$file" "$work/windows/$file" || fail "$what: $file differs"
    done
}

for input in "$work"/inputs/*; do
    name=${input##*/}
    rm -f "$work"/{linux,windows}/{KVORr.txt,named-report.txt}
    cp "$input" "$work/linux/KVOR.txt"
    cp "$input" "$work/windows/KVOR.txt"
    both kvor-batch
    plain_output
    same "$name" status.txt stdout.txt stderr.txt KVORr.txt
    summary=$(cat "$work/linux/stdout.txt")
    both kvor-batch KVOR.txt named-report.txt
    plain_output
    same "$name, named files" status.txt stdout.txt stderr.txt named-report.txt
    # The report on standard output: every byte as in the file, CR LF and all.
    both kvor-batch - -
    same "$name, - -" status.txt stdout.txt stderr.txt
    cmp -s "$work/windows/stdout.txt" "$work/linux/KVORr.txt" ||
        fail "$name: the report on standard output is not the report"
    both kvor-check -
    same "$name, kvor-check -" status.txt stdout.txt stderr.txt
    both kvor-check --json -
    same "$name, kvor-check --json -" status.txt stdout.txt stderr.txt
    for side in linux windows; do
        cmp -s "$input" "$work/$side/KVOR.txt" || fail "$name: the $side programs changed their input"
    done
    echo "$name: $(wc -c <"$input") bytes in, $(wc -c <"$work/linux/KVORr.txt") bytes of report," \
        "$summary, $(wc -c <"$work/linux/stdout.txt") bytes of kvor-check --json"
done

# Without an input both fail alike and leave the old report alone.
for side in linux windows; do
    rm -f "$work/$side/KVOR.txt"
    printf 'an earlier report\r\n' >"$work/$side/KVORr.txt"
done
for side in linux windows; do
    status=0
    command_of "$side" kvor-batch
    (cd "$work/$side" && "${command[@]}" >/dev/null 2>&1) || status=$?
    echo "$status" >"$work/$side/status.txt"
    [[ $(cat "$work/$side/KVORr.txt") == $'an earlier report\r' ]] ||
        fail "no input: the $side program touched the old report"
done
same "no input" status.txt

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "kvor-batch and kvor-check for Windows: the same reports and answers as those in $linux_bin"
