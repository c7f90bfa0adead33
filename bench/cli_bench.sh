#!/usr/bin/env bash
# Lines per second of kvor-check reading numbers from standard input, plain and --json, against
# kvor-batch on the same input, all alternating in one run, on 20 million numbers (about 10 %
# failing) in /dev/shm. Goals: plain kvor-check from standard input to a file at no less than
# 0.8 of kvor-batch's lines per second (ratio >= 0.8), with --json at no less than half.
#   bench/cli_bench.sh [BIN_DIR]        BIN_DIR defaults to build/release/bin
#   ROUNDS=N sets the number of timed rounds (default 5), LINES=N the input's size.
set -euo pipefail

bin=$(cd "${1:-$(dirname "$0")/../build/release/bin}" && pwd)
rounds=${ROUNDS:-5}
lines=${LINES:-20000000}
for program in kvor-batch kvor-check kvor-batch-input; do
    [[ -x "$bin/$program" ]] || { echo "missing $bin/$program (build with KVOR_BENCH=ON)" >&2; exit 2; }
done
[[ -d /dev/shm ]] || { echo "no /dev/shm here" >&2; exit 2; }

work=$(mktemp -d /dev/shm/kvor-cli-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# seconds COMMAND...: runs it and prints its wall time in seconds (bash's clock, in
# microseconds). Exit status 1 is kvor-check's answer that some numbers are invalid; anything
# else is a failure.
seconds() {
    local start end code=0
    start=$EPOCHREALTIME
    "$@" >/dev/null 2>err.txt || code=$?
    end=$EPOCHREALTIME
    if [[ $code -gt 1 ]]; then
        echo "$* failed with exit status $code: $(cat err.txt)" >&2
        exit 1
    fi
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

"$bin/kvor-batch-input" "$lines" numbers.txt
# Each program writes to a file in /dev/shm, and again to /dev/null: the second shows the work
# of the programs themselves, without the cost of storing output of different sizes (a plain
# answer is about three times a report line, a JSON one about seven times). Last, the floor of
# storing the answers: `cp` of kvor-check's plain and JSON output, against kvor-batch to a file.
names=(batch plain json batch-null plain-null json-null copy-plain copy-json start)
labels=("kvor-batch IN REPORT" "kvor-check - <IN >OUT" "kvor-check --json - <IN >OUT"
        "kvor-batch IN /dev/null" "kvor-check - <IN >/dev/null" "kvor-check --json ->/dev/null"
        "cp PLAIN-OUT COPY" "cp JSON-OUT COPY" "starting a command")
commands=(
    "exec \"\$0\" numbers.txt report.txt"
    "exec \"\$1\" - <numbers.txt >plain.txt"
    "exec \"\$1\" --json - <numbers.txt >json.txt"
    "exec \"\$0\" numbers.txt /dev/null"
    "exec \"\$1\" - <numbers.txt >/dev/null"
    "exec \"\$1\" --json - <numbers.txt >/dev/null"
    "exec cp plain-kept.txt copy.txt"
    "exec cp json-kept.txt copy.txt"
    "exec true"
)
# Each output file is removed before its run, so that no run pays for dropping the last one's.
run_one() {
    rm -f report.txt plain.txt json.txt copy.txt
    seconds sh -c "${commands[$1]}" "$bin/kvor-batch" "$bin/kvor-check"
}

for i in 1 2; do
    run_one "$i" >/dev/null
    [[ $(wc -l <"${names[$i]}.txt") -eq $lines ]] || { echo "kvor-check did not answer every line" >&2; exit 1; }
    cp "${names[$i]}.txt" "${names[$i]}-kept.txt"
done
# One untimed round: the first time tmpfs hands out pages for a file costs far more.
for i in "${!names[@]}"; do run_one "$i" >/dev/null; done

declare -A times
for ((round = 0; round < rounds; ++round)); do
    for i in "${!names[@]}"; do times[$i]+="$(run_one "$i") "; done
done

rate() { awk -v n="$lines" -v t="$1" 'BEGIN { printf "%.2f", n / t / 1e6 }'; }
# The time to start a command (the shell's fork and the exec), the same for each, is taken off
# every median before the rates and ratios.
last=$((${#names[@]} - 1))
start=$(tr ' ' '\n' <<<"${times[$last]}" | grep . | median)
printf '%-30s %8s %16s %15s\n' command seconds "million lines/s" "ratio to batch"
for ((i = 0; i < last; ++i)); do
    median_seconds[$i]=$(tr ' ' '\n' <<<"${times[$i]}" | grep . | median |
        awk -v s="$start" '{ print $1 - s }')
    base=$((i >= 3 && i < 6 ? 3 : 0))
    printf '%-30s %8.3f %16s %15.2f\n' "${labels[$i]}" "${median_seconds[$i]}" \
        "$(rate "${median_seconds[$i]}")" \
        "$(awk -v a="${median_seconds[$base]}" -v b="${median_seconds[$i]}" 'BEGIN { print a / b }')"
done
echo "$lines lines; times: medians of $rounds alternating rounds, less $start s to start a" \
    "command; goals: ratio >= 0.80 plain, >= 0.50 with --json"
