#!/usr/bin/env bash
# Makes KVOR's icon in resources/icon/: a rounded tile in the background picture's gradient
# (rose at the top, lilac grey halfway, sky blue at the bottom; see make-background.sh) with a
# dark frame and a black check mark, the program's job in one sign.
#   kvor.svg             the drawing itself, for the Linux desktop (hicolor/scalable)
#   kvor-SIZE.png        16, 24, 32, 48, 64, 128 and 256 pixels, for the Linux desktop
#   kvor.ico             16, 20, 24, 32, 40, 48, 64 and 256 pixels, for the Windows programs,
#                        the installers and the programs list
# Every size is drawn on its own from the same 16-unit design, with the frame a whole number
# of pixels wide on pixel edges, so the 16-pixel icon stays sharp.
#
# The files are committed; tests/resources/icon-test.sh runs this script into a scratch
# folder and checks that it gives the committed files byte for byte. Needs ImageMagick's
# `convert` (6.9). Run from anywhere: ./resources/make-icon.sh [OUT_DIR]
set -euo pipefail

# Decimal points, whatever the caller's locale.
export LC_ALL=C

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/icon}"
mkdir -p "$out"
# The real ImageMagick, whatever else is on the PATH under its name.
convert=/usr/bin/convert
[[ -x $convert ]] || convert=convert

top='rgb(254,127,127)'
middle='rgb(176,167,191)'
bottom='rgb(14,199,247)'
frame='rgb(24,24,40)'
mark='rgb(0,0,0)'

# The design, in units of a 16-unit square: the tile's corner radius, and the check mark's
# three points and stroke width.
radius=3
mark_points=("3.6 8.4" "6.6 11.4" "12.4 4.6")
mark_width=2.25

# Numbers with two decimals, for ImageMagick's draw primitives.
calc() { awk "BEGIN { printf \"%.2f\", $1 }"; }

# draw SIZE FILE: one size of the icon as a 32-bit PNG without time stamps.
draw() {
    local size=$1 file=$2
    local unit border inset far corner points="" point
    unit=$(calc "$size / 16")
    border=$(((size + 16) / 32))
    inset=$(calc "$border / 2")
    far=$(calc "$size - $border / 2")
    corner=$(calc "$radius * $unit")
    local x y
    for point in "${mark_points[@]}"; do
        read -r x y <<<"$point"
        points+="$(calc "$x * $unit"),$(calc "$y * $unit") "
    done
    local half=$((size / 2))
    "$convert" \
        \( -size "${size}x$half" "gradient:${top}-${middle}" \) \
        \( -size "${size}x$((size - half))" "gradient:${middle}-${bottom}" \) \
        -append \
        \( -size "${size}x$size" xc:none -fill white \
        -draw "roundrectangle $inset,$inset $far,$far $corner,$corner" \) \
        -alpha set -compose DstIn -composite -compose Over \
        -fill none -stroke "$frame" -strokewidth "$border" \
        -draw "roundrectangle $inset,$inset $far,$far $corner,$corner" \
        -stroke "$mark" -strokewidth "$(calc "$mark_width * $unit")" \
        -draw "stroke-linecap round stroke-linejoin round polyline $points" \
        -strip -define png:exclude-chunks=date,time,tIME \
        "PNG32:$file"
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

for size in 16 20 24 32 40 48 64 128 256; do
    draw "$size" "$scratch/kvor-$size.png"
done
for size in 16 24 32 48 64 128 256; do
    cp "$scratch/kvor-$size.png" "$out/kvor-$size.png"
done
# Windows keeps the 256-pixel picture as PNG inside the .ico, the others as bitmaps.
ico_parts=()
for size in 16 20 24 32 40 48 64 256; do ico_parts+=("$scratch/kvor-$size.png"); done
"$convert" "${ico_parts[@]}" "ico:$scratch/kvor.ico"
mv "$scratch/kvor.ico" "$out/kvor.ico"

# The same design as a drawing. The gradient stops follow the PNGs: the middle colour at half
# height of the tile.
mark_svg=""
for point in "${mark_points[@]}"; do mark_svg+="$point "; done
cat >"$out/kvor.svg" <<EOF
<?xml version="1.0" encoding="UTF-8"?>
<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 16 16">
  <title>KVOR</title>
  <defs>
    <linearGradient id="tile" x1="0" y1="0" x2="0" y2="1">
      <stop offset="0" stop-color="$top"/>
      <stop offset="0.5" stop-color="$middle"/>
      <stop offset="1" stop-color="$bottom"/>
    </linearGradient>
  </defs>
  <rect x="0.25" y="0.25" width="15.5" height="15.5" rx="$radius" ry="$radius" fill="url(#tile)"
        stroke="$frame" stroke-width="0.5"/>
  <polyline points="${mark_svg% }" fill="none" stroke="$mark" stroke-width="$mark_width"
            stroke-linecap="round" stroke-linejoin="round"/>
</svg>
EOF
