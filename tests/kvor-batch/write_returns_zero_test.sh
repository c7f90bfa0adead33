#!/usr/bin/env bash
# A report whose writes take no bytes and give no error (write() returning 0) is a write error,
# as on a full disk, and not a loop that asks again for ever.
#   write_returns_zero_test.sh PATH/TO/kvor-batch PATH/TO/write_returns_zero.so PATH/TO/tests/data/batch
set -euo pipefail

source "$(dirname "$0")/../support/command_checks.sh" "$@"
kvor_batch=${arguments[0]}
shim=${arguments[1]}
data=${arguments[2]}

cp "$data/worked_example/KVOR.txt" KVOR.txt
expect 1 "writes that take nothing" timeout 20 env LD_PRELOAD="$shim" "$kvor_batch"
grep -qx 'kvor-batch: Cannot write to "KVORr.txt": No space left on device (error 28)' err.txt ||
    fail "message: $(cat err.txt)"
[[ ! -s KVORr.txt ]] || fail "the report holds bytes that no write took"

finish write_returns_zero
