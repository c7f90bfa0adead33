#!/usr/bin/env bash
# kvor without a display: it says so and exits 1, instead of Qt's abort ("core dumped", 134);
# asked for its version or usage, it needs none.
#   no_display_test.sh PATH/TO/kvor
set -euo pipefail

kvor=$1
err=$(mktemp)
trap 'rm -f "$err"' EXIT
failures=0
# Qt's default platform, and xcb named.
for platform in default xcb; do
    if [[ $platform == default ]]; then
        environment=(-u QT_QPA_PLATFORM)
    else
        environment=("QT_QPA_PLATFORM=$platform")
    fi
    code=0
    env -u DISPLAY -u WAYLAND_DISPLAY "${environment[@]}" "$kvor" >/dev/null 2>"$err" || code=$?
    if [[ $code -ne 1 ]]; then
        echo "FAIL: $platform platform: exit $code, expected 1 ($(cat "$err"))" >&2
        failures=$((failures + 1))
    fi
    if ! grep -q '^kvor: no display could be opened' "$err"; then
        echo "FAIL: $platform platform: message: $(cat "$err")" >&2
        failures=$((failures + 1))
    fi
done
out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kvor" --version) ||
    { echo "FAIL: --version: exit $?" >&2; failures=$((failures + 1)); }
if [[ ! $out =~ ^kvor\ [0-9]+\.[0-9]+\.[0-9]+$'\n'Copyright\ [0-9]{4}\ KVOR\ developers$ ]]; then
    echo "FAIL: --version: $out" >&2
    failures=$((failures + 1))
fi
for option in -h --help; do
    out=$(env -u DISPLAY -u WAYLAND_DISPLAY "$kvor" "$option") ||
        { echo "FAIL: $option: exit $?" >&2; failures=$((failures + 1)); }
    [[ $out == "Usage: kvor"* && $out == *--version* ]] || {
        echo "FAIL: $option: $out" >&2
        failures=$((failures + 1))
    }
done
[[ $failures -eq 0 ]] || exit 1
echo "no_display_test: all checks passed"
