#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs the built kvor-lists on a private X server (Xvfb) under openbox, with a screen reader's
# accessibility bus, and drives it with xdotool as a person would: "..." (and the second list's
# "...") opens Qt's own file dialog, where the list's path is typed; the operation is chosen with
# the arrow keys; Pokreni runs. The summary is read as a screen reader reads it (atspi_text.py)
# and the Excel result with openpyxl (lists_workbook.py), Statistika's tables too. At 100 % and
# at 150 % (QT_SCALE_FACTOR=1.5) every operation runs once on the lists of lists-operations.sh.
#
#   tests/e2e/run-lists-e2e.sh KVOR-LISTS [--screenshot FILE] [--artifacts DIR]
#
#   --screenshot  writes a picture of the window at 150 % with a Statistika result to FILE
#   --artifacts   keeps the last screenshot and the logs in DIR when a check fails
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=lists-operations.sh
source "$here/lists-operations.sh"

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
field_is() { [[ "$(/usr/bin/python3 "$here/atspi_text.py" kvor "$1" text 2>/dev/null)" == "$2" ]]; }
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

# Chooses a list through the "..." button BUTTON and Qt's file dialog TITLE, where its path is
# typed, until the field FIELD (by its label) shows it.
choose_list() {
    local button=$1 title=$2 path=$3 field=$4 dialog
    click_control "$button"
    dialog=$(e2e_one_window "$title" 15)
    wait_until 10 "the file dialog to take the focus" active_is "$dialog" ||
        e2e_fail "the file dialog '$title' did not get the focus"
    e2e_type "$path"
    e2e_keys Return
    wait_until 10 "the file dialog to close" e2e_count_is "$title" 0 ||
        e2e_fail "the file dialog '$title' stayed open"
    # A click before the window has the focus back, or before the program is back from the
    # dialog (its field shows the list then), may be lost.
    wait_until 10 "the window to take the focus back" active_is "$window" ||
        e2e_fail "the window did not get the focus back from the file dialog"
    wait_until 10 "the field '$field' to show the list" field_is "$field" "$path" ||
        e2e_fail "the field '$field' does not show $path"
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
    rm -f "$E2E_WORK"/Radnici* "$E2E_WORK/$OTHER_LIST".*
    lists_write_fixtures "$E2E_WORK" Radnici
    start_program "$name"

    e2e_client_geometry "$window"
    local want_w want_h
    want_w=$(awk -v s="$scale" 'BEGIN { printf "%d", 640 * s + 0.5 }')
    want_h=$(awk -v s="$scale" 'BEGIN { printf "%d", 480 * s + 0.5 }')
    ((GEO_W >= want_w - 2 && GEO_W <= want_w + 2 && GEO_H >= want_h - 2 && GEO_H <= want_h + 2)) ||
        e2e_fail "the client area is ${GEO_W}x$GEO_H, expected about ${want_w}x$want_h"

    local row second="" want result text line cells
    for row in 0 1 2 3 4 5 6; do
        choose_operation "$row"
        ((row != 0)) || choose_list BList "Izaberite listu" "$E2E_WORK/Radnici.txt" "Lista:"
        want=$(lists_second_list "$E2E_WORK" Radnici "$row")
        if [[ -n "$want" && "$want" != "$second" ]]; then
            choose_list BList2 "Izaberite drugu listu" "$want" "Druga lista:"
            second=$want
        fi
        result="Radnici - ${RESULT_WORDS[row]}.xlsx"
        run_and_wait "$result"
        text=$(summary)
        while IFS= read -r line; do
            [[ "$text" == *"$line"* ]] || e2e_fail "the summary lacks '$line': '$text'"
        done < <(lists_summary_lines "$row")
        mapfile -t cells < <(lists_workbook_rows "$row")
        /usr/bin/python3 "$here/lists_workbook.py" "$E2E_WORK/$result" "${cells[@]}" ||
            e2e_fail "the workbook $result is wrong (above)"
        if ((row == 6)); then
            [[ -f "$E2E_WORK/Radnici - statistika.html" ]] || e2e_fail "no HTML report"
            if [[ "$name" == large && -n "$screenshot_out" ]]; then
                sleep 0.5 # the pyramid's paint
                save_window_picture "$screenshot_out"
            fi
        fi
        e2e_log "ok: $name: ${RESULT_WORDS[row]}: its summary and its workbook"
    done

    x xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
    e2e_keys Escape
    e2e_wait_exit "$pid" 10 "kvor-lists after Esc"
    [[ "$E2E_EXIT_CODE" == 0 ]] || e2e_fail "kvor-lists ended with code $E2E_EXIT_CODE"
    e2e_log "ok: $name: Esc ends the program with code 0"
    e2e_stop_all
}

scale=1
one_run normal
scale=1.5
one_run large
e2e_log "all checks passed"
