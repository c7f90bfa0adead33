#!/usr/bin/env bash
# The committed background pictures are what resources/make-background.sh makes, byte for byte,
# and their caption is the program's web address, as docs/resources.md describes it: KVOR is
# called KVOR everywhere, and the address is under example.org, as the help text's contact is.
#   tests/resources/background_test.sh SOURCE_DIR
set -euo pipefail
source_dir=$1
address=kvor.example.org

fail() {
    echo "background test: FAIL: $*" >&2
    exit 1
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$source_dir/resources/make-background.sh" "$scratch/1x.jpg" "$scratch/2x.jpg" ||
    fail "make-background.sh failed"
cmp "$scratch/1x.jpg" "$source_dir/resources/background.jpg" ||
    fail "resources/background.jpg differs from what make-background.sh makes; run it and commit"
cmp "$scratch/2x.jpg" "$source_dir/resources/background@2x.jpg" ||
    fail "resources/background@2x.jpg differs from what make-background.sh makes; run it and commit"

captions=$(grep -o -- "-annotate [^']*'[^']*'" "$source_dir/resources/make-background.sh" | cut -d"'" -f2)
[[ $captions == "$address" ]] || fail "the caption is \"$captions\", not $address"
grep -qF "the line \"$address\"" "$source_dir/docs/resources.md" ||
    fail "docs/resources.md does not give the caption as $address"
echo "background test: the pictures match their script"
