#!/usr/bin/env bash
# Times kvor-batch in /dev/shm against two yardsticks run alternately with it in the same run:
# `cp` of the report it writes, and the I/O floor (kvor-io-floor: read the input, write as many
# bytes as the report has, in 256 KiB blocks). Inputs: 2 and 20 million numbers on CR LF lines
# (about 10 % failing), then the same 20 million numbers ended by line feeds alone, which make
# one line of 280 MB, and one single line of 1 GB. Prints medians of the rounds, the ratios, the
# long line's time per byte against the CR LF file's, and kvor-batch's peak memory. cpu-vs-cp is
# the ratio of processor time (user + system), and floor-cpu the floor's own processor time
# against cp's: cp copies inside the kernel (copy_file_range), once, where any program that reads
# and writes copies the bytes twice, so that is the least a ratio to cp can be. 1core-vs-cp is
# the ratio of wall times with both pinned to one core (taskset -c 0), as on a machine whose
# other cores are busy; user/s and sys/s are kvor-batch's medians.
#   bench/batch_bench.sh [BIN_DIR]      BIN_DIR defaults to build/release/bin
#   ROUNDS=N sets the number of timed rounds per input (default 5; at most 3 for the 1 GB line).
set -euo pipefail

bin=$(cd "${1:-$(dirname "$0")/../build/release/bin}" && pwd)
rounds=${ROUNDS:-5}
for program in kvor-batch kvor-batch-input kvor-io-floor kvor-timed-run; do
    [[ -x "$bin/$program" ]] || { echo "missing $bin/$program (build with KVOR_BENCH=ON)" >&2; exit 2; }
done
[[ -d /dev/shm ]] || { echo "no /dev/shm here" >&2; exit 2; }
command -v taskset >/dev/null || { echo "missing taskset (Debian package util-linux)" >&2; exit 2; }

work=$(mktemp -d /dev/shm/kvor-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# run COMMAND...: runs it and prints its wall time, peak resident memory, processor time
# (user + system), user and system time: "SECONDS PEAK_KIB CPU USER SYSTEM".
run() {
    "$bin/kvor-timed-run" "$@" 2>&1 >/dev/null | tail -n 1
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", (b > 0) ? a / b : 0 }'
}

# measure ROUNDS: times kvor-batch, cp of its report and the floor in turn on KVOR.txt, then
# kvor-batch and cp pinned to one core; sets batch, copy, floor (median seconds), batch_cpu,
# copy_cpu, floor_cpu, batch_user, batch_sys (median processor seconds), batch_one and copy_one (median
# seconds on one core) and most (kvor-batch's largest peak in KiB).
measure() {
    local count=$1 seconds kib cpu user sys
    # One untimed round: the first time tmpfs hands out pages for a file costs far more.
    run "$bin/kvor-batch" >/dev/null
    local report_bytes
    report_bytes=$(stat -c %s KVORr.txt)
    run cp KVORr.txt copy.txt >/dev/null
    run "$bin/kvor-io-floor" KVOR.txt floor.txt "$report_bytes" >/dev/null
    local batch_times=() copy_times=() floor_times=() batch_cpus=() copy_cpus=() floor_cpus=()
    local batch_users=() batch_syss=() batch_ones=() copy_ones=()
    most=0
    for ((round = 0; round < count; ++round)); do
        read -r seconds kib cpu user sys < <(run "$bin/kvor-batch")
        batch_times+=("$seconds")
        batch_cpus+=("$cpu")
        batch_users+=("$user")
        batch_syss+=("$sys")
        ((kib > most)) && most=$kib
        read -r seconds _ cpu _ < <(run cp KVORr.txt copy.txt)
        copy_times+=("$seconds")
        copy_cpus+=("$cpu")
        read -r seconds _ cpu _ < <(run "$bin/kvor-io-floor" KVOR.txt floor.txt "$report_bytes")
        floor_times+=("$seconds")
        floor_cpus+=("$cpu")
        read -r seconds _ _ < <(run taskset -c 0 "$bin/kvor-batch")
        batch_ones+=("$seconds")
        read -r seconds _ _ < <(run taskset -c 0 cp KVORr.txt copy.txt)
        copy_ones+=("$seconds")
    done
    batch=$(printf '%s\n' "${batch_times[@]}" | median)
    copy=$(printf '%s\n' "${copy_times[@]}" | median)
    floor=$(printf '%s\n' "${floor_times[@]}" | median)
    batch_cpu=$(printf '%s\n' "${batch_cpus[@]}" | median)
    copy_cpu=$(printf '%s\n' "${copy_cpus[@]}" | median)
    floor_cpu=$(printf '%s\n' "${floor_cpus[@]}" | median)
    batch_user=$(printf '%s\n' "${batch_users[@]}" | median)
    batch_sys=$(printf '%s\n' "${batch_syss[@]}" | median)
    batch_one=$(printf '%s\n' "${batch_ones[@]}" | median)
    copy_one=$(printf '%s\n' "${copy_ones[@]}" | median)
    rm -f copy.txt floor.txt
}

echo "CR LF lines, medians of $rounds alternating rounds"
printf '%10s %12s %8s %8s %7s %9s %15s %10s %10s %7s %7s %11s\n' lines kvor-batch/s cp/s floor/s \
    vs-cp vs-floor peak-memory/KiB cpu-vs-cp floor-cpu user/s sys/s 1core-vs-cp
declare -A peak
for lines in 2000000 20000000; do
    "$bin/kvor-batch-input" "$lines" KVOR.txt
    measure "$rounds"
    peak[$lines]=$most
    printf '%10d %12.3f %8.3f %8.3f %7s %9s %15d %10s %10s %7.3f %7.3f %11s\n' "$lines" \
        "$batch" "$copy" "$floor" "$(ratio "$batch" "$copy")" "$(ratio "$batch" "$floor")" "$most" \
        "$(ratio "$batch_cpu" "$copy_cpu")" "$(ratio "$floor_cpu" "$copy_cpu")" "$batch_user" "$batch_sys" \
        "$(ratio "$batch_one" "$copy_one")"
    if ((lines == 20000000)); then
        short_per_byte=$(awk -v s="$batch" 'BEGIN { print s / 300000000 }')
    fi
    rm -f KVOR.txt KVORr.txt
done

echo "one long line (line feeds alone)"
printf '%10s %12s %8s %8s %7s %9s %15s %9s %10s %11s\n' bytes kvor-batch/s cp/s floor/s vs-cp \
    vs-floor peak-memory/KiB "per-byte" cpu-vs-cp 1core-vs-cp
declare -A long_peak
for numbers in 20000000 71428572; do
    "$bin/kvor-batch-input" "$numbers" KVOR.txt lf
    bytes=$(stat -c %s KVOR.txt)
    if ((numbers == 20000000)); then measure "$rounds"; else measure $((rounds < 3 ? rounds : 3)); fi
    long_peak[$numbers]=$most
    per_byte=$(awk -v s="$batch" -v b="$bytes" -v r="$short_per_byte" 'BEGIN { printf "%.2f", (s / b) / r }')
    printf '%10d %12.3f %8.3f %8.3f %7s %9s %15d %9s %10s %11s\n' "$bytes" "$batch" "$copy" \
        "$floor" "$(ratio "$batch" "$copy")" "$(ratio "$batch" "$floor")" "$most" "$per_byte" \
        "$(ratio "$batch_cpu" "$copy_cpu")" "$(ratio "$batch_one" "$copy_one")"
    rm -f KVOR.txt KVORr.txt
done

echo "goals: at 20M CR LF lines cpu-vs-cp <= 1.5, 1core-vs-cp <= 1.5 and, with two free cores," \
    "vs-cp <= 1.2; per-byte (long line against the 20M CR LF file) <= 1.2"
echo "peak memory growth from 2M to 20M lines: $((peak[20000000] - peak[2000000])) KiB;" \
    "largest peak: $(printf '%s\n' "${peak[@]}" "${long_peak[@]}" | sort -n | tail -n 1) KiB (goal: under 4096 KiB)"
