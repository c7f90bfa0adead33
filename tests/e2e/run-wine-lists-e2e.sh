#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs the built kvor-lists.exe under Wine on a private X server (Xvfb), inside Wine's virtual
# desktop, and drives it with xdotool as a person would: "..." (and the second list's "...")
# opens Wine's own file dialog, where the list's full path is typed (names in Cyrillic and
# Serbian Latin letters); the operation is chosen with the keyboard in the drop-down list; Enter
# runs (Pokreni is the default button). The summary is read back through the clipboard (select
# all in the memo, Ctrl+C), the Excel result with openpyxl (lists_workbook.py), the age pyramid
# from a screenshot.
#
#   tests/e2e/run-wine-lists-e2e.sh KVOR-LISTS.EXE PREFIX [--quick] [--shots DIR] [--artifacts DIR]
#
#   KVOR-LISTS.EXE  the built program
#   PREFIX          the Wine prefix to use (made on first use), inside the build tree
#   --quick         one run at 100 % with Duplikati only (the 32-bit build under emulation)
#   --shots         writes the window's pictures to DIR: lists-100.png (Statistika at 100 %),
#                   lists-150.png (Statistika at 150 % text size)
#   --artifacts     keeps the last screenshot and the logs in DIR when a check fails
#
# Each run (at 96 and at 144 dots per inch): the window's client area at its scaled size; every
# operation but Statistika on "Радници.txt" and the lists of lists-operations.sh beside it,
# each writing "Радници - <operation>.xlsx" there, whose numbers are text cells (leading zeros
# kept) and whose rows and summary are the operation's; Statistika on the CSV list
# "Spisak đaka.csv" (its column found and shown) writes its workbook, whose tables hold the
# list's counts, and its HTML report, and draws the pyramid, men left and women right; Esc ends
# the program with exit code 0. With --quick: Duplikati alone, at 96 dpi.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=lists-operations.sh
source "$here/lists-operations.sh"
# shellcheck source=../win32/wine-lib.sh
source "$here/../win32/wine-lib.sh"

usage() {
    echo "usage: $0 KVOR-LISTS.EXE PREFIX [--quick] [--shots DIR] [--artifacts DIR]" >&2
    exit 2
}

[[ $# -ge 2 ]] || usage
program=$(realpath "$1")
prefix=$2
shift 2
shots="" quick=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --quick) quick=1; shift ;;
        --shots) [[ $# -ge 2 ]] || usage; shots=$2; shift 2 ;;
        --artifacts) [[ $# -ge 2 ]] || usage; E2E_ARTIFACTS=$2; shift 2 ;;
        *) usage ;;
    esac
done
[[ -f "$program" ]] || { echo "e2e: no such program: $program" >&2; exit 2; }
for tool in Xvfb xdotool xwininfo xdpyinfo xmodmap import convert timeout jq; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done
/usr/bin/python3 -c 'import openpyxl' 2>/dev/null ||
    { echo "e2e: /usr/bin/python3 has no openpyxl (python3-openpyxl)" >&2; exit 2; }

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kvor-wine-lists-e2e.XXXXXX")
# shellcheck disable=SC2317  # run by the exit trap
stop_all() {
    wine_stop_server
    e2e_cleanup
}
trap stop_all EXIT
trap 'exit 130' INT TERM

definition="$here/../../apps/kvor-lists/Lists.json"
readonly TITLE="KVOR liste" DIALOG_TITLE="Izaberite listu" DIALOG2_TITLE="Izaberite drugu listu"
readonly CLIENT_W=640 CLIENT_H=480
readonly TEXT_LIST="Радници" CSV_LIST="Spisak đaka"

scale=1  # device pixels per layout pixel
client_x=0 client_y=0  # the window's client area on the X screen
pid=""
second_list=""  # the second list chosen last in this run
shot="$E2E_WORK/screen.png"

dev() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# Control NAME's "LEFT TOP WIDTH HEIGHT" in layout pixels, from the window definition.
control_box() {
    jq -r --arg name "$1" '.controls[] | select(.name == $name) | "\(.left) \(.top) \(.width) \(.height)"' \
        "$definition"
}

click_control() {
    local left top width height
    read -r left top width height <<<"$(control_box "$1")"
    e2e_click_at "$((client_x + $(dev $((left + width / 2)))))" "$((client_y + $(dev $((top + height / 2)))))"
}

# xdotool types a letter that the keyboard map lacks by mapping it on a spare key for a moment,
# which Wine may look up after the key is gone again; the fixtures' letters get keys of their
# own before Wine starts.
map_letters() {
    local letters spare=() i=0 letter
    letters=$(printf '%s' "$*" | grep -o '[^ -~]' | sort -u | tr -d '\n')
    mapfile -t spare < <(x xmodmap -pke | awk 'NF == 3 && $2 > 8 { print $2 }')
    ((${#spare[@]} >= ${#letters})) || e2e_fail "the keyboard map has too few spare keys"
    while IFS= read -r -n 1 letter && [[ -n "$letter" ]]; do
        x xmodmap -e "keycode ${spare[i]} = $(printf 'U%04X' "'$letter")"
        i=$((i + 1))
    done <<<"$letters"
}

window_found() {
    local id
    id=$(e2e_windows_named "$TITLE" | head -n 1)
    [[ -n "$id" ]] || return 1
    e2e_client_geometry "$id"
    # The X window holds Wine's frame: the border alike on three sides, the title bar above.
    local border=$(((GEO_W - $(dev $CLIENT_W)) / 2))
    client_x=$((GEO_X + border))
    client_y=$((GEO_Y + GEO_H - $(dev $CLIENT_H) - border))
    window_w=$GEO_W window_h=$GEO_H window_x=$GEO_X window_y=$GEO_Y
}

start_program() {
    local name=$1
    mkdir -p "$E2E_WORK/$name-cwd"
    (cd "$E2E_WORK/$name-cwd" && exec "$WINE_LOADER" "$program") >"$E2E_WORK/$name-program.log" 2>&1 &
    pid=$!
    e2e_track "$pid"
    wait_until 60 "the window '$TITLE'" window_found || e2e_fail "the window '$TITLE' did not appear"
    e2e_log "$name: kvor-lists.exe runs (pid $pid), window ${window_w}x$window_h at $window_x,$window_y"
    # The client area at its scaled size: the frame around it is as wide left as right.
    local border=$(((window_w - $(dev $CLIENT_W)) / 2)) caption=$((client_y - window_y))
    ((border >= 0 && border < 12 && caption > border && caption < 60 &&
        (window_w - $(dev $CLIENT_W)) % 2 == 0)) ||
        e2e_fail "the window is ${window_w}x$window_h: no frame around a" \
            "${CLIENT_W}x$CLIENT_H client area at $scale"
}

# Chooses a list at PATH (Unix) through the "..." button BUTTON and the common item dialog
# TITLE, where its Windows path is typed into the file name field.
choose_list() {
    local button=$1 title=$2 path=$3
    click_control "$button"
    wait_until 30 "the file dialog" e2e_count_is "$title" 1 ||
        e2e_fail "no file dialog '$title' after '...'"
    sleep 0.5  # the dialog fills its views and gives the file name field the focus
    e2e_type "$(winepath_of "$path")"
    e2e_keys Return
    wait_until 20 "the file dialog to close" e2e_count_is "$title" 0 ||
        e2e_fail "the file dialog '$title' stayed open after Enter"
}

# Picks the operation at ROW (0: Provera) in the drop-down list by keyboard: Alt+E, its label's
# mnemonic, then Home and Down in the closed list.
choose_operation() {
    e2e_keys alt+e Home
    local i
    for ((i = 0; i < $1; i++)); do e2e_keys Down; done
}

# The summary's text, as selecting the memo's lines and Ctrl+C put it on the clipboard (the
# selection is undone after).
summary() {
    click_control MSummary
    e2e_keys ctrl+Home ctrl+shift+End ctrl+c ctrl+Home
    sleep 0.2
    /usr/bin/python3 "$here/x_clipboard.py" 2>/dev/null
}

summary_holds() { summary | grep -qF -- "$1"; }

# Enter runs the operation; waits for RESULT (a file name beside the list, in the folder DIR)
# and the summary naming it.
run_and_wait() {
    local dir=$1 result=$2
    e2e_keys Return
    wait_until 60 "$result" test -f "$dir/$result" || e2e_fail "$result was not written"
    wait_until 30 "the summary to name $result" summary_holds "Rezultat: $result" ||
        e2e_fail "the summary does not name $result: '$(summary)'"
}

# Mean of the pixels of REGION (WxH+X+Y on the screen) that are the pyramid's men's blue or its
# women's red: awk over ImageMagick's text dump.
coloured_pixels() {
    convert "$shot" -crop "$2" +repage -depth 8 txt:- |
        awk -F'[(),]' -v kind="$1" 'NR > 1 {
                blue = $5 > $3 + 60 && $5 > 120 && $4 < 160
                red = $3 > 150 && $4 < 90 && $5 < 90
                if ((kind == "blue" && blue) || (kind == "red" && red)) n++ }
            END { print n + 0 }'
}

# The pyramid is drawn: below its legend, the left half holds a good stretch of blue bars and
# the right half of red ones (the placeholder holds neither).
expect_pyramid() {
    local left top width height
    read -r left top width height <<<"$(control_box PPyramid)"
    local x y w h half skip blue red want
    x=$((client_x + $(dev "$left"))) y=$((client_y + $(dev "$top")))
    w=$(dev "$width") h=$(dev "$height") skip=$(dev 20) half=$((w / 2))
    e2e_shot "$shot"
    blue=$(coloured_pixels blue "${half}x$((h - skip))+$x+$((y + skip))")
    red=$(coloured_pixels red "${half}x$((h - skip))+$((x + half))+$((y + skip))")
    want=$(dev "$(dev 200)")
    ((blue >= want && red >= want)) ||
        e2e_fail "the pyramid shows $blue blue pixels left and $red red ones right," \
            "not at least $want each"
    e2e_log "ok: the pyramid: $blue blue pixels left, $red red ones right"
}

save_window() {
    [[ -n "$shots" ]] || return 0
    mkdir -p "$shots"
    e2e_shot "$shot"
    convert "$shot" -crop "${window_w}x$window_h+$window_x+$window_y" +repage -strip "png:$shots/$1"
    e2e_log "window picture written to $shots/$1"
}

# Operation ROW on the lists in DIR, the first chosen before: its second list through the
# second "..." (unless it is second_list, the one chosen last), Enter, then the summary's lines
# and the workbook that lists-operations.sh expects.
run_operation() {
    local dir=$1 row=$2 want result line cells
    choose_operation "$row"
    want=$(lists_second_list "$dir" "$TEXT_LIST" "$row")
    if [[ -n "$want" && "$want" != "$second_list" ]]; then
        choose_list BList2 "$DIALOG2_TITLE" "$want"
        second_list=$want
        choose_operation "$row" # back in the drop-down list, where Enter runs
    fi
    result="$TEXT_LIST - ${RESULT_WORDS[row]}.xlsx"
    run_and_wait "$dir" "$result"
    local text
    text=$(summary)
    while IFS= read -r line; do
        grep -qF -- "$line" <<<"$text" || e2e_fail "the summary lacks '$line': '$text'"
    done < <(lists_summary_lines "$row")
    mapfile -t cells < <(lists_workbook_rows "$row")
    /usr/bin/python3 "$here/lists_workbook.py" "$dir/$result" "${cells[@]}" ||
        e2e_fail "the workbook $result is wrong (above)"
    e2e_log "ok: $name: ${RESULT_WORDS[row]} through the file dialog, its summary and its workbook"
}

one_run() {
    local name=$1 dir="$E2E_WORK/$1-lists"
    mkdir -p "$dir"
    lists_write_fixtures "$dir" "$TEXT_LIST"
    printf '%s\r\n' "Ime;JMBG" "Marko;$MAN" "Ana;$WOMAN" "Petar;$OLD_MAN" "Mina;$GIRL" \
        "Đorđe;$MAN" >"$dir/$CSV_LIST.csv"
    start_program "$name"

    choose_list BList "$DIALOG_TITLE" "$dir/$TEXT_LIST.txt"
    local rows=(1) row
    if ((!quick)); then rows=(0 1 2 3 4 5); fi
    second_list=""
    for row in "${rows[@]}"; do run_operation "$dir" "$row"; done

    if ((!quick)); then
        choose_list BList "$DIALOG_TITLE" "$dir/$CSV_LIST.csv"
        choose_operation 6
        run_and_wait "$dir" "$CSV_LIST - statistika.xlsx"
        [[ -f "$dir/$CSV_LIST - statistika.html" ]] || e2e_fail "no HTML report beside the list"
        summary_holds "Ispravni razliciti brojevi: 4" ||
            e2e_fail "the summary does not count the four valid numbers: '$(summary)'"
        /usr/bin/python3 "$here/lists_workbook.py" "$dir/$CSV_LIST - statistika.xlsx" --among \
            "Entries|5" "Distinct|4" "Valid (distinct)|4" "Duplicates|1" "Sex|Count" "male|2" \
            "female|2" "Age|Male|Female|Total" "100 and over|0|0|0" "Decade|Count" "1950|1" \
            "1980|1" "1990|1" "2000|1" "Region|Count" "71 Belgrade|3" "80 Novi Sad|1" ||
            e2e_fail "the statistics workbook is wrong (above)"
        expect_pyramid
        save_window "lists-$name.png"
        e2e_log "ok: $name: Statistika on the CSV list, its workbook, report and pyramid"
    fi

    e2e_keys alt+e Escape
    e2e_wait_exit "$pid" 20 "kvor-lists.exe after Esc"
    [[ "$E2E_EXIT_CODE" == 0 ]] || e2e_fail "kvor-lists.exe ended with code $E2E_EXIT_CODE"
    e2e_log "ok: $name: Esc ends the program with code 0"
}

# --- the X server, the prefix and the virtual desktop -----------------------------------------

e2e_start_x wine-lists
map_letters "$TEXT_LIST" "$CSV_LIST"
wine_use_prefix "$prefix"
wine_start_server
# As large as the X screen: the window at 150 % is over 960 pixels wide.
wine_use_virtual_desktop kvor-lists 1280x1024 1
wine_set_dpi 96
wine_stop_server
wine_start_server

one_run 100
if ((!quick)); then
    wine_set_dpi 144
    wine_stop_server
    wine_start_server
    scale=1.5
    one_run 150
    wine_set_dpi 96
fi
e2e_log "all checks passed"
