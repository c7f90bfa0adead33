#!/usr/bin/env bash
# kvor-batch.exe as Explorer starts it with a file dropped on it: in a console of its own, in
# a folder other than the file's (Explorer's is the program's own). The report goes beside the
# dropped file, and the console stays open with the summary and a prompt until a key is
# pressed (kvor-own-console stands in for the user; a console window needs a display).
#   own_console_test.sh WITH_WINE_DISPLAY PREFIX KVOR_OWN_CONSOLE KVOR_BATCH DATA
set -euo pipefail
with_display=$1 prefix=$2 own_console=$3 kvor_batch=$4 data=$5

source "$(dirname "$0")/../support/command_checks.sh"
mkdir dropped program
cp "$data/worked_example/KVOR.txt" dropped/Radnici.txt
dropped="Z:$(realpath dropped)/Radnici.txt"
cd program
code=0
bash "$with_display" "$prefix" "$own_console" "$kvor_batch" "${dropped//\//\\}" >out.txt 2>err.txt ||
    code=$?
[[ $code -eq 0 ]] || fail "exit $code, expected 0 ($(cat out.txt err.txt))"
sed -i "s/\r$//" out.txt  # a Windows program's line ends
grep -q "ended without waiting" out.txt && fail "the console closed at once"
grep -qx "4 lines read, 2 failing" out.txt || fail "the summary is not in the console: $(cat out.txt)"
grep -qx "Press a key to close this window." out.txt || fail "no prompt in the console: $(cat out.txt)"
cmp -s ../dropped/Radnicir.txt "$data/worked_example/KVORr.txt" || fail "no report beside the dropped file"
[[ ! -e KVORr.txt ]] || fail "a report in the program's folder"
finish own_console
