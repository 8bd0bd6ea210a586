#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the texts a user reads come from the tables of texts
# (texts/texts.cpp, one table per language): no string literal outside them
# holds a character beyond ASCII, which every Japanese text does. Left out:
# the tests, the line breaker's characters and words to keep together
# (explain/line_breaks.cpp), the bracket the explanations' tidying looks
# for (explain/words.cpp), and the batch tool's English help, which quotes
# the window's captions (cli/options.cpp).
#
#   check_texts.sh SOURCE_ROOT    lists every literal out of place
#   check_texts.sh --self-test    checks that one is caught
set -euo pipefail

if [ "${1:-}" = --self-test ]; then
    tree=$(mktemp -d)
    trap 'rm -rf "$tree"' EXIT
    mkdir -p "$tree/ui" "$tree/texts"
    printf 'const char* k = "簡単";\n' >"$tree/texts/texts.cpp"
    printf '// "簡単" in a comment\nconst char* k = "plain"; // 簡単\n' >"$tree/ui/form1.cpp"
    if ! out=$("$0" "$tree" 2>&1); then
        echo "a tree with texts only in the table was refused:"; echo "$out"; exit 1
    fi
    printf 'QString c = QStringLiteral("終了");\n' >>"$tree/ui/form1.cpp"
    if out=$("$0" "$tree" 2>&1) || ! grep -qF 'ui/form1.cpp:3' <<<"$out"; then
        echo "a caption written in the window's code was not reported:"; echo "$out"; exit 1
    fi
    echo "self-test passed"
    exit 0
fi

root=${1:?usage: check_texts.sh SOURCE_ROOT}
cd "$root"
prune=(-path ./.git -prune -o -path ./build -prune -o -path ./tests -prune -o -path ./texts -prune
    -o -path '*/CMakeFiles' -prune)
for dir in */; do
    if [ -f "$dir/CMakeCache.txt" ]; then prune+=(-o -path "./${dir%/}" -prune); fi
done
mapfile -t files < <(find . "${prune[@]}" -o -type f \( -name '*.cpp' -o -name '*.h' \) -print |
    sed 's#^\./##' | grep -vxE 'explain/line_breaks\.cpp|explain/words\.cpp|cli/options\.cpp' | LC_ALL=C sort)
if [ "${#files[@]}" -eq 0 ]; then
    echo "no source files found under $root"
    exit 1
fi
# Each line without its // comment (outside a string), then every string
# literal on it with a byte above 0x7F.
found=$(perl -ne '
    my $code = "";
    my $in = 0;
    for (my $i = 0; $i < length; ++$i) {
        my $c = substr($_, $i, 1);
        last if !$in && substr($_, $i, 2) eq "//";
        if ($in && $c eq "\\") { $code .= substr($_, $i, 2); ++$i; next; }
        $in = !$in if $c eq "\"";
        $code .= $c;
    }
    while ($code =~ /"((?:[^"\\]|\\.)*)"/g) {
        my $text = $1;
        print "$ARGV:$.: \"$text\"\n" if $text =~ /[\x80-\xff]/;
    }
    close ARGV if eof;
' "${files[@]}")
if [ -n "$found" ]; then
    echo "$found"
    echo "texts written in code instead of texts/texts.cpp"
    exit 1
fi
echo "${#files[@]} files: every text a user reads comes from the tables"
