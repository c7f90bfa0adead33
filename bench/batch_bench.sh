#!/usr/bin/env bash
# Times kvor-batch against `cp` of the report it writes (the cost of writing those bytes once),
# alternating the two in one run, on 2 and 20 million numbers (about 10 % failing) in /dev/shm,
# and prints the ratio and kvor-batch's peak memory, which must not grow with the input.
#   bench/batch_bench.sh [BIN_DIR]      BIN_DIR defaults to build/release/bin
#   ROUNDS=N sets the number of timed rounds per size (default 5).
set -euo pipefail

bin=$(cd "${1:-$(dirname "$0")/../build/release/bin}" && pwd)
rounds=${ROUNDS:-5}
[[ -x /usr/bin/time ]] || { echo "missing /usr/bin/time (Debian package time)" >&2; exit 2; }
for program in kvor-batch kvor-batch-input; do
    [[ -x "$bin/$program" ]] || { echo "missing $bin/$program (build with KVOR_BENCH=ON)" >&2; exit 2; }
done
[[ -d /dev/shm ]] || { echo "no /dev/shm here" >&2; exit 2; }

work=$(mktemp -d /dev/shm/kvor-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# run COMMAND...: runs it and prints its wall time and peak resident memory, "SECONDS PEAK_KIB".
run() {
    /usr/bin/time -f '%e %M' "$@" 2>&1 >/dev/null | tail -n 1
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

printf '%10s %12s %12s %7s %15s\n' lines kvor-batch/s cp/s ratio peak-memory/KiB
declare -A peak
for lines in 2000000 20000000; do
    "$bin/kvor-batch-input" "$lines" KVOR.txt
    # One untimed round: the first time tmpfs hands out pages for a file costs far more.
    run "$bin/kvor-batch" >/dev/null
    run cp KVORr.txt copy.txt >/dev/null
    batch_times=() copy_times=() most=0
    for ((round = 0; round < rounds; ++round)); do
        read -r seconds kib < <(run "$bin/kvor-batch")
        batch_times+=("$seconds")
        ((kib > most)) && most=$kib
        read -r seconds _ < <(run cp KVORr.txt copy.txt)
        copy_times+=("$seconds")
    done
    batch=$(printf '%s\n' "${batch_times[@]}" | median)
    copy=$(printf '%s\n' "${copy_times[@]}" | median)
    peak[$lines]=$most
    printf '%10d %12.3f %12.3f %7.2f %15d\n' "$lines" "$batch" "$copy" \
        "$(awk -v a="$batch" -v b="$copy" 'BEGIN { print a / b }')" "$most"
    rm -f KVOR.txt KVORr.txt copy.txt
done

growth=$((peak[20000000] - peak[2000000]))
echo "times: medians of $rounds alternating rounds; goal at 20M lines: ratio <= 1.5"
echo "peak memory growth from 2M to 20M lines: ${growth} KiB (goal: under 1024 KiB)"
