#!/usr/bin/env bash
# Runs the built kvor on a private X server (Xvfb) under a small window manager (openbox),
# drives it with xdotool as a person would, and judges screenshots with ImageMagick.
#
#   tests/e2e/run-e2e.sh KVOR [--screenshot FILE] [--artifacts DIR]
#
#   KVOR             the built program (CTest passes $<TARGET_FILE:kvor>)
#   --screenshot     writes a picture of the main window after a valid check at 150 % to FILE;
#                    the README's picture is made with
#                    tests/e2e/run-e2e.sh build/release/bin/kvor --screenshot docs/screenshot-main.png
#   --artifacts      keeps the last screenshot and the logs in DIR when a check fails
#
# First run, at 96 dots per inch, with Qt options after the program's name that it must
# ignore: the start-up state at the design position, a valid number with Enter, an invalid one
# and a valid one with "Kontrola", an empty entry, "Info" twice, the info window's close box,
# then "Izlaz". Second run, with the desktop text size at 150 % (Xft.dpi 144 in the root
# window's resources): the windows grow and the background picture with them, the gradient to
# the client area's edges and the caption in its corner, then the main window's close box ends
# the program with the info window open.
# Both runs must end with exit code 0.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"

usage() {
    echo "usage: $0 KVOR [--screenshot FILE] [--artifacts DIR]" >&2
    exit 2
}

[[ $# -ge 1 ]] || usage
kvor_bin=$1
shift
screenshot_out=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --screenshot) [[ $# -ge 2 ]] || usage; screenshot_out=$2; shift 2 ;;
        --artifacts) [[ $# -ge 2 ]] || usage; E2E_ARTIFACTS=$2; shift 2 ;;
        *) usage ;;
    esac
done
[[ -x "$kvor_bin" ]] || { echo "e2e: not an executable: $kvor_bin" >&2; exit 2; }
kvor_bin="$(cd "$(dirname "$kvor_bin")" && pwd)/$(basename "$kvor_bin")"
picture="$here/../../resources/background.jpg"
picture_2x="$here/../../resources/background@2x.jpg"
[[ -f "$picture" && -f "$picture_2x" ]] ||
    { echo "e2e: background pictures not found: $picture, $picture_2x" >&2; exit 2; }
for tool in Xvfb openbox xdotool xwininfo xprop xdpyinfo xrdb import convert compare timeout jq; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kvor-e2e.XXXXXX")
trap e2e_cleanup EXIT
trap 'exit 130' INT TERM

# The main window's layout at 96 dots per inch, in client pixels, read from its definition,
# so that every click lands where the control is.
main_definition="$here/../../apps/kvor/Main.json"
[[ -f "$main_definition" ]] || { echo "e2e: window definition not found: $main_definition" >&2; exit 2; }

# Prints "LEFT TOP WIDTH HEIGHT" of the main window's control NAME.
control_rect() {
    local rect
    rect=$(jq -r --arg name "$1" \
        '.controls[] | select(.name == $name) | "\(.left) \(.top) \(.width) \(.height)"' \
        "$main_definition")
    [[ "$rect" =~ ^-?[0-9]+\ -?[0-9]+\ [0-9]+\ [0-9]+$ ]] ||
        { echo "e2e: no control $1 in $main_definition" >&2; exit 2; }
    echo "$rect"
}

# Prints the centre "X Y" of control NAME, where a person clicks on it.
control_centre() {
    local left top width height
    read -r left top width height <<<"$(control_rect "$1")"
    echo "$((left + width / 2)) $((top + height / 2))"
}

CLIENT_W=$(jq -r .clientWidth "$main_definition")
CLIENT_H=$(jq -r .clientHeight "$main_definition")
WINDOW_LEFT=$(jq -r .left "$main_definition")
WINDOW_TOP=$(jq -r .top "$main_definition")
EDIT1_AT=$(control_centre Edit1)
BOK_AT=$(control_centre BOk)
BCONFIRM_AT=$(control_centre BConfirm)
BUTTON1_AT=$(control_centre Button1)
# Two points inside the result field, right of its text.
read -r edit2_left edit2_top edit2_width edit2_height <<<"$(control_rect Edit2)"
EDIT2_SAMPLES=("$((edit2_left + edit2_width - 18)) $((edit2_top + 8))"
    "$((edit2_left + edit2_width - 8)) $((edit2_top + edit2_height - 9))")
# The hidden "KontrolaFajl" button.
read -r BUTTON2_X BUTTON2_Y BUTTON2_W BUTTON2_H <<<"$(control_rect Button2)"
readonly CLIENT_W CLIENT_H WINDOW_LEFT WINDOW_TOP EDIT1_AT BOK_AT BCONFIRM_AT BUTTON1_AT \
    EDIT2_SAMPLES BUTTON2_X BUTTON2_Y BUTTON2_W BUTTON2_H

readonly YELLOW="255,255,0" RED="255,0,0" SILVER="192,192,192"
readonly VALID_NUMBER="0101990000000" INVALID_NUMBER="0101990000001"

scale=1         # device pixels per layout pixel in the current run
main_win=""     # the main window's id
kvor_pid=""

# Device pixel for a layout coordinate: the layout scaled and rounded.
dev() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# Screen position of the layout point "X Y" in the main window's client area.
screen_point() {
    local lx ly
    read -r lx ly <<<"$1"
    e2e_client_geometry "$main_win"
    echo "$((GEO_X + $(dev "$lx"))) $((GEO_Y + $(dev "$ly")))"
}

click_control() {
    local sx sy
    read -r sx sy <<<"$(screen_point "$1")"
    e2e_click_at "$sx" "$sy"
}

# Clicks the close box at the right end of a window's title bar.
click_close_box() {
    e2e_client_geometry "$1"
    e2e_frame_extents "$1"
    e2e_click_at $((GEO_X + GEO_W + FRAME_R - FRAME_T / 2)) $((GEO_Y - FRAME_T / 2))
}

# Clicks the title bar of a window, away from its buttons, as a person does to raise it.
click_title_bar() {
    e2e_client_geometry "$1"
    e2e_frame_extents "$1"
    e2e_click_at $((GEO_X + 40)) $((GEO_Y - FRAME_T / 2))
}

active_window_is() { [[ "$(x xdotool getactivewindow 2>/dev/null)" == "$1" ]]; }

# Succeeds when window ID is the topmost of the windows the window manager stacks.
topmost_window_is() {
    local top
    top=$(x xprop -root _NET_CLIENT_LIST_STACKING 2>/dev/null | grep -o '0x[0-9a-fA-F]*' | tail -n 1)
    [[ -n "$top" && "$((top))" == "$1" ]]
}

# Colour of the main window's client pixel at layout point "X Y" in the screenshot FILE.
client_pixel() {
    local sx sy
    read -r sx sy <<<"$(screen_point "$2")"
    e2e_pixel "$1" "$sx" "$sy"
}

# Colour of the main window's client pixel at DEVICE pixel X,Y in the screenshot FILE.
client_device_pixel() {
    e2e_client_geometry "$main_win"
    e2e_pixel "$1" $((GEO_X + $2)) $((GEO_Y + $3))
}

result_field_is() {
    local want=$1 point shot="$E2E_WORK/screen.png"
    e2e_shot "$shot"
    for point in "${EDIT2_SAMPLES[@]}"; do
        e2e_colour_near "$(client_pixel "$shot" "$point")" "$want" 8 || return 1
    done
}

expect_result() {
    local want=$1 what=$2
    wait_until 10 "the result field to turn $what" result_field_is "$want" ||
        e2e_fail "result field is $(client_pixel "$E2E_WORK/screen.png" "${EDIT2_SAMPLES[0]}"), not $what ($want)"
    e2e_log "ok: result field $what"
}

expect_device_pixel() {
    local x=$1 y=$2 want=$3 tolerance=$4 what=$5 got
    got=$(client_device_pixel "$E2E_WORK/screen.png" "$x" "$y")
    e2e_colour_near "$got" "$want" "$tolerance" ||
        e2e_fail "$what: client pixel $x,$y is $got, expected about $want"
}

# A client pixel that must equal the background picture's pixel at the same device position.
expect_picture_pixel() {
    local x=$1 y=$2 what=$3
    expect_device_pixel "$x" "$y" "$(e2e_pixel "$picture" "$x" "$y")" 12 "$what"
}

# The window manager's allowed actions for a window with a fixed dialog border.
expect_fixed_border() {
    local actions
    actions=$(x xprop -id "$1" _NET_WM_ALLOWED_ACTIONS) || e2e_fail "xprop failed for $2"
    [[ "$actions" == *_NET_WM_ACTION_CLOSE* && "$actions" == *_NET_WM_ACTION_MOVE* ]] ||
        e2e_fail "$2 cannot be moved or closed: $actions"
    [[ "$actions" != *_NET_WM_ACTION_RESIZE* && "$actions" != *_NET_WM_ACTION_MAXIMIZE* ]] ||
        e2e_fail "$2 can be resized or maximised: $actions"
}

replace_entry() {
    click_control "$EDIT1_AT"
    e2e_keys ctrl+a
    if [[ -n "$1" ]]; then e2e_type "$1"; else e2e_keys BackSpace; fi
}

# Starts kvor with the given options after it, which it must ignore: it takes no command line.
#   start_kvor NAME [OPTION...]
start_kvor() {
    local name=$1
    shift
    mkdir -p "$E2E_WORK/$name-cwd"
    # The batch files, should anything reach them, stay in a folder of our own.
    (
        cd "$E2E_WORK/$name-cwd"
        unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_ENABLE_HIGHDPI_SCALING QT_FONT_DPI \
            QT_AUTO_SCREEN_SCALE_FACTOR QT_STYLE_OVERRIDE
        export QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$E2E_WORK/runtime"
        exec "$kvor_bin" "$@"
    ) >"$E2E_WORK/$name-kvor.log" 2>&1 &
    kvor_pid=$!
    e2e_track "$kvor_pid"
    main_win=$(e2e_one_window KVOR 20)
    wait_until 10 "the main window to take the focus" active_window_is "$main_win" ||
        e2e_fail "the main window did not get the focus"
    e2e_log "$name: kvor runs (pid $kvor_pid), main window $main_win"
}

expect_exit_zero() {
    local what=$1
    e2e_wait_exit "$kvor_pid" 10 "kvor after $what"
    [[ "$E2E_EXIT_CODE" == 0 ]] || e2e_fail "kvor ended with code $E2E_EXIT_CODE after $what"
    [[ "$(e2e_count_windows KVOR)" == 0 && "$(e2e_count_windows 'KVOR - Info')" == 0 ]] ||
        e2e_fail "windows left on screen after $what"
    e2e_log "ok: $what ends the program with code 0"
}

save_main_window_picture() {
    local out=$1 shot="$E2E_WORK/screen.png"
    e2e_shot "$shot"
    e2e_client_geometry "$main_win"
    e2e_frame_extents "$main_win"
    mkdir -p "$(dirname "$out")"
    convert "$shot" -crop "$((GEO_W + FRAME_L + FRAME_R))x$((GEO_H + FRAME_T + FRAME_B))+$((GEO_X - FRAME_L))+$((GEO_Y - FRAME_T))" \
        +repage -strip "png:$out"
    e2e_log "main window picture written to $out"
}

# --- first run: 96 dots per inch ------------------------------------------------------------

run_at_normal_size() {
    scale=1
    e2e_start_x normal
    e2e_start_wm normal
    # Options that Qt would act on if kvor handed them on: another platform, a mirrored
    # layout, another place and size.
    start_kvor normal -platform offscreen -reverse -qwindowgeometry 200x150+10+10
    local shot="$E2E_WORK/screen.png"

    e2e_client_geometry "$main_win"
    [[ "$GEO_W" == "$CLIENT_W" && "$GEO_H" == "$CLIENT_H" ]] ||
        e2e_fail "main window client area is ${GEO_W}x$GEO_H, expected ${CLIENT_W}x$CLIENT_H"
    # The frame's top-left corner is at the design position.
    e2e_frame_extents "$main_win"
    [[ "$((GEO_X - FRAME_L))" == "$WINDOW_LEFT" && "$((GEO_Y - FRAME_T))" == "$WINDOW_TOP" ]] ||
        e2e_fail "main window is at $((GEO_X - FRAME_L)),$((GEO_Y - FRAME_T)), expected $WINDOW_LEFT,$WINDOW_TOP"

    # Start-up: "Rezultat kontrole" on silver; the picture unscaled from the corner, its
    # gradient reaching the right edge; the hidden button not drawn over the picture.
    expect_result "$SILVER" "silver at start-up"
    expect_picture_pixel 3 3 "picture top-left"
    expect_picture_pixel 285 150 "picture right edge"
    expect_picture_pixel 60 190 "picture bottom-left"
    local diff
    diff=$(e2e_region_difference "$shot" \
        "${BUTTON2_W}x$BUTTON2_H+$((GEO_X + BUTTON2_X))+$((GEO_Y + BUTTON2_Y))" \
        "$picture" "${BUTTON2_W}x$BUTTON2_H+$BUTTON2_X+$BUTTON2_Y")
    awk -v d="$diff" 'BEGIN { exit !(d != "" && d < 0.03) }' ||
        e2e_fail "the hidden button's place differs from the picture (mean difference '$diff')"
    e2e_log "ok: start-up state, picture and hidden button"

    # A fixed dialog border: the window manager offers no resizing or maximising. (openbox
    # offers minimising to every window whatever the window asks, so that is not judged.)
    expect_fixed_border "$main_win" "the main window"

    # Esc triggers nothing: no cancel button, and the window stays.
    e2e_keys Escape
    sleep 0.5
    if ! kill -0 "$kvor_pid" 2>/dev/null || [[ "$(e2e_count_windows KVOR)" != 1 ]]; then
        e2e_fail "Esc closed the main window"
    fi

    # The entry has the focus at start: type and press Enter.
    e2e_type "$VALID_NUMBER"
    e2e_keys Return
    expect_result "$YELLOW" "yellow after a valid number and Enter"

    replace_entry "$INVALID_NUMBER"
    click_control "$BCONFIRM_AT"
    expect_result "$RED" "red after an invalid number and Kontrola"

    replace_entry "$VALID_NUMBER"
    click_control "$BCONFIRM_AT"
    expect_result "$YELLOW" "yellow again after a valid number and Kontrola"

    replace_entry ""
    click_control "$BCONFIRM_AT"
    expect_result "$RED" "red after an empty entry and Kontrola"

    # "Info" twice: one window, brought to the front the second time. The info window may
    # cover the button, so the main window is raised by its title bar in between.
    click_control "$BUTTON1_AT"
    local info_win
    info_win=$(e2e_one_window 'KVOR - Info' 10)
    expect_fixed_border "$info_win" "the info window"
    click_title_bar "$main_win"
    wait_until 10 "the main window to come to the front" topmost_window_is "$main_win" ||
        e2e_fail "clicking the main window's title bar did not raise it"
    click_control "$BUTTON1_AT"
    wait_until 10 "the info window to come to the front" topmost_window_is "$info_win" ||
        e2e_fail "the second click on Info did not bring the info window to the front"
    [[ "$(e2e_count_windows 'KVOR - Info')" == 1 && "$(e2e_windows_named 'KVOR - Info')" == "$info_win" ]] ||
        e2e_fail "after two clicks on Info the info windows are: $(e2e_windows_named 'KVOR - Info' | tr '\n' ' ')"
    e2e_log "ok: two clicks on Info show one info window"

    # Its close box hides it and the program goes on.
    click_close_box "$info_win"
    wait_until 10 "the info window to hide" e2e_count_is 'KVOR - Info' 0 ||
        e2e_fail "the info window's close box did not hide it"
    kill -0 "$kvor_pid" 2>/dev/null || e2e_fail "closing the info window ended the program"
    e2e_log "ok: the info window's close box hides it"

    click_control "$BOK_AT"
    expect_exit_zero "Izlaz"
}

# --- second run: desktop text size 150 % ----------------------------------------------------

run_at_large_text() {
    e2e_start_x large
    printf 'Xft.dpi: 144\n' | x xrdb -merge - || e2e_fail "xrdb failed"
    x xrdb -query | grep -q '^Xft.dpi:[[:space:]]*144$' ||
        e2e_fail "the X server lost Xft.dpi (is it running with -noreset?)"
    e2e_start_wm large
    start_kvor large
    scale=1.5
    local shot="$E2E_WORK/screen.png"

    e2e_client_geometry "$main_win"
    local want_w want_h
    want_w=$(dev "$CLIENT_W")
    want_h=$(dev "$CLIENT_H")
    ((GEO_W >= want_w - 2 && GEO_W <= want_w + 2 && GEO_H >= want_h - 2 && GEO_H <= want_h + 2)) ||
        e2e_fail "at 150 % the client area is ${GEO_W}x$GEO_H, expected about ${want_w}x$want_h"

    # The picture grows with the window (from its double-size picture): the gradient reaches
    # the client area's last column and row, with no black margin and no silver, and the
    # caption sits in the lower-left corner. scaled.png is the design at this size.
    e2e_shot "$shot"
    local scaled="$E2E_WORK/scaled.png"
    convert "$picture_2x" -scale "$(dev 290)x$(dev 202)!" "png:$scaled"
    local point x y
    for point in "$((GEO_W - 1)) 4" "$((GEO_W - 1)) $((GEO_H / 2))" "$((GEO_W - 1)) $((GEO_H - 1))" \
        "$((GEO_W - 3)) $((GEO_H - 3))" "4 $((GEO_H - 1))" "$((GEO_W / 2)) $((GEO_H - 1))" \
        "8 $(dev 100)"; do
        read -r x y <<<"$point"
        expect_device_pixel "$x" "$y" "$(e2e_pixel "$scaled" "$x" "$y")" 12 \
            "the scaled picture at device $x,$y"
        e2e_colour_near "$(client_device_pixel "$shot" "$x" "$y")" "$SILVER" 12 &&
            e2e_fail "at 150 % the client area shows silver at device $x,$y"
    done
    # The caption and the hidden button's place show the scaled design (the letters' edges
    # differ a little between two filters: a shifted or missing caption differs by over 0.1).
    local region diff w h
    for region in "$(dev 132)x$(dev 12)+$(dev 8)+$(dev 181)" \
        "$(dev "$BUTTON2_W")x$(dev "$BUTTON2_H")+$(dev "$BUTTON2_X")+$(dev "$BUTTON2_Y")"; do
        read -r w h x y <<<"${region//[x+]/ }"
        diff=$(e2e_region_difference "$shot" "${w}x$h+$((GEO_X + x))+$((GEO_Y + y))" "$scaled" "$region")
        awk -v d="$diff" 'BEGIN { exit !(d != "" && d < 0.08) }' ||
            e2e_fail "at 150 % the region $region differs from the scaled picture (mean difference '$diff')"
    done
    e2e_log "ok: at 150 % the windows grow and the picture with them, caption in its corner"

    e2e_type "$VALID_NUMBER"
    e2e_keys Return
    expect_result "$YELLOW" "yellow at 150 %"
    [[ -z "$screenshot_out" ]] || save_main_window_picture "$screenshot_out"

    click_control "$BUTTON1_AT"
    local info_win
    info_win=$(e2e_one_window 'KVOR - Info' 10)
    e2e_client_geometry "$info_win"
    ((GEO_W >= want_w - 2 && GEO_H >= want_h - 2)) ||
        e2e_fail "at 150 % the info window's client area is ${GEO_W}x$GEO_H, expected about ${want_w}x$want_h"
    e2e_log "ok: the info window grows too"

    # The main window's close box ends the program, the open info window with it.
    click_close_box "$main_win"
    expect_exit_zero "the main window's close box, with the info window open"
}

run_at_normal_size
e2e_stop_all
run_at_large_text
e2e_log "all checks passed"
