# shellcheck shell=bash disable=SC2034  # GEO_*, FRAME_* and E2E_EXIT_CODE are outputs for the caller
# Helpers for driving kvor on a private X server: process bookkeeping, bounded waits,
# screenshots and pixel colours. Sourced by run-e2e.sh; needs `set -euo pipefail` there.
#
# Every process started here is recorded by its PID and stopped by that PID on exit. Every
# wait has a time limit, and every X client call runs under `timeout`, so a hung server or
# program fails the test instead of hanging it.

E2E_PIDS=()            # background processes we started, stopped in reverse order on exit
E2E_WORK=""            # scratch folder, removed on exit
E2E_ARTIFACTS=""       # where screenshots and logs are kept when a check fails
E2E_LAST_SHOT=""       # the latest screenshot, kept on failure
E2E_CALL_LIMIT=15      # seconds for one X client call (xdotool, import, xwininfo, ...)

e2e_log() { printf 'e2e: %s\n' "$*" >&2; }

e2e_fail() {
    e2e_log "FAIL: $*"
    # The screen as the failure left it, when there is one to take.
    if [[ -n "${DISPLAY:-}" && -n "$E2E_WORK" && -d "$E2E_WORK" ]] &&
        x import -window root "png:$E2E_WORK/failure-screen.png" 2>/dev/null; then
        E2E_LAST_SHOT=$E2E_WORK/failure-screen.png
    fi
    e2e_keep_artifacts
    exit 1
}

e2e_keep_artifacts() {
    [[ -n "$E2E_ARTIFACTS" && -n "$E2E_WORK" && -d "$E2E_WORK" ]] || return 0
    mkdir -p "$E2E_ARTIFACTS"
    cp -f "$E2E_WORK"/*.log "$E2E_ARTIFACTS"/ 2>/dev/null || true
    [[ -n "$E2E_LAST_SHOT" && -f "$E2E_LAST_SHOT" ]] &&
        cp -f "$E2E_LAST_SHOT" "$E2E_ARTIFACTS/last-screen.png"
    e2e_log "screenshots and logs kept in $E2E_ARTIFACTS"
}

# Runs one short-lived X client with a time limit.
x() { timeout "$E2E_CALL_LIMIT" "$@"; }

# Polls COMMAND every tenth of a second until it succeeds or LIMIT seconds have passed.
#   wait_until LIMIT DESCRIPTION COMMAND [ARG...]
wait_until() {
    local limit=$1 what=$2
    shift 2
    local deadline=$((SECONDS + limit))
    until "$@"; do
        if ((SECONDS >= deadline)); then
            e2e_log "gave up after ${limit} s waiting for $what"
            return 1
        fi
        sleep 0.1
    done
}

e2e_track() { E2E_PIDS+=("$1"); }

e2e_untrack() {
    local keep=() pid
    for pid in "${E2E_PIDS[@]}"; do [[ "$pid" == "$1" ]] || keep+=("$pid"); done
    E2E_PIDS=("${keep[@]}")
}

# Stops one of our processes by its PID: TERM, up to five seconds' grace, then KILL.
e2e_stop_pid() {
    local pid=$1 i
    kill -0 "$pid" 2>/dev/null || { wait "$pid" 2>/dev/null || true; return 0; }
    kill -TERM "$pid" 2>/dev/null || true
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && kill -KILL "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
}

# Stops every process we started, the newest first (the program before its window manager
# and X server).
e2e_stop_all() {
    local i
    for ((i = ${#E2E_PIDS[@]} - 1; i >= 0; i--)); do e2e_stop_pid "${E2E_PIDS[i]}"; done
    E2E_PIDS=()
}

# The exit trap: stops our processes and removes the scratch folder.
e2e_cleanup() {
    e2e_stop_all
    [[ -n "$E2E_WORK" && -d "$E2E_WORK" ]] && rm -rf "$E2E_WORK"
    return 0
}

# Waits up to LIMIT seconds for our background process PID to end and stores its exit code
# in E2E_EXIT_CODE; fails when it does not end in time.
e2e_wait_exit() {
    local pid=$1 limit=$2 what=$3
    wait_until "$limit" "$what to end" e2e_pid_gone "$pid" || e2e_fail "$what still runs"
    E2E_EXIT_CODE=0
    wait "$pid" || E2E_EXIT_CODE=$?
    e2e_untrack "$pid"
}

e2e_pid_gone() { ! kill -0 "$1" 2>/dev/null; }

# --- the X server and the window manager ---------------------------------------------------

# Starts Xvfb on a display it picks itself (-displayfd) and exports DISPLAY. -noreset keeps the
# root window's resources (Xft.dpi) when the last client, such as xrdb, disconnects.
e2e_start_x() {
    local name=$1 fdfile="$E2E_WORK/$1.display"
    : >"$fdfile"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset \
        3>"$fdfile" >"$E2E_WORK/$name-xvfb.log" 2>&1 &
    e2e_track $!
    wait_until 20 "Xvfb to announce its display" e2e_line_in "$fdfile" ||
        e2e_fail "Xvfb did not start (see $name-xvfb.log)"
    DISPLAY=":$(head -n 1 "$fdfile")"
    export DISPLAY
    wait_until 10 "the X server on $DISPLAY" e2e_x_answers || e2e_fail "no X server on $DISPLAY"
    e2e_log "$name: X server on $DISPLAY"
}

e2e_line_in() { [[ -s "$1" ]] && [[ "$(tail -c 1 "$1")" == "" ]]; }
e2e_x_answers() { x xdpyinfo >/dev/null 2>&1; }

# Starts openbox with its stock configuration; caches go to the scratch folder.
e2e_start_wm() {
    local name=$1
    XDG_CONFIG_HOME="$E2E_WORK/config" XDG_CACHE_HOME="$E2E_WORK/cache" \
        openbox --sm-disable >"$E2E_WORK/$name-openbox.log" 2>&1 &
    e2e_track $!
    wait_until 15 "openbox to manage the screen" e2e_wm_running ||
        e2e_fail "openbox did not start (see $name-openbox.log)"
}

e2e_wm_running() { x xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }

# --- windows ---------------------------------------------------------------------------------

# Prints the ids of the visible windows whose name is exactly NAME.
e2e_windows_named() {
    local name=$1
    x xdotool search --onlyvisible --name "^${name//./\\.}\$" 2>/dev/null || true
}

e2e_count_windows() { e2e_windows_named "$1" | grep -c . || true; }

# Waits for exactly one visible window named NAME and prints its id.
e2e_one_window() {
    local name=$1 limit=$2
    wait_until "$limit" "one window named '$name'" e2e_count_is "$name" 1 ||
        e2e_fail "expected one visible window named '$name', found $(e2e_count_windows "$name")"
    e2e_windows_named "$name"
}

e2e_count_is() { [[ "$(e2e_count_windows "$1")" == "$2" ]]; }

# Reads a window's client area: sets GEO_X GEO_Y (screen position) GEO_W GEO_H.
e2e_client_geometry() {
    local info
    info=$(x xwininfo -id "$1") || e2e_fail "xwininfo failed for window $1"
    GEO_X=$(awk -F: '/Absolute upper-left X/ {gsub(/ /, "", $2); print $2}' <<<"$info")
    GEO_Y=$(awk -F: '/Absolute upper-left Y/ {gsub(/ /, "", $2); print $2}' <<<"$info")
    GEO_W=$(awk -F: '/^ *Width/ {gsub(/ /, "", $2); print $2}' <<<"$info")
    GEO_H=$(awk -F: '/^ *Height/ {gsub(/ /, "", $2); print $2}' <<<"$info")
}

# Reads the window manager's frame around a window: sets FRAME_L FRAME_R FRAME_T FRAME_B.
e2e_frame_extents() {
    local line
    line=$(x xprop -id "$1" _NET_FRAME_EXTENTS) || e2e_fail "xprop failed for window $1"
    [[ "$line" == *=* ]] || e2e_fail "window $1 has no frame extents: $line"
    IFS=', ' read -r FRAME_L FRAME_R FRAME_T FRAME_B <<<"${line#*= }"
}

# --- the mouse and the keyboard -------------------------------------------------------------

# (mousemove --sync waits for the pointer to move, which it does not when it is there already.)
e2e_click_at() {
    local at
    at=$(x xdotool getmouselocation --shell | awk -F= '$1 == "X" || $1 == "Y" { printf "%s ", $2 }')
    if [[ "$at" == "$1 $2 " ]]; then
        x xdotool click 1
    else
        x xdotool mousemove --sync "$1" "$2" click 1
    fi
}

e2e_keys() { x xdotool key --clearmodifiers "$@"; }

e2e_type() { x xdotool type --delay 25 --clearmodifiers "$1"; }

# --- screenshots and colours ----------------------------------------------------------------

# Takes a screenshot of the whole screen into FILE (PNG).
e2e_shot() {
    x import -window root "png:$1" 2>>"$E2E_WORK/import.log" || e2e_fail "screenshot failed"
    E2E_LAST_SHOT=$1
}

# Prints "R,G,B" (0..255) of the pixel at X,Y of a picture file.
e2e_pixel() {
    convert "$1" -format "%[fx:round(255*p{$2,$3}.r)],%[fx:round(255*p{$2,$3}.g)],%[fx:round(255*p{$2,$3}.b)]" info:
}

# Succeeds when two "R,G,B" colours differ by at most TOLERANCE in every channel.
e2e_colour_near() {
    local got_rgb want_rgb i tolerance=$3
    IFS=, read -r -a got_rgb <<<"$1"
    IFS=, read -r -a want_rgb <<<"$2"
    for i in 0 1 2; do
        local d=$((got_rgb[i] - want_rgb[i]))
        ((d < 0)) && d=$((-d))
        ((d <= tolerance)) || return 1
    done
}

# Prints the mean absolute difference (0..1) between the WxH+X+Y region CROP_A of picture A and
# the region CROP_B of picture B (same size).
e2e_region_difference() {
    local a=$1 crop_a=$2 b=$3 crop_b=$4 out
    convert "$a" -crop "$crop_a" +repage "png:$E2E_WORK/region-a.png"
    convert "$b" -crop "$crop_b" +repage "png:$E2E_WORK/region-b.png"
    # compare prints "absolute (normalised)" on stderr and exits 1 when the pictures differ.
    out=$(compare -metric MAE "$E2E_WORK/region-a.png" "$E2E_WORK/region-b.png" null: 2>&1 || true)
    sed -n 's/.*(\(.*\)).*/\1/p' <<<"$out"
}
