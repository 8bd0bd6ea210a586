#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that a millet-gen makes exactly the puzzles and solutions of another
# (typically one built from an earlier commit with bench/build_baseline.sh):
# the same N seeds at both levels, compared byte for byte, and the new
# binary's output on one thread against its output on every core.
#
#   bench/compare_output.sh NEW_GEN BASELINE_GEN [N]
#
# N defaults to 100000 puzzles per level, from seed 1. Exit status 0 when
# everything is identical, 1 at the first difference (its first line is shown).
set -euo pipefail

if [[ $# -lt 2 || $# -gt 3 ]]; then
    echo "usage: $0 NEW_GEN BASELINE_GEN [N]" >&2
    exit 2
fi
new="$1" old="$2" n="${3:-100000}"
for gen in "$new" "$old"; do
    if [[ ! -x "$gen" ]]; then
        echo "$0: no executable at $gen" >&2
        exit 2
    fi
done
if ! [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: N must be a whole number above 0, got '$n'" >&2
    exit 2
fi
cores=$(nproc)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Prints the first line in which two outputs differ, as seed and both lines.
first_difference() {
    local a="$1" b="$2" line
    line=$(cmp "$a" "$b" | awk '{ print $NF }' || true)
    echo "  first difference at output line $line (seed $line):"
    echo "    new:      $(sed -n "${line}p" "$a")"
    echo "    baseline: $(sed -n "${line}p" "$b")"
}

status=0
for level in easy easy-plus; do
    "$new" --level "$level" --count "$n" --seed 1 --solution --jobs "$cores" >"$work/new"
    "$old" --level "$level" --count "$n" --seed 1 --solution --jobs "$cores" >"$work/old"
    if cmp -s "$work/new" "$work/old"; then
        echo "$level: $n puzzles with solutions, seeds 1..$n: identical"
    else
        echo "$level: the outputs differ"
        first_difference "$work/new" "$work/old"
        status=1
    fi
    # The same run on one thread, for a tenth of the seeds.
    m=$(( n / 10 > 0 ? n / 10 : 1 ))
    "$new" --level "$level" --count "$m" --seed 1 --solution --jobs 1 >"$work/one"
    head -n "$m" "$work/new" >"$work/many"
    if cmp -s "$work/one" "$work/many"; then
        echo "$level: --jobs 1 and --jobs $cores give the same $m puzzles"
    else
        echo "$level: --jobs 1 and --jobs $cores differ"
        first_difference "$work/one" "$work/many"
        status=1
    fi
done
exit "$status"
