#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times millet-gen at both levels, on one thread and on every core, side by
# side with the Portable Puzzle Collection's Solo at its matching levels when
# it is installed (package sgt-puzzles): 3x3dt matches level easy (hidden
# singles in boxes), 3x3db matches easy-plus (adds row and column hidden
# singles and naked singles). Prints a Markdown table.
#
#   bench/compare.sh BUILD_DIR [N]
#
# millet-gen makes the same N x cores puzzles (seeds 1 onwards, N default 2000)
# on one thread and on all cores, so the two rows differ only in time and the
# attempt counts are the same on every machine. Solo, which takes no seed,
# makes N puzzles in one process and N in each of one process per core.
set -euo pipefail

if [[ $# -lt 1 || $# -gt 2 ]]; then
    echo "usage: $0 BUILD_DIR [N]" >&2
    exit 2
fi
gen="$1/cli/millet-gen"
n="${2:-2000}"
if [[ ! -x "$gen" ]]; then
    echo "$0: no millet-gen at $gen (build the millet-gen target first)" >&2
    exit 2
fi
if ! [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: N must be a whole number above 0, got '$n'" >&2
    exit 2
fi
cores=$(nproc)
solo=""
for candidate in /usr/games/sgt-solo "$(command -v sgt-solo 2>/dev/null || true)"; do
    if [[ -n "$candidate" && -x "$candidate" ]]; then
        solo="$candidate"
        break
    fi
done

now() { date +%s.%N; }

# One millet-gen run; prints a table row.
millet_row() {
    local level="$1" jobs="$2" count="$3" single_rate="${4:-}"
    local stats
    stats=$("$gen" --level "$level" --count "$count" --seed 1 --jobs "$jobs" --stats 2>&1 >/dev/null)
    awk -v level="$level" -v jobs="$jobs" -v single="$single_rate" -F': ' '
        $1 == "puzzles" { p = $2 }
        $1 == "create attempts" { a = $2 }
        $1 == "solution-grid attempts" { g = $2 }
        $1 == "seconds" { s = $2 }
        $1 == "puzzles per second" { r = $2 }
        END {
            scaling = "";
            if (single != "" && jobs > 1) scaling = sprintf("%.1f x (%.2f per thread)", r / single, r / single / jobs);
            printf "| millet-gen --level %s | %d | %d | %.2f | %.0f | %.2f | %.2f | %s |\n", level, jobs, p, s, r, a / p, g / p, scaling;
            print r > "/dev/stderr";
        }' <<<"$stats"
}

# Solo on `procs` processes at once, `count` puzzles each; prints a table row.
solo_row() {
    local params="$1" level="$2" procs="$3" count="$4" single_rate="${5:-}"
    local start end i
    start=$(now)
    for ((i = 0; i < procs; i++)); do
        "$solo" --generate "$count" "$params" >/dev/null 2>&1 &
    done
    wait
    end=$(now)
    awk -v params="$params" -v level="$level" -v procs="$procs" -v count="$count" -v start="$start" -v end="$end" \
        -v single="$single_rate" 'BEGIN {
            s = end - start; p = procs * count; r = p / s;
            scaling = "";
            if (single != "" && procs > 1) scaling = sprintf("%.1f x (%.2f per process)", r / single, r / single / procs);
            printf "| sgt-solo --generate %s (matches %s) | %d | %d | %.2f | %.0f | n/a | n/a | %s |\n", params, level, procs, p, s, r, scaling;
            print r > "/dev/stderr";
        }'
}

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
echo "Command: \`bench/compare.sh BUILD_DIR $n\` on ${cpu:-an unknown processor}, $cores cores."
echo
echo "| Generator | Threads | Puzzles | Seconds | Puzzles/s | Create attempts/puzzle | Grid attempts/puzzle | Scaling over 1 thread |"
echo "|---|---:|---:|---:|---:|---:|---:|---|"
for level in easy easy-plus; do
    exec 3>&1
    single=$(millet_row "$level" 1 $((n * cores)) 2>&1 1>&3)
    millet_row "$level" "$cores" $((n * cores)) "$single" 2>/dev/null
    if [[ -n "$solo" ]]; then
        params=$([[ "$level" == easy ]] && echo 3x3dt || echo 3x3db)
        solo_single=$(solo_row "$params" "$level" 1 "$n" 2>&1 1>&3)
        solo_row "$params" "$level" "$cores" "$n" "$solo_single" 2>/dev/null
    fi
    exec 3>&-
done
if [[ -z "$solo" ]]; then
    echo
    echo "(sgt-solo is not installed: apt-get install sgt-puzzles to compare.)"
fi
