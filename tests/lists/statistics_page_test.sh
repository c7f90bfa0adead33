#!/usr/bin/env bash
# The statistics page in Debian's Chromium, headless: the DOM it loads has every bar as wide as
# its count says and the counts of the JSON; a screenshot shows the pyramid's bars as wide as
# drawn; printed to PDF it is A4 pages with nothing in the right margin.
# Usage: statistics_page_test.sh WRITE_STATISTICS_PAGE
set -euo pipefail
writer=$1
here=$(dirname "$0")
for tool in chromium python3 convert pdfinfo pdftoppm; do
    if ! command -v "$tool" >/dev/null; then
        echo "needs $tool (scripts/install-deps): skipped"
        exit 77
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
name='Radnici <2026> & "stari" '\''spisak'\''.csv'
"$writer" "$work" "$name"

# Chromium as root needs --no-sandbox; the rest keeps it off the network and from its services.
browser() {
    chromium --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
        --disable-background-networking --disable-component-update --disable-sync \
        --user-data-dir="$work/profile" --hide-scrollbars --force-device-scale-factor=1 \
        "$@" "file://$work/page.html" 2>"$work/chromium.log"
}

browser --dump-dom >"$work/dom.html" || { cat "$work/chromium.log"; exit 1; }
python3 "$here/check_statistics_page.py" dom "$work/dom.html" "$work/page.json" "$name"

browser --window-size=1280,1400 --screenshot="$work/screen.png" || { cat "$work/chromium.log"; exit 1; }
convert "$work/screen.png" "$work/screen.ppm"
python3 "$here/check_statistics_page.py" pixels "$work/dom.html" "$work/screen.ppm"

browser --no-pdf-header-footer --print-to-pdf="$work/page.pdf" || { cat "$work/chromium.log"; exit 1; }
pages=$(pdfinfo "$work/page.pdf" | sed -n 's/^Pages: *//p')
size=$(pdfinfo "$work/page.pdf" | sed -n 's/^Page size: *//p')
[[ "$size" == *"(A4)"* ]] || { echo "FAIL: page size $size"; exit 1; }
[[ "$pages" -ge 2 ]] || { echo "FAIL: $pages page(s)"; exit 1; }
# At 30 dots per inch an A4 page is 248 pixels wide; its right margin of 15 mm is 17 of them.
pdftoppm -r 30 -png "$work/page.pdf" "$work/printed"
for png in "$work"/printed-*.png; do
    marks=$(convert "$png" -gravity East -crop 14x+0+0 +repage -threshold 95% -format '%[fx:mean]' info:)
    [[ "$marks" == 1 ]] || { echo "FAIL: something in the right margin of $(basename "$png") ($marks)"; exit 1; }
done
echo "ok: $pages A4 pages, nothing in the right margin"
