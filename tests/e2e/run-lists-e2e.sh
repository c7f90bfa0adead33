#!/usr/bin/env bash
# Runs the built kvor-lists on a private X server (Xvfb) under openbox, with a screen reader's
# accessibility bus, and drives it with xdotool as a person would: "..." opens Qt's own file
# dialog, where the list's path is typed; Duplikati is chosen with the arrow key; Pokreni runs.
# The summary is read as a screen reader reads it (atspi_text.py) and the Excel result with
# openpyxl. Once at 100 % and once at 150 % (QT_SCALE_FACTOR=1.5), where Statistika runs too.
#
#   tests/e2e/run-lists-e2e.sh KVOR-LISTS [--screenshot FILE] [--artifacts DIR]
#
#   --screenshot  writes a picture of the window at 150 % with a Statistika result to FILE
#   --artifacts   keeps the last screenshot and the logs in DIR when a check fails
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

usage() {
    echo "usage: $0 KVOR-LISTS [--screenshot FILE] [--artifacts DIR]" >&2
    exit 2
}

if [[ -z "${KVOR_IN_PRIVATE_SESSION:-}" ]]; then
    # A D-Bus session of our own with an accessibility bus; its X server is not used.
    exec bash "$here/../ui/with-atspi-bus.sh" bash "$0" "$@"
fi

[[ $# -ge 1 ]] || usage
program=$1
shift
screenshot_out=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --screenshot) [[ $# -ge 2 ]] || usage; screenshot_out=$2; shift 2 ;;
        --artifacts) [[ $# -ge 2 ]] || usage; E2E_ARTIFACTS=$2; shift 2 ;;
        *) usage ;;
    esac
done
[[ -x "$program" ]] || { echo "e2e: not an executable: $program" >&2; exit 2; }
program="$(cd "$(dirname "$program")" && pwd)/$(basename "$program")"
for tool in Xvfb openbox xdotool xwininfo xprop import convert timeout jq; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done
/usr/bin/python3 -c 'import openpyxl' 2>/dev/null ||
    { echo "e2e: /usr/bin/python3 has no openpyxl (python3-openpyxl)" >&2; exit 2; }

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kvor-lists-e2e.XXXXXX")
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

definition="$here/../../apps/kvor-lists/Lists.json"
readonly TITLE="KVOR liste"

# The centre "X Y" of control NAME in the window's client area at 96 dpi.
control_centre() {
    jq -r --arg name "$1" \
        '.controls[] | select(.name == $name) | "\(.left + .width / 2 | floor) \(.top + .height / 2 | floor)"' \
        "$definition"
}

scale=1
window=""
pid=""

click_control() {
    local lx ly
    read -r lx ly <<<"$(control_centre "$1")"
    e2e_client_geometry "$window"
    e2e_click_at "$(awk -v g="$GEO_X" -v v="$lx" -v s="$scale" 'BEGIN { printf "%d", g + v * s }')" \
        "$(awk -v g="$GEO_Y" -v v="$ly" -v s="$scale" 'BEGIN { printf "%d", g + v * s }')"
}

summary() { /usr/bin/python3 "$here/atspi_text.py" kvor Sazetak 2>/dev/null; }
summary_holds() {
    local text
    text=$(summary) || return 1
    [[ "$text" == *"$1"* ]]
}

start_program() {
    local name=$1
    (
        cd "$E2E_WORK"
        unset QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI QT_STYLE_OVERRIDE
        export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_WORK/runtime" QT_SCALE_FACTOR="$scale" \
            QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
        exec "$program"
    ) >"$E2E_WORK/$name-program.log" 2>&1 &
    pid=$!
    e2e_track "$pid"
    window=$(e2e_one_window "$TITLE" 20)
    e2e_log "$name: kvor-lists runs (pid $pid), window $window"
}

# Chooses the list through the "..." button and Qt's file dialog, where its path is typed.
choose_list() {
    local path=$1 dialog
    click_control BList
    dialog=$(e2e_one_window "Izaberite listu" 15)
    wait_until 10 "the file dialog to take the focus" active_is "$dialog" ||
        e2e_fail "the file dialog did not get the focus"
    e2e_type "$path"
    e2e_keys Return
    wait_until 10 "the file dialog to close" e2e_count_is "Izaberite listu" 0 ||
        e2e_fail "the file dialog stayed open"
}

active_is() { [[ "$(x xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# Picks the operation at ROW (0: Provera) of the drop-down list with the keyboard.
choose_operation() {
    click_control COperation
    e2e_keys Escape # the click opened the list; the arrows move in the closed one
    e2e_keys Home
    local i
    for ((i = 0; i < $1; i++)); do e2e_keys Down; done
}

run_and_wait() {
    local result=$1
    click_control BRun
    wait_until 60 "the summary to name $result" summary_holds "Rezultat: $result" ||
        e2e_fail "the summary does not name $result: '$(summary)'"
    [[ -f "$E2E_WORK/$result" ]] || e2e_fail "$result was not written"
}

save_window_picture() {
    local out=$1 shot="$E2E_WORK/screen.png"
    e2e_shot "$shot"
    e2e_client_geometry "$window"
    e2e_frame_extents "$window"
    mkdir -p "$(dirname "$out")"
    convert "$shot" -crop "$((GEO_W + FRAME_L + FRAME_R))x$((GEO_H + FRAME_T + FRAME_B))+$((GEO_X - FRAME_L))+$((GEO_Y - FRAME_T))" \
        +repage -strip "png:$out"
    e2e_log "window picture written to $out"
}

one_run() {
    local name=$1
    e2e_start_x "$name"
    e2e_start_wm "$name"
    rm -f "$E2E_WORK"/Radnici*
    printf '%s\r\n' "$MAN" "$WOMAN" "$MAN" "$OLD_MAN" >"$E2E_WORK/Radnici.txt"
    start_program "$name"

    e2e_client_geometry "$window"
    local want_w want_h
    want_w=$(awk -v s="$scale" 'BEGIN { printf "%d", 640 * s + 0.5 }')
    want_h=$(awk -v s="$scale" 'BEGIN { printf "%d", 480 * s + 0.5 }')
    ((GEO_W >= want_w - 2 && GEO_W <= want_w + 2 && GEO_H >= want_h - 2 && GEO_H <= want_h + 2)) ||
        e2e_fail "the client area is ${GEO_W}x$GEO_H, expected about ${want_w}x$want_h"

    choose_operation 1
    choose_list "$E2E_WORK/Radnici.txt"
    run_and_wait "Radnici - duplikati.xlsx"
    summary_holds "$MAN" || e2e_fail "the summary does not show the duplicate $MAN: '$(summary)'"
    /usr/bin/python3 - "$E2E_WORK/Radnici - duplikati.xlsx" "$MAN" <<'PY' ||
import sys
import openpyxl
book = openpyxl.load_workbook(sys.argv[1], read_only=True)
cells = [str(c) for sheet in book.worksheets for row in sheet.iter_rows(values_only=True) for c in row]
sys.exit(0 if any(sys.argv[2] in c for c in cells) else 1)
PY
        e2e_fail "the workbook does not hold the duplicate $MAN"
    e2e_log "ok: $name: Duplikati through the file dialog, its summary and its workbook"

    if [[ "$name" == large ]]; then
        choose_operation 6
        run_and_wait "Radnici - statistika.xlsx"
        [[ -f "$E2E_WORK/Radnici - statistika.html" ]] || e2e_fail "no HTML report"
        sleep 0.5 # the pyramid's paint
        [[ -z "$screenshot_out" ]] || save_window_picture "$screenshot_out"
        e2e_log "ok: $name: Statistika"
    fi

    x xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    e2e_keys Escape
    e2e_wait_exit "$pid" 10 "kvor-lists after Esc"
    [[ "$E2E_EXIT_CODE" == 0 ]] || e2e_fail "kvor-lists ended with code $E2E_EXIT_CODE"
    e2e_log "ok: $name: Esc ends the program with code 0"
    e2e_stop_all
}

# Valid numbers: a man born in 1990, a woman in 1985 and a man in 1950.
readonly MAN=0101990710016 WOMAN=1506985715011 OLD_MAN=0303950801002
scale=1
one_run normal
scale=1.5
one_run large
e2e_log "all checks passed"
