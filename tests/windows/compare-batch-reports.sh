#!/usr/bin/env bash
# kvor-batch for Windows, run through RUNNER (Wine), against kvor-batch for Linux: on the same
# inputs both write byte-identical reports, print the same summary and exit alike, and neither
# changes its input.
#   compare-batch-reports.sh LINUX_KVOR_BATCH RUNNER WINDOWS_KVOR_BATCH_EXE DATA_DIR
# Exits 77 (skipped) when the Linux program is not there.
set -euo pipefail

if [[ $# -ne 4 ]]; then
    echo "usage: compare-batch-reports.sh LINUX_KVOR_BATCH RUNNER WINDOWS_KVOR_BATCH_EXE DATA_DIR" >&2
    exit 2
fi
linux_batch=$(realpath -m "$1")
runner=$(realpath "$2")
windows_batch=$(realpath "$3")
data=$(realpath "$4")
if [[ ! -x $linux_batch ]]; then
    echo "SKIP: no Linux kvor-batch at $linux_batch (scripts/build release makes it)"
    exit 77
fi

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

# run SIDE COMMAND...: runs a kvor-batch in SIDE's folder; leaves its exit status and output.
run() {
    local side=$1
    shift
    local status=0
    (cd "$work/$side" && "$@" >stdout.txt 2>stderr.txt) || status=$?
    echo "$status" >"$work/$side/status.txt"
    sed -i 's/\r$//' "$work/$side/stdout.txt"
}

for input in "$work"/inputs/*; do
    name=${input##*/}
    rm -f "$work"/{linux,windows}/KVORr.txt
    cp "$input" "$work/linux/KVOR.txt"
    cp "$input" "$work/windows/KVOR.txt"
    run linux "$linux_batch"
    run windows "$runner" "$windows_batch"
    for what in status.txt stdout.txt KVORr.txt; do
        cmp -s "$work/linux/$what" "$work/windows/$what" || fail "$name: $what differs"
    done
    for side in linux windows; do
        cmp -s "$input" "$work/$side/KVOR.txt" || fail "$name: the $side program changed its input"
    done
    echo "$name: $(wc -c <"$input") bytes in, $(wc -c <"$work/linux/KVORr.txt") bytes of report," \
        "$(cat "$work/linux/stdout.txt")"
done

# Without an input both fail alike and leave the old report alone.
for side in linux windows; do
    rm -f "$work/$side/KVOR.txt"
    printf 'an earlier report\r\n' >"$work/$side/KVORr.txt"
done
run linux "$linux_batch"
run windows "$runner" "$windows_batch"
cmp -s "$work/linux/status.txt" "$work/windows/status.txt" || fail "no input: exit status differs"
for side in linux windows; do
    [[ $(cat "$work/$side/KVORr.txt") == $'an earlier report\r' ]] ||
        fail "no input: the $side program touched the old report"
done

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "kvor-batch for Windows: the same reports as for Linux"
