#!/usr/bin/env bash
# Lines per second of kvor-check reading numbers from standard input, plain and --json, against
# kvor-batch on the same input, alternating the three in one run, on 2 million numbers (about
# 10 % failing) in /dev/shm. Every program writes its output to a file there. Goal: kvor-check at
# no less than half of kvor-batch's lines per second (ratio >= 0.5).
#   bench/cli_bench.sh [BIN_DIR]        BIN_DIR defaults to build/release/bin
#   ROUNDS=N sets the number of timed rounds (default 5), LINES=N the input's size.
set -euo pipefail

bin=$(cd "${1:-$(dirname "$0")/../build/release/bin}" && pwd)
rounds=${ROUNDS:-5}
lines=${LINES:-2000000}
for program in kvor-batch kvor-check kvor-batch-input kvor-run-measured; do
    [[ -x "$bin/$program" ]] || { echo "missing $bin/$program (build with KVOR_BENCH=ON)" >&2; exit 2; }
done
[[ -d /dev/shm ]] || { echo "no /dev/shm here" >&2; exit 2; }

work=$(mktemp -d /dev/shm/kvor-cli-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

# seconds COMMAND...: runs it under kvor-run-measured and prints its wall time in seconds. Exit
# status 1 is kvor-check's answer that some numbers are invalid; anything else is a failure.
seconds() {
    local timing code=0
    timing=$("$bin/kvor-run-measured" "$@" 2>&1 >/dev/null) || code=$?
    if [[ $code -gt 1 ]]; then
        echo "$* failed with exit status $code: $timing" >&2
        exit 1
    fi
    tail -n 1 <<<"$timing" | cut -d' ' -f1
}

median() {
    sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

"$bin/kvor-batch-input" "$lines" numbers.txt
batch=("$bin/kvor-batch" numbers.txt report.txt)
plain=(sh -c 'exec "$0" - <numbers.txt >plain.txt' "$bin/kvor-check")
json=(sh -c 'exec "$0" --json - <numbers.txt >json.txt' "$bin/kvor-check")
# One untimed round: the first time tmpfs hands out pages for a file costs far more.
seconds "${batch[@]}" >/dev/null
seconds "${plain[@]}" >/dev/null
seconds "${json[@]}" >/dev/null
[[ $(wc -l <plain.txt) -eq $lines && $(wc -l <json.txt) -eq $lines ]] ||
    { echo "kvor-check did not answer every line" >&2; exit 1; }

batch_times=() plain_times=() json_times=()
for ((round = 0; round < rounds; ++round)); do
    batch_times+=("$(seconds "${batch[@]}")")
    plain_times+=("$(seconds "${plain[@]}")")
    json_times+=("$(seconds "${json[@]}")")
done

rate() { awk -v n="$lines" -v t="$1" 'BEGIN { printf "%.2f", n / t / 1e6 }'; }
batch_seconds=$(printf '%s\n' "${batch_times[@]}" | median)
printf '%-26s %10s %14s %16s\n' command seconds "million lines/s" "ratio to batch"
printf '%-26s %10.3f %14s %16s\n' "kvor-batch IN REPORT" "$batch_seconds" "$(rate "$batch_seconds")" 1.00
for form in plain json; do
    times_name=${form}_times[@]
    form_seconds=$(printf '%s\n' "${!times_name}" | median)
    label="kvor-check - <IN >OUT"
    [[ $form == json ]] && label="kvor-check --json - <IN >OUT"
    printf '%-26s %10.3f %14s %16.2f\n' "$label" "$form_seconds" "$(rate "$form_seconds")" \
        "$(awk -v a="$batch_seconds" -v b="$form_seconds" 'BEGIN { print a / b }')"
done
echo "$lines lines; times: medians of $rounds alternating rounds; goal: ratio >= 0.50"
