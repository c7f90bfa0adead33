#!/usr/bin/env bash
# scripts/apt-get-waiting while another program holds the package lists' lock: it waits and
# then succeeds, saying that it waits; and past its limit it fails with apt-get's own error.
# Needs root (the lock files belong to root) and python3 to hold apt's fcntl locks; the
# "update" runs with no package sources, so it needs no network.
#   apt_lock_test.sh PATH/TO/scripts/apt-get-waiting
set -euo pipefail

waiting=$1
if [[ $(id -u) -ne 0 ]] || ! command -v python3 >/dev/null || ! command -v apt-get >/dev/null; then
    echo "needs root, python3 and apt-get: skipped"
    exit 77
fi
folder=$(mktemp -d)
trap 'kill "${holder:-}" 2>/dev/null; rm -rf "$folder"' EXIT
no_sources=(-o Dir::Etc::sourcelist=/dev/null -o Dir::Etc::sourceparts="$folder/none"
            -o Dir::State::lists="$folder/lists")
mkdir -p "$folder/lists/partial"

# hold SECONDS: holds the lists' lock (as another apt would) for SECONDS in the background.
hold() {
    python3 -c '
import fcntl, sys, time
lock = open(sys.argv[1] + "/lock", "a")
fcntl.lockf(lock, fcntl.LOCK_EX)
print("held", flush=True)
time.sleep(float(sys.argv[2]))' "$folder/lists" "$1" >"$folder/held" &
    holder=$!
    until [[ -s "$folder/held" ]]; do sleep 0.1; done
    rm -f "$folder/held"
}

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

hold 4
if KVOR_APT_LOCK_WAIT=60 "$waiting" -q "${no_sources[@]}" update >"$folder/out" 2>"$folder/err"; then
    grep -q 'waiting up to 60 s' "$folder/err" || fail "it does not say that it waits: $(cat "$folder/err")"
else
    fail "update failed while the lock was held for a while: $(cat "$folder/err")"
fi
wait "$holder" || true

hold 30
start=$SECONDS
if KVOR_APT_LOCK_WAIT=3 "$waiting" -q "${no_sources[@]}" update >"$folder/out" 2>"$folder/err"; then
    fail "update succeeded although the lock stayed held"
fi
grep -q 'Could not get lock' "$folder/err" || fail "no apt error after the limit: $(cat "$folder/err")"
((SECONDS - start < 20)) || fail "it waited far past its limit"
kill "$holder" 2>/dev/null || true

if [[ $failures -ne 0 ]]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "apt-get-waiting: all checks passed"
