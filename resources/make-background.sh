#!/usr/bin/env bash
# Makes resources/background.jpg, the main window's background picture:
# a 290 x 202 baseline JPEG with three colour components. The top-left
# 286 x 198 pixels hold a vertical gradient in two stretches (rose at the top,
# lilac grey halfway, sky blue at the bottom); four black columns on the right
# and four black rows at the bottom; a line of small black text of our own in
# the lower-left corner (x 8..138, y 181..192).
#
# Needs ImageMagick's `convert` and the Liberation fonts (Debian
# fonts-liberation2). Run from anywhere: ./resources/make-background.sh
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
out="${1:-$here/background.jpg}"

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

# 99 + 99 rows make the 198 gradient rows; the middle colour sits on rows 98
# and 99, the two rows around half height.
convert \
    \( -size 286x99 "gradient:${top}-${middle}" \) \
    \( -size 286x99 "gradient:${middle}-${bottom}" \) \
    -append \
    -background black -gravity northwest -extent 290x202 +gravity \
    -font "$font" -pointsize 13 -fill black -annotate +7+190 'KVOR - provera JMBG' \
    -strip -colorspace sRGB -type TrueColor \
    -interlace None -sampling-factor 1x1 -quality 98 \
    "jpeg:$out"
