#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# Runs the built kvor.exe under Wine on a private X server (Xvfb), inside Wine's virtual
# desktop with its task bar, where Wine draws window frames as Windows does; drives it with
# xdotool as a person would and judges screenshots with ImageMagick.
#
#   tests/e2e/run-wine-e2e.sh KVOR.EXE PREFIX [--shots DIR] [--artifacts DIR]
#
#   KVOR.EXE     the built 64-bit program
#   PREFIX       the Wine prefix to use (made on first use), inside the build tree
#   --shots      writes the pictures of this run to DIR: main-window.png (after a valid check),
#                desktop.png (both windows and the task bar), window-menu.png, title-bar.png,
#                main-window-150.png (at 150 % text size)
#   --artifacts  keeps the last screenshot and the logs in DIR when a check fails
#
# First run: the start-up state, the frame with the close box only, the window menu with
# Move and Close only, Esc, a valid number with Enter, an invalid one and a valid one with
# "Kontrola", an empty entry, "Info" twice, the info window's close box, then "Izlaz". Second
# run: the main window's close box ends the program with the info window open. Third run, at
# 144 dots per inch (150 % text size): the window grows and its picture with it, the gradient
# to the client area's edges and the caption in its corner. Every run must end with exit code 0.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
# shellcheck source=lib.sh
source "$here/lib.sh"
# shellcheck source=../win32/wine-lib.sh
source "$here/../win32/wine-lib.sh"

usage() {
    echo "usage: $0 KVOR.EXE PREFIX [--shots DIR] [--artifacts DIR]" >&2
    exit 2
}

[[ $# -ge 2 ]] || usage
kvor_exe=$(realpath "$1")
prefix=$2
shift 2
shots=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --shots) [[ $# -ge 2 ]] || usage; shots=$2; shift 2 ;;
        --artifacts) [[ $# -ge 2 ]] || usage; E2E_ARTIFACTS=$2; shift 2 ;;
        *) usage ;;
    esac
done
[[ -f "$kvor_exe" ]] || { echo "e2e: no such program: $kvor_exe" >&2; exit 2; }
picture="$here/../../resources/background.jpg"
picture_2x="$here/../../resources/background@2x.jpg"
[[ -f "$picture" && -f "$picture_2x" ]] ||
    { echo "e2e: background pictures not found: $picture, $picture_2x" >&2; exit 2; }
for tool in Xvfb xdotool xwininfo xdpyinfo import convert compare timeout; do
    command -v "$tool" >/dev/null || { echo "e2e: $tool is missing (scripts/install-deps)" >&2; exit 2; }
done

E2E_WORK=$(mktemp -d "${TMPDIR:-/tmp}/kvor-wine-e2e.XXXXXX")
# shellcheck disable=SC2317  # run by the exit trap
stop_all() {
    wine_stop_server
    e2e_cleanup
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# The windows' places on the desktop and the controls' places in the main window's client
# area, at 96 dots per inch, from the window definitions (screen_of takes device pixels).
readonly MAIN_X=237 MAIN_Y=140 INFO_X=399 INFO_Y=250
readonly CLIENT_W=286 CLIENT_H=197
readonly EDIT1_AT="204 68" BOK_AT="56 151" BCONFIRM_AT="144 151" BUTTON1_AT="232 151"
readonly EDIT2_SAMPLES=("255 104" "265 114")
readonly BUTTON2_X=160 BUTTON2_Y=168 BUTTON2_W=113 BUTTON2_H=25
readonly YELLOW="255,255,0" RED="255,0,0" SILVER="192,192,192" WHITE="255,255,255"
readonly VALID_NUMBER="0101990000000" INVALID_NUMBER="0101990000001"

desk_x=0 desk_y=0  # the virtual desktop's place on the X screen
main_x=$MAIN_X main_y=$MAIN_Y  # the main window's place on the desktop in device pixels
scale=1  # device pixels per layout pixel
frame_x=0 frame_y=0  # the client area's offset in a window of this frame
kvor_pid=""
shot="$E2E_WORK/screen.png"

# X screen position of the point "X Y" of the client area of the window at desktop WX, WY.
# Device pixel for a layout coordinate: the layout scaled and rounded.
dev() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

screen_of() {
    local wx=$1 wy=$2 x y
    read -r x y <<<"$3"
    echo "$((desk_x + wx + frame_x + x)) $((desk_y + wy + frame_y + y))"
}

click_main() {
    local sx sy
    read -r sx sy <<<"$(screen_of "$main_x" "$main_y" "$1")"
    e2e_click_at "$sx" "$sy"
}

main_pixel() {
    local sx sy
    read -r sx sy <<<"$(screen_of "$main_x" "$main_y" "$2")"
    e2e_pixel "$1" "$sx" "$sy"
}

info_pixel() {
    local sx sy
    read -r sx sy <<<"$(screen_of $INFO_X $INFO_Y "$2")"
    e2e_pixel "$1" "$sx" "$sy"
}

picture_pixel() { e2e_pixel "$picture" "$1" "$2"; }

expect_near() {
    local got=$1 want=$2 tolerance=$3 what=$4
    e2e_colour_near "$got" "$want" "$tolerance" || e2e_fail "$what is $got, expected about $want"
}

# Mean difference (0..1) between the main window's client region WxH+X+Y and the same
# region of the background picture.
main_region_vs_picture() {
    local w=$1 h=$2 x=$3 y=$4 sx sy
    read -r sx sy <<<"$(screen_of "$main_x" "$main_y" "$x $y")"
    e2e_region_difference "$shot" "${w}x$h+$sx+$sy" "$picture" "${w}x$h+$x+$y"
}

below() { awk -v d="$1" -v limit="$2" 'BEGIN { exit !(d != "" && d < limit) }'; }

result_field_is() {
    local want=$1 point
    e2e_shot "$shot"
    for point in "${EDIT2_SAMPLES[@]}"; do
        e2e_colour_near "$(main_pixel "$shot" "$point")" "$want" 8 || return 1
    done
}

expect_result() {
    local want=$1 what=$2
    wait_until 10 "the result field to turn $what" result_field_is "$want" ||
        e2e_fail "result field is $(main_pixel "$shot" "${EDIT2_SAMPLES[0]}"), not $what ($want)"
    e2e_log "ok: result field $what"
}

# A Windows edit field selects its text with Shift+Home from the end (Ctrl+A is no key of
# the classic edit control).
replace_entry() {
    click_main "$EDIT1_AT"
    e2e_keys End shift+Home
    if [[ -n "$1" ]]; then e2e_type "$1"; else e2e_keys BackSpace; fi
}

# The main window is on the desktop when a piece of the picture (patch.png, cut from the
# picture PICTURE at patch_x, patch_y) is found just inside the window's frame, within the
# root mean square difference LIMIT; that also measures the frame.
patch_x=0 patch_y=0 patch_limit=0.05
use_patch() {
    patch_x=$3 patch_y=$4 patch_limit=$5
    convert "$1" -crop "$2+$patch_x+$patch_y" +repage "png:$E2E_WORK/patch.png"
}

main_window_found() {
    local found
    e2e_shot "$shot"
    convert "$shot" -crop "120x80+$((desk_x + main_x + patch_x - 8))+$((desk_y + main_y + patch_y - 8))" \
        +repage "png:$E2E_WORK/corner.png"
    # compare prints "absolute (normalised) @ x,y" on stderr.
    found=$(compare -metric RMSE -subimage-search "$E2E_WORK/corner.png" "$E2E_WORK/patch.png" \
        null: 2>&1 || true)
    [[ "$found" =~ \(([0-9.e-]+)\)\ @\ ([0-9]+),([0-9]+) ]] || return 1
    below "${BASH_REMATCH[1]}" "$patch_limit" || return 1
    frame_x=$((BASH_REMATCH[2] - 8))
    frame_y=$((BASH_REMATCH[3] - 8))
}

start_kvor() {
    local name=$1
    mkdir -p "$E2E_WORK/$name-cwd"
    # The batch files, should anything reach them, stay in a folder of our own.
    (cd "$E2E_WORK/$name-cwd" && exec "$WINE_LOADER" "$kvor_exe") >"$E2E_WORK/$name-kvor.log" 2>&1 &
    kvor_pid=$!
    e2e_track "$kvor_pid"
    wait_until 30 "the main window" main_window_found ||
        e2e_fail "the main window did not appear at $main_x,$main_y on the desktop"
    e2e_log "$name: kvor.exe runs (pid $kvor_pid), client area at +$frame_x+$frame_y in its frame"
}

expect_exit_zero() {
    local what=$1
    e2e_wait_exit "$kvor_pid" 15 "kvor.exe after $what"
    [[ "$E2E_EXIT_CODE" == 0 ]] || e2e_fail "kvor.exe ended with code $E2E_EXIT_CODE after $what"
    e2e_shot "$shot"
    main_region_vs_picture 100 60 20 20 >"$E2E_WORK/left"
    below "$(cat "$E2E_WORK/left")" 0.05 && e2e_fail "the main window is still drawn after $what"
    e2e_log "ok: $what ends the program with code 0"
}

# Counts the buttons (runs of light pixels) along the right half of a window's title bar.
title_bar_buttons() {
    local wx=$1 wy=$2 row
    row=$((desk_y + wy + (frame_x + frame_y) / 2))
    convert "$shot" -crop "$((CLIENT_W / 2))x1+$((desk_x + wx + frame_x + CLIENT_W / 2))+$row" \
        +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { light = ($3 + $4 + $5) / 3 > 200 && $5 - $3 < 60
                               # a button is light, its glyph splits it for a few pixels
                               if (light) { if (!seen || $1 - last > 6) runs++; seen = 1; last = $1 } }
                       END { print runs + 0 }'
}

# Whether the screenshot shows KVOR's icon in GEOMETRY: a few pixels of the rose at its top and
# of the sky blue at its foot, colours that Wine's window frames don't have.
icon_in() {
    convert "$shot" -crop "$1" +repage -depth 8 txt:- |
        awk -F'[(),]' 'NR > 1 { if ($3 > 200 && $4 < 170 && $5 < 170) rose++
                               if ($3 < 100 && $4 > 150 && $5 > 200) sky++ }
                       END { exit !(rose > 3 && sky > 3) }'
}

save_crop() {
    local name=$1 geometry=$2
    [[ -n "$shots" ]] || return 0
    mkdir -p "$shots"
    convert "$shot" -crop "$geometry" +repage -strip "png:$shots/$name"
}

main_window_geometry() {
    echo "$((CLIENT_W + 2 * frame_x))x$((CLIENT_H + frame_y + frame_x))+$((desk_x + MAIN_X))+$((desk_y + MAIN_Y))"
}

# --- the X server, the prefix and the virtual desktop -----------------------------------------

e2e_start_x wine
wine_use_prefix "$prefix"
wine_start_server
wine_use_virtual_desktop kvor 1024x768 1
wine_set_dpi 96
# The lower-left corner with its text: the only part of the picture with detail both ways.
use_patch "$picture" 80x14 8 178 0.05

# --- first run ------------------------------------------------------------------------------

start_kvor first
desktop=$(x xdotool search --name '^kvor - Wine desktop$' | head -n 1)
[[ -n "$desktop" ]] || e2e_fail "no Wine desktop window"
e2e_client_geometry "$desktop"
((GEO_X == desk_x && GEO_Y == desk_y)) || e2e_fail "the Wine desktop is at $GEO_X,$GEO_Y, not 0,0"

# The frame: the client area sits inside it at the definition's place and size. The frame
# begins right past the client area's last row and column (the picture goes on there).
((frame_x > 0 && frame_x < 12 && frame_y > frame_x && frame_y < 48)) ||
    e2e_fail "the client area is at +$frame_x+$frame_y in the window's frame"
e2e_shot "$shot"
expect_near "$(main_pixel "$shot" "100 $((CLIENT_H - 1))")" "$(picture_pixel 100 $((CLIENT_H - 1)))" 12 \
    "the client area's last row"
expect_near "$(main_pixel "$shot" "$((CLIENT_W - 1)) 100")" "$(picture_pixel $((CLIENT_W - 1)) 100)" 12 \
    "the client area's last column"
e2e_colour_near "$(main_pixel "$shot" "100 $CLIENT_H")" "$(picture_pixel 100 $CLIENT_H)" 12 &&
    e2e_fail "the client area is taller than $CLIENT_H pixels"
e2e_colour_near "$(main_pixel "$shot" "$CLIENT_W 60")" "$(picture_pixel $CLIENT_W 60)" 12 &&
    e2e_fail "the client area is wider than $CLIENT_W pixels"
e2e_log "ok: the main window's client area is ${CLIENT_W}x$CLIENT_H at its place"

# Start-up: "Rezultat kontrole" on silver; the picture unscaled from the corner; the labels
# transparent; the hidden button not drawn.
expect_result "$SILVER" "silver at start-up"
expect_near "$(main_pixel "$shot" "3 3")" "$(picture_pixel 3 3)" 12 "picture top-left"
expect_near "$(main_pixel "$shot" "285 150")" "$(picture_pixel 285 150)" 12 "picture right edge"
expect_near "$(main_pixel "$shot" "81 25")" "$(picture_pixel 81 25)" 12 "around Label1's letters"
below "$(main_region_vs_picture $BUTTON2_W $BUTTON2_H $BUTTON2_X $BUTTON2_Y)" 0.03 ||
    e2e_fail "the hidden button's place differs from the picture"
e2e_log "ok: start-up state, picture, transparent labels and hidden button"

# The frame of a fixed dialog: one button in the title bar, the close box.
save_crop title-bar.png "$((CLIENT_W + 2 * frame_x))x$((frame_y + 2))+$((desk_x + MAIN_X))+$((desk_y + MAIN_Y))"
buttons=$(title_bar_buttons $MAIN_X $MAIN_Y)
[[ "$buttons" == 1 ]] || e2e_fail "the title bar shows $buttons buttons, not the close box alone"
e2e_log "ok: the title bar holds the close box only"
icon_in "$((frame_x + 24))x$frame_y+$((desk_x + MAIN_X))+$((desk_y + MAIN_Y))" ||
    e2e_fail "the title bar shows no KVOR icon at its left"
e2e_log "ok: the title bar shows KVOR's icon"

# The task bar at the desktop's foot holds a button for the program beside Start, captioned
# with the application title ("kvor", from kvor.exe; desktop.png shows it): its letters are
# there. Without the button the bar is blank beside Start.
letters=$(convert "$shot" -crop "140x16+$((desk_x + 58))+$((desk_y + 750))" +repage -colorspace gray \
    -threshold 40% -negate -format '%[fx:mean]' info:)
awk -v t="$letters" 'BEGIN { exit !(t > 0.01) }' || e2e_fail "the task bar shows no button for the program"
e2e_log "ok: the task bar holds the program's button"

# The window menu (Alt+Space): Move, a separator and Close, so it is short.
cp "$shot" "$E2E_WORK/before-menu.png"
e2e_keys alt+space
sleep 0.5
e2e_shot "$shot"
# What changed, without thin lines such as the entry's blinking caret: the menu's box.
menu=$(convert "$E2E_WORK/before-menu.png" "$shot" -compose difference -composite -threshold 0 \
    -morphology Open Square:2 -trim -format '%w %h %X %Y' info:)
read -r menu_w menu_h _ _ <<<"${menu//+/}"
((menu_h > 24 && menu_h < 80 && menu_w > 40)) ||
    e2e_fail "the window menu is ${menu_w}x$menu_h, not the size of two commands"
save_crop window-menu.png "$(main_window_geometry)"
e2e_keys Escape
sleep 0.3
e2e_log "ok: the window menu holds two commands (${menu_w}x$menu_h pixels)"

# Esc triggers nothing: no cancel button, and the window stays.
e2e_keys Escape
sleep 0.5
kill -0 "$kvor_pid" 2>/dev/null || e2e_fail "Esc ended the program"
main_window_found || e2e_fail "Esc closed the main window"

# The entry has the focus at start: type and press Enter.
e2e_type "$VALID_NUMBER"
e2e_keys Return
expect_result "$YELLOW" "yellow after a valid number and Enter"
save_crop main-window.png "$(main_window_geometry)"

replace_entry "$INVALID_NUMBER"
click_main "$BCONFIRM_AT"
expect_result "$RED" "red after an invalid number and Kontrola"

replace_entry "$VALID_NUMBER"
click_main "$BCONFIRM_AT"
expect_result "$YELLOW" "yellow again after a valid number and Kontrola"

replace_entry ""
click_main "$BCONFIRM_AT"
expect_result "$RED" "red after an empty entry and Kontrola"

# "Info" twice: one window, in front each time. Where the two windows overlap, the main
# window's picture shows when it is in front, the help text's white when the info window is.
readonly OVERLAP="20 12 250 178"  # W H X Y in the main window's client area
overlap_shows_picture() {
    e2e_shot "$shot"
    # shellcheck disable=SC2086
    below "$(main_region_vs_picture $OVERLAP)" 0.05
}
overlap_shows_help() { ! overlap_shows_picture; }
desktop_colour=$(e2e_pixel "$shot" $((desk_x + 1000)) $((desk_y + 20)))
click_main "$BUTTON1_AT"
wait_until 10 "the info window" overlap_shows_help ||
    e2e_fail "no info window over the main window after Info"
e2e_shot "$shot"
expect_near "$(info_pixel "$shot" "250 190")" "$WHITE" 16 "the help text's background"
e2e_log "ok: Info shows the info window"
# The main window to the front by its title bar, then Info again.
read -r tx ty <<<"$(screen_of "$main_x" "$main_y" "60 -$((frame_y / 2))")"
e2e_click_at "$tx" "$ty"
wait_until 10 "the main window in front" overlap_shows_picture ||
    e2e_fail "clicking the main window's title bar did not bring it to the front"
click_main "$BUTTON1_AT"
sleep 0.5
overlap_shows_picture && e2e_fail "the second Info did not bring the info window to the front"
save_crop desktop.png "1024x768+$desk_x+$desk_y"
e2e_log "ok: a second Info brings the info window to the front"

# Its close box hides it; no second info window is left behind it, and the program goes on.
read -r cx cy <<<"$(screen_of $INFO_X $INFO_Y "$((CLIENT_W - 8)) -$((frame_y / 2))")"
e2e_click_at "$cx" "$cy"
sleep 0.5
e2e_shot "$shot"
expect_near "$(info_pixel "$shot" "250 190")" "$desktop_colour" 6 "the info window's place after its close box"
overlap_shows_picture || e2e_fail "the info window's close box did not uncover the main window"
kill -0 "$kvor_pid" 2>/dev/null || e2e_fail "closing the info window ended the program"
e2e_log "ok: the info window's close box hides the one info window"

click_main "$BOK_AT"
expect_exit_zero "Izlaz"

# --- second run: the close box -------------------------------------------------------------

start_kvor second
click_main "$BUTTON1_AT"
sleep 0.5
read -r cx cy <<<"$(screen_of "$main_x" "$main_y" "$((CLIENT_W - 8)) -$((frame_y / 2))")"
e2e_click_at "$cx" "$cy"
expect_exit_zero "the main window's close box, with the info window open"

# --- third run: text size 150 % --------------------------------------------------------------

# The window layer scales sizes, positions, fonts and the picture by the screen's DPI, the
# picture drawn from its double-size one: the gradient reaches the client area's last column
# and row (no black margin, no silver) and the caption sits in the lower-left corner.
# scaled.png is the design at this size.
wine_set_dpi 144
wine_stop_server
wine_start_server
scale=1.5
main_x=$(dev "$MAIN_X") main_y=$(dev "$MAIN_Y")
scaled="$E2E_WORK/scaled.png"
convert "$picture_2x" -scale "$(dev 290)x$(dev 202)!" "png:$scaled"
# The letters' edges differ a little between two filters (about 0.09 here); the desktop or a
# shifted window differs by far more.
use_patch "$scaled" 80x14 "$(dev 8)" "$(dev 178)" 0.15
start_kvor large
e2e_shot "$shot"
client_w=$(dev $CLIENT_W) client_h=$(dev $CLIENT_H)
for point in "$((client_w - 1)) 4" "$((client_w - 1)) $((client_h / 2))" \
    "$((client_w - 1)) $((client_h - 1))" "$((client_w - 3)) $((client_h - 3))" \
    "4 $((client_h - 1))" "$((client_w / 2)) $((client_h - 1))" "8 $(dev 100)"; do
    read -r x y <<<"$point"
    expect_near "$(main_pixel "$shot" "$x $y")" "$(e2e_pixel "$scaled" "$x" "$y")" 12 \
        "at 150 % the picture at device $x,$y"
    e2e_colour_near "$(main_pixel "$shot" "$x $y")" "$SILVER" 12 &&
        e2e_fail "at 150 % the client area shows silver at device $x,$y"
done
# Right past the last column and row the frame begins, not more of the gradient.
e2e_colour_near "$(main_pixel "$shot" "$client_w 100")" "$(main_pixel "$shot" "$((client_w - 1)) 100")" 12 &&
    e2e_fail "at 150 % the client area is wider than $client_w pixels"
e2e_colour_near "$(main_pixel "$shot" "100 $client_h")" "$(main_pixel "$shot" "100 $((client_h - 1))")" 12 &&
    e2e_fail "at 150 % the client area is taller than $client_h pixels"
# The caption and the hidden button's place show the scaled design (the letters' edges differ
# a little between two filters: a shifted or missing caption differs by over 0.1).
for region in "$(dev 132)x$(dev 12)+$(dev 8)+$(dev 181)" \
    "$(dev "$BUTTON2_W")x$(dev "$BUTTON2_H")+$(dev "$BUTTON2_X")+$(dev "$BUTTON2_Y")"; do
    read -r w h x y <<<"${region//[x+]/ }"
    read -r sx sy <<<"$(screen_of "$main_x" "$main_y" "$x $y")"
    diff=$(e2e_region_difference "$shot" "${w}x$h+$sx+$sy" "$scaled" "$region")
    below "$diff" 0.08 ||
        e2e_fail "at 150 % the region $region differs from the scaled picture (mean difference '$diff')"
done
save_crop main-window-150.png "$(($(dev $CLIENT_W) + 2 * frame_x))x$(($(dev $CLIENT_H) + frame_y + frame_x))+$((desk_x + main_x))+$((desk_y + main_y))"
e2e_log "ok: at 150 % the window grows to ${client_w}x$client_h and the picture with it"
click_main "$(dev 56) $(dev 151)"
expect_exit_zero "Izlaz at 150 %"
wine_set_dpi 96

e2e_log "all checks passed"
