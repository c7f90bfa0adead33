#!/usr/bin/env bash
# Runs a command the way a desktop with a screen reader runs a program: on a private X server,
# inside a private D-Bus session that has an AT-SPI accessibility bus. Qt's accessibility
# bridge finds that bus and turns accessibility on (with QT_LINUX_ACCESSIBILITY_ALWAYS_ON set,
# since no screen reader is there to ask for it).
#   with-atspi-bus.sh COMMAND [ARG...]
# Exits with the command's exit code. Every process started here is stopped by its PID.
set -euo pipefail

fail() {
    echo "with-atspi-bus: $*" >&2
    exit 1
}

if [[ -z "${KVOR_IN_PRIVATE_SESSION:-}" ]]; then
    command -v dbus-run-session >/dev/null || fail "dbus-run-session is missing (package dbus)"
    export KVOR_IN_PRIVATE_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
    [[ -x "$candidate" ]] && launcher=$candidate && break
done
[[ -n "$launcher" ]] || fail "at-spi-bus-launcher is missing (package at-spi2-core)"
command -v Xvfb >/dev/null || fail "Xvfb is missing (package xvfb)"

work=$(mktemp -d)
pids=()
# shellcheck disable=SC2317  # run by the exit trap
stop_all() {
    local i
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -TERM "${pids[i]}" 2>/dev/null || true
        wait "${pids[i]}" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap stop_all EXIT

# Xvfb picks a free display and writes its number to the file behind descriptor 3.
Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for ((i = 0; i < 100; i++)); do
    [[ -s "$work/display" ]] && break
    kill -0 "${pids[0]}" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb stopped"; }
    sleep 0.1
done
[[ -s "$work/display" ]] || fail "Xvfb did not start"
DISPLAY=":$(head -n 1 "$work/display")"
export DISPLAY

# The launcher registers org.a11y.Bus on the session bus and starts the accessibility bus.
"$launcher" --launch-immediately 2>"$work/launcher.log" &
pids+=($!)
bus_is_up() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q true
}
for ((i = 0; i < 100; i++)); do
    bus_is_up && break
    sleep 0.1
done
bus_is_up || { cat "$work/launcher.log" >&2; fail "the AT-SPI bus did not come up"; }

set +e
"$@"
status=$?
set -e
exit "$status"
