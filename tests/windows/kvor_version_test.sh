#!/usr/bin/env bash
# kvor.exe --version and -h with standard output redirected, as a script would run them: the
# text goes there, as a console program's would (without one, a message box shows it).
#   kvor_version_test.sh RUNNER KVOR_EXE
set -euo pipefail
runner=$1 kvor=$2
failures=0
version=$("$runner" "$kvor" --version </dev/null | tr -d '\r') || { echo "FAIL: --version: exit $?"; failures=1; }
if [[ ! $version =~ ^kvor\ [0-9]+\.[0-9]+\.[0-9]+$'\n'Copyright\ [0-9]{4}\ KVOR\ developers$ ]]; then
    echo "FAIL: --version: $version" >&2
    failures=1
fi
usage=$("$runner" "$kvor" -h </dev/null | tr -d '\r') || { echo "FAIL: -h: exit $?"; failures=1; }
[[ $usage == "Usage: kvor"* ]] || { echo "FAIL: -h: $usage" >&2; failures=1; }
[[ $failures -eq 0 ]] && echo "kvor_version: all checks passed"
