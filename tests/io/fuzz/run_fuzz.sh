#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the fuzz targets of every reader of outside input with clang and
# libFuzzer in the build folder given (default build/fuzz) and runs each for a
# fixed number of inputs: the puzzle file reader, the --rate/--explain line
# reader, the batch tool's option parser and the hint on any board. Fails on any crash, sanitizer
# report, leak or hang, and when clang or libFuzzer is not available
# (scripts/install-deps.sh test installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-build/fuzz}
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

cxx=${MILLET_FUZZ_CXX:-}
if [ -z "$cxx" ]; then
    for candidate in clang++ clang++-14 clang++-15 clang++-16; do
        if command -v "$candidate" >/dev/null; then cxx=$candidate; break; fi
    done
fi
if [ -z "$cxx" ]; then
    echo "fuzz: FAILED, no clang++ found (install clang and libclang-rt-dev)" >&2
    exit 1
fi
probe=$dir/probe
printf 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }\n' >"$probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe.cpp" -o "$probe" >/dev/null 2>&1; then
    echo "fuzz: FAILED, $cxx cannot link with -fsanitize=fuzzer (install libclang-rt-dev for libFuzzer)" >&2
    exit 1
fi

cmake -S "$here" -B "$dir" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE= >"$dir/configure.log" 2>&1 \
    || { cat "$dir/configure.log"; exit 1; }
cmake --build "$dir" -j "$(nproc)"

cli=$(cd "$here/../../cli/fuzz" && pwd)
explain=$(cd "$here/../../explain/fuzz" && pwd)
rm -rf "$dir/corpus" "$dir/artifacts"

# fuzz NAME RUNS CORPUS [libFuzzer options...]: runs the target on a working
# copy of its seed corpus (libFuzzer adds the inputs it finds to it).
fuzz() {
    local name=$1 runs=$2 seeds=$3
    shift 3
    rm -rf "$dir/corpus/$name" "$dir/artifacts/$name"
    mkdir -p "$dir/corpus/$name" "$dir/artifacts/$name"
    cp "$seeds"/* "$dir/corpus/$name/"
    echo "fuzz: $runs runs of $name"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "$dir/$name" -runs="$runs" -seed=1 -timeout=10 -rss_limit_mb=2048 "$@" \
        -artifact_prefix="$dir/artifacts/$name/" -print_final_stats=1 \
        "$dir/corpus/$name" >"$dir/$name.log" 2>&1 || { tail -n 60 "$dir/$name.log"; echo "fuzz: $name FAILED"; exit 1; }
    grep -E '^(Done|stat::number_of_executed_units)' "$dir/$name.log" || true
    echo "fuzz: no crash in $runs runs of $name"
}

fuzz fuzz_puzzle_file "${MILLET_FUZZ_RUNS:-500000}" "$here/corpus" -max_len=4096 -dict="$here/puzzle_file.dict"
# Each input is rated or explained puzzle by puzzle, so far fewer runs.
fuzz fuzz_puzzle_lines "${MILLET_FUZZ_LINE_RUNS:-40000}" "$cli/corpus/lines" -max_len=4096
fuzz fuzz_options "${MILLET_FUZZ_OPTION_RUNS:-200000}" "$cli/corpus/options" -max_len=256
# The hint counts the solutions and explains the board: fewer runs too.
fuzz fuzz_hint "${MILLET_FUZZ_HINT_RUNS:-6000}" "$explain/corpus" -max_len=200
