#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds millet-gen as it was at another commit, in a worktree of its own, so
# that bench/compare.sh --baseline and bench/compare_output.sh can run it
# beside the current build. Prints the path of the binary.
#
#   bench/build_baseline.sh [COMMIT [DIR]]
#
# COMMIT defaults to 771882e, the engine before its cube held nine bits per
# cell; DIR to build/baseline-COMMIT. A DIR that already holds the build is
# reused. Remove it with `git worktree remove DIR`.
set -euo pipefail
cd "$(dirname "$0")/.."

commit="${1:-771882e}"
dir="${2:-build/baseline-$commit}"
gen="$dir/build/cli/millet-gen"
if [[ ! -x "$gen" ]]; then
    if [[ ! -d "$dir" ]]; then
        git worktree add --detach "$dir" "$commit" >&2
    fi
    cmake -S "$dir" -B "$dir/build" -DCMAKE_BUILD_TYPE=Release -DMILLET_TESTS=OFF -DMILLET_BENCH=OFF >&2
    cmake --build "$dir/build" --target millet-gen -j "$(nproc)" >&2
fi
echo "$(cd "$(dirname "$gen")" && pwd)/millet-gen"
