#!/usr/bin/env bash
# Makes resources/background.jpg, the main window's background picture:
# a 290 x 202 baseline JPEG with three colour components. The top-left
# 286 x 198 pixels hold a vertical gradient in two stretches (rose at the top,
# lilac grey halfway, sky blue at the bottom); four black columns on the right
# and four black rows at the bottom; a line of small black text of our own in
# the lower-left corner (x 8..107, y 181..192): the program's web address.
# It also makes resources/background@2x.jpg, the same design at twice the size
# (580 x 404, every measure doubled, the text drawn at twice its size rather
# than enlarged), which a window scaled above 100 % draws from.
#
# Needs ImageMagick's `convert` and the Liberation fonts (Debian
# fonts-liberation2). Run from anywhere:
#   ./resources/make-background.sh [OUT.jpg [OUT@2x.jpg]]
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/background.jpg}"
out_2x="${2:-$here/background@2x.jpg}"

font=""
for candidate in \
    /usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf \
    /usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf; do
    if [[ -f "$candidate" ]]; then
        font="$candidate"
        break
    fi
done
if [[ -z "$font" ]]; then
    echo "make-background.sh: Liberation Sans not found (install fonts-liberation2)" >&2
    exit 1
fi

top='rgb(254,127,127)'
middle='rgb(176,167,191)'
bottom='rgb(14,199,247)'

# Draws the picture with every measure times SCALE (1 or 2) into OUT. 99 + 99
# rows make the 198 gradient rows; the middle colour sits on rows 98 and 99,
# the two rows around half height.
render() {
    local scale=$1 out=$2
    convert \
        \( -size "$((286 * scale))x$((99 * scale))" "gradient:${top}-${middle}" \) \
        \( -size "$((286 * scale))x$((99 * scale))" "gradient:${middle}-${bottom}" \) \
        -append \
        -background black -gravity northwest -extent "$((290 * scale))x$((202 * scale))" +gravity \
        -font "$font" -pointsize "$((13 * scale))" -fill black \
        -annotate "+$((8 * scale))+$((190 * scale))" 'kvor.example.org' \
        -strip -colorspace sRGB -type TrueColor \
        -interlace None -sampling-factor 1x1 -quality 98 \
        "jpeg:$out"
}

render 1 "$out"
render 2 "$out_2x"
