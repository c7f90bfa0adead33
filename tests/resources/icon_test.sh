#!/usr/bin/env bash
# The committed icon files are what resources/make-icon.sh makes, byte for byte, and hold the
# sizes that Windows and the Linux desktop look for.
#   tests/resources/icon_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
committed=$source_dir/resources/icon

fail() {
    echo "icon test: FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$source_dir/resources/make-icon.sh" "$scratch" || fail "make-icon.sh failed"

made=$(cd "$scratch" && ls)
[[ $made == "$(cd "$committed" && ls)" ]] ||
    fail "make-icon.sh makes other files than resources/icon holds: $made"
for file in $made; do
    cmp "$scratch/$file" "$committed/$file" ||
        fail "resources/icon/$file differs from what make-icon.sh makes; run it and commit"
done

# identify is ImageMagick's; the stand-in convert on some machines has no identify.
sizes=$(identify -format '%wx%h ' "$committed/kvor.ico")
[[ $sizes == "16x16 20x20 24x24 32x32 40x40 48x48 64x64 256x256 " ]] ||
    fail "kvor.ico holds the sizes $sizes"
for png in "$committed"/kvor-*.png; do
    size=${png##*/kvor-}
    size=${size%.png}
    [[ $(identify -format '%wx%h %[channels]' "$png") == "${size}x$size srgba" ]] ||
        fail "$png is not a ${size}x$size picture with transparency"
done
echo "icon test: passed"
