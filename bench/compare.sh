#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Times millet-gen at both levels, on one thread and on every core, side by
# side with the Portable Puzzle Collection's Solo at its matching levels when
# it is installed (package sgt-puzzles): 3x3dt matches level easy (hidden
# singles in boxes), 3x3db matches easy-plus (adds row and column hidden
# singles and naked singles), and with another millet-gen when one is named.
# Prints a Markdown table.
#
#   bench/compare.sh [--baseline GEN] [--threads "J ..."] [--repeat R] BUILD_DIR [N]
#
# millet-gen makes the same N x cores puzzles (seeds 1 onwards, N default 2000)
# on one thread and on all cores, so the rows differ only in time and the
# attempt counts are the same on every machine. --threads names the thread
# counts to run besides 1 (default: the number of cores). --baseline GEN runs
# that millet-gen (for instance one that bench/build_baseline.sh built from
# an earlier commit) the same way right after each of this build's rows, and
# adds its rate beside them. --repeat R runs every millet-gen row R times and
# keeps the fastest run, which steadies the figures on a machine shared with
# other work. Solo, which takes no seed, makes N puzzles in one process and N
# in each of one process per core.
set -euo pipefail

usage() {
    echo "usage: $0 [--baseline GEN] [--threads \"J ...\"] [--repeat R] BUILD_DIR [N]" >&2
    exit 2
}
baseline=""
threads=""
repeat=1
while [[ $# -gt 0 && "$1" == --* ]]; do
    case "$1" in
        --baseline) [[ $# -ge 2 ]] || usage; baseline="$2"; shift 2 ;;
        --threads) [[ $# -ge 2 ]] || usage; threads="$2"; shift 2 ;;
        --repeat) [[ $# -ge 2 ]] || usage; repeat="$2"; shift 2 ;;
        *) usage ;;
    esac
done
if [[ $# -lt 1 || $# -gt 2 ]]; then
    usage
fi
gen="$1/cli/millet-gen"
n="${2:-2000}"
if [[ ! -x "$gen" ]]; then
    echo "$0: no millet-gen at $gen (build the millet-gen target first)" >&2
    exit 2
fi
if [[ -n "$baseline" && ! -x "$baseline" ]]; then
    echo "$0: no millet-gen at $baseline" >&2
    exit 2
fi
if ! [[ "$n" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: N must be a whole number above 0, got '$n'" >&2
    exit 2
fi
if ! [[ "$repeat" =~ ^[1-9][0-9]*$ ]]; then
    echo "$0: R must be a whole number above 0, got '$repeat'" >&2
    exit 2
fi
cores=$(nproc)
threads="${threads:-$cores}"
for j in $threads; do
    if ! [[ "$j" =~ ^[1-9][0-9]*$ ]]; then
        echo "$0: thread counts must be whole numbers above 0, got '$j'" >&2
        exit 2
    fi
done
solo=""
for candidate in /usr/games/sgt-solo "$(command -v sgt-solo 2>/dev/null || true)"; do
    if [[ -n "$candidate" && -x "$candidate" ]]; then
        solo="$candidate"
        break
    fi
done

now() { date +%s.%N; }

# One run of the millet-gen `program`, named `name` in the table; prints a
# table row, and the rate on standard error.
millet_row() {
    local program="$1" name="$2" level="$3" jobs="$4" count="$5" single_rate="${6:-}" other_rate="${7:-}"
    local stats="" run i
    for ((i = 0; i < repeat; i++)); do
        run=$("$program" --level "$level" --count "$count" --seed 1 --jobs "$jobs" --stats 2>&1 >/dev/null)
        if [[ -z "$stats" ]] || awk -F': ' -v best="$(awk -F': ' '$1 == "seconds" { print $2 }' <<<"$stats")" \
            '$1 == "seconds" { exit !($2 < best) }' <<<"$run"; then
            stats="$run"
        fi
    done
    awk -v name="$name" -v level="$level" -v jobs="$jobs" -v single="$single_rate" -v other="$other_rate" -F': ' '
        $1 == "puzzles" { p = $2 }
        $1 == "create attempts" { a = $2 }
        $1 == "solution-grid attempts" { g = $2 }
        $1 == "seconds" { s = $2 }
        $1 == "puzzles per second" { r = $2 }
        END {
            scaling = "";
            if (single != "" && jobs > 1) scaling = sprintf("%.1f x (%.2f per thread)", r / single, r / single / jobs);
            versus = (other != "") ? sprintf("%.2f x", other / r) : "";
            printf "| %s --level %s | %d | %d | %.2f | %.0f | %.2f | %.2f | %s | %s |\n", name, level, jobs, p, s, r, a / p, g / p, scaling, versus;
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
            printf "| sgt-solo --generate %s (matches %s) | %d | %d | %.2f | %.0f | n/a | n/a | %s | |\n", params, level, procs, p, s, r, scaling;
            print r > "/dev/stderr";
        }'
}

cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo 2>/dev/null || true)
options="${baseline:+ --baseline BASELINE}"
[[ "$threads" != "$cores" ]] && options="$options --threads \"$threads\""
[[ "$repeat" -gt 1 ]] && options="$options --repeat $repeat"
echo "Command: \`bench/compare.sh$options BUILD_DIR $n\` on ${cpu:-an unknown processor}, $cores cores."
echo
echo "| Generator | Threads | Puzzles | Seconds | Puzzles/s | Create attempts/puzzle | Grid attempts/puzzle | Scaling over 1 thread | This build over the baseline |"
echo "|---|---:|---:|---:|---:|---:|---:|---|---:|"
for level in easy easy-plus; do
    exec 3>&1
    for j in 1 $threads; do
        [[ "$j" == 1 && -n "${single:-}" ]] && continue
        rate=$(millet_row "$gen" millet-gen "$level" "$j" $((n * cores)) "${single:-}" 2>&1 1>&3)
        [[ "$j" == 1 ]] && single="$rate"
        if [[ -n "$baseline" ]]; then
            base=$(millet_row "$baseline" "millet-gen (baseline)" "$level" "$j" $((n * cores)) "${base_single:-}" "$rate" 2>&1 1>&3)
            [[ "$j" == 1 ]] && base_single="$base"
        fi
    done
    unset single base_single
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
