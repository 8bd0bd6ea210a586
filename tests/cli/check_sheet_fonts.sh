#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The fonts of the printed sheet, read back from the PDF with pdffonts:
#
#   check_sheet_fonts.sh <millet-gen> <work dir>
#
# The sheet draws its Japanese captions in IPA Gothic and its digits and
# English text in DejaVu Sans, the two fonts the package depends on; when
# one is missing, fontconfig quietly gives another and the pages change. So
# every font in the sheet must be one of the two, embedded, and each sheet
# must hold the ones it draws with. A sheet made where fontconfig knows IPA
# Gothic alone shows that the check sees such a fallback.
set -uo pipefail
gen=$1 work=$2
command -v pdffonts >/dev/null || { echo "FAIL: pdffonts not found (scripts/install-deps.sh test installs poppler-utils)" >&2; exit 1; }
rm -rf "$work"
mkdir -p "$work"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# fonts_wrong PDF FAMILY...: why the sheet's fonts are not the FAMILYs
# (DejaVuSans, IPAGothic), each embedded, in regular or bold; nothing when
# they are.
fonts_wrong() {
    local pdf=$1 family; shift
    local fonts
    fonts=$(pdffonts "$pdf" 2>&1 | tail -n +3 | awk '{ print $1, $(NF - 4) }') || { echo "pdffonts cannot read $pdf"; return; }
    [ -n "$fonts" ] || { echo "no fonts in $pdf"; return; }
    # A subset's name has six capitals and a plus sign before it.
    grep -vE '^([A-Z]{6}\+)?(DejaVuSans|DejaVuSans-Bold|IPAGothic) yes$' <<<"$fonts" | sed 's/^/font not expected or not embedded: /'
    for family in "$@"; do
        grep -qE "^([A-Z]{6}\\+)?$family " <<<"$fonts" || echo "no $family"
    done
}

# sheet NAME ARGS...: a sheet of six puzzles with their explanations.
sheet() {
    local name=$1; shift
    "$gen" --count 6 --seed 1 --explain --pdf "$work/$name.pdf" "$@" 2>"$work/$name.err" \
        || fail "$name: millet-gen exits with status $?: $(cat "$work/$name.err")"
}

sheet ja
why=$(fonts_wrong "$work/ja.pdf" IPAGothic DejaVuSans)
[ -z "$why" ] || fail "Japanese sheet: $why"
sheet en --lang en
why=$(fonts_wrong "$work/en.pdf" DejaVuSans)
[ -z "$why" ] || fail "English sheet: $why"

cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>/usr/share/fonts/opentype/ipafont-gothic</dir>
  <cachedir>$work/fontconfig</cachedir>
</fontconfig>
CONF
FONTCONFIG_FILE=$work/fonts.conf sheet fallback --lang en
why=$(fonts_wrong "$work/fallback.pdf" DejaVuSans)
[ -n "$why" ] || fail "a sheet made without DejaVu Sans passes the check"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all checks passed"
