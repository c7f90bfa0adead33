#!/usr/bin/env bash
# Times each kvor-list operation on two lists of COUNT numbers (default 20 million; half of B's
# numbers in A, 1 % repeats) against the same job done with the tools a data clerk would reach
# for, in the same run, in /dev/shm:
#   union, intersection, difference: LC_ALL=C sort -u (and comm -12 / comm -23)
#   duplicates: LC_ALL=C sort | uniq -d
#   compare (A against a second typing of it: 1 in 1000 entries changed, left out, added): diff
#   and pandas (python3-pandas) for every one of them and for the statistics.
# Prints for each the seconds, the peak memory, the ratios (the yardstick's time over
# kvor-list's) and kvor-list's peak against its bound of 24 bytes a number plus 16 MB.
#   bench/list_bench.sh [BIN_DIR]      BIN_DIR defaults to build/release/bin (a Release build)
#   COUNT=N sets the numbers a list; NO_PANDAS=1 leaves pandas out (its columns show -).
set -euo pipefail

bin=$(cd "${1:-$(dirname "$0")/../build/release/bin}" && pwd)
count=${COUNT:-20000000}
for program in kvor-list kvor-list-input kvor-timed-run; do
    [[ -x "$bin/$program" ]] || { echo "missing $bin/$program (build with KVOR_BENCH=ON)" >&2; exit 2; }
done
python=${PYTHON:-/usr/bin/python3}  # Debian's, with its python3-pandas
no_pandas=${NO_PANDAS:-}
[[ -n $no_pandas ]] || "$python" -c 'import pandas' 2>/dev/null ||
    { echo "missing pandas (Debian package python3-pandas)" >&2; exit 2; }
[[ -d /dev/shm ]] || { echo "no /dev/shm here" >&2; exit 2; }

work=$(mktemp -d /dev/shm/kvor-list-bench-XXXXXX)
trap 'rm -rf "$work"' EXIT
cd "$work"

echo "making the lists: $count numbers each"
"$bin/kvor-list-input" "$count" A.txt B.txt R.txt

# The pandas side: one script, the job as its first argument.
cat >yardstick.py <<'PY'
import sys
import numpy as np
import pandas as pd

job, first = sys.argv[1], sys.argv[2]
read = lambda name: pd.read_csv(name, header=None, names=["n"], dtype=str, lineterminator="\n")["n"].str.rstrip("\r")
a = read(first)
if job in ("union", "intersection", "difference", "compare"):
    b = read(sys.argv[3])
if job == "union":
    out = pd.concat([a, b]).drop_duplicates()
elif job == "intersection":
    out = a[a.isin(set(b))].drop_duplicates()
elif job == "difference":
    out = a[~a.isin(set(b))].drop_duplicates()
elif job == "duplicates":
    repeated = a[a.duplicated(keep=False)]
    out = repeated.reset_index().groupby("n", sort=False)["index"].agg(lambda lines: list(lines + 1))
elif job == "compare":
    # pandas has no re-alignment: the typings compared place by place.
    length = min(len(a), len(b))
    differ = a.iloc[:length].values != b.iloc[:length].values
    out = pd.DataFrame({"first": a.iloc[:length][differ], "second": b.iloc[:length].values[differ]})
elif job == "stats":
    s = a.drop_duplicates()
    s = s[s.str.fullmatch(r"\d{13}")]
    d = np.frombuffer("".join(s).encode(), dtype=np.uint8).reshape(-1, 13) - 48
    weights = np.array([7, 6, 5, 4, 3, 2, 7, 6, 5, 4, 3, 2])
    m = 11 - (d[:, :12] @ weights) % 11
    valid = d[np.where(m > 9, 0, m) == d[:, 12]]
    year = valid[:, 4] * 100 + valid[:, 5] * 10 + valid[:, 6]
    year = np.where(year >= 800, 1000 + year, 2000 + year)
    frame = pd.DataFrame({"sex": valid[:, 9] >= 5, "decade": year // 10 * 10,
                          "age": (2025 - year) // 5 * 5, "region": valid[:, 7] * 10 + valid[:, 8]})
    out = pd.concat([frame[c].value_counts() for c in frame.columns])
out.to_csv("pandas.out")
PY

# run COMMAND...: prints "SECONDS PEAK_KIB" of one run.
run() {
    "$bin/kvor-timed-run" "$@" 2>&1 >/dev/null | tail -n 1 | awk '{ print $1, $2 }'
}
ratio() {
    awk -v a="$1" -v b="$2" 'BEGIN { printf "%.1f", (b > 0) ? a / b : 0 }'
}

printf '%-13s %9s %9s %9s %9s %9s %8s %8s %s\n' operation kvor-list peak-MB clerk pandas \
    pandas-MB vs-clerk vs-pandas "peak/bound"
# measure NAME NUMBERS "KVOR-LIST ARGS" "CLERK COMMAND" PANDAS-ARGS...
measure() {
    local name=$1 numbers=$2 ours=$3 clerk=$4
    shift 4
    read -r our_seconds our_kib < <(run bash -c "'$bin/kvor-list' $ours >out.txt 2>/dev/null; [ \$? -le 1 ]")
    local clerk_seconds=- clerk_kib=0
    if [[ -n "$clerk" ]]; then
        read -r clerk_seconds clerk_kib < <(run bash -c "$clerk >clerk.out; true")
        clerk_seconds=$(printf "%.2f" "$clerk_seconds")
    fi
    local pandas_seconds=- pandas_kib=0 pandas_mb=- pandas_ratio=-
    if [[ -z $no_pandas ]]; then
        read -r pandas_seconds pandas_kib < <(run "$python" yardstick.py "$@")
        pandas_mb=$((pandas_kib / 1024))
        pandas_ratio=$(ratio "$pandas_seconds" "$our_seconds")
        pandas_seconds=$(printf "%.2f" "$pandas_seconds")
    fi
    local bound_kib=$(( (24 * numbers + 16 * 1024 * 1024) / 1024 ))
    printf '%-13s %9.2f %9.0f %9s %9s %9s %8s %8s %.2f\n' "$name" "$our_seconds" \
        "$((our_kib / 1024))" "$clerk_seconds" "$pandas_seconds" "$pandas_mb" \
        "$([[ $clerk_seconds == - ]] && echo - || ratio "$clerk_seconds" "$our_seconds")" \
        "$pandas_ratio" "$(ratio "$our_kib" "$bound_kib")"
}

two=$((2 * count))
measure union "$two" "union A.txt B.txt" "LC_ALL=C sort -u A.txt B.txt" union A.txt B.txt
measure intersection "$two" "intersection A.txt B.txt" \
    "LC_ALL=C comm -12 <(LC_ALL=C sort -u A.txt) <(LC_ALL=C sort -u B.txt)" intersection A.txt B.txt
measure difference "$two" "difference A.txt B.txt" \
    "LC_ALL=C comm -23 <(LC_ALL=C sort -u A.txt) <(LC_ALL=C sort -u B.txt)" difference A.txt B.txt
measure duplicates "$count" "duplicates A.txt" "LC_ALL=C sort A.txt | uniq -d" duplicates A.txt
measure compare "$two" "compare A.txt R.txt" "diff A.txt R.txt" compare A.txt R.txt
if "$bin/kvor-list" stats --help >/dev/null && "$bin/kvor-list" stats - </dev/null >/dev/null 2>&1 ||
    [[ $? -eq 1 ]]; then
    measure stats "$count" "stats --as-of 2025-01-01 A.txt" "" stats A.txt
else
    echo "stats: this kvor-list has no statistics; not measured"
fi
