#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the puzzle file reader's fuzz target with clang and libFuzzer in the
# build folder given (default build/fuzz) and runs it for a fixed number of
# inputs. Fails on any crash, sanitizer report, leak or hang, and when clang
# or libFuzzer is not available (scripts/install-deps.sh test installs them).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:-build/fuzz}
runs=${MILLET_FUZZ_RUNS:-500000}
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

# A working copy of the seed corpus: libFuzzer adds the inputs it finds to it.
rm -rf "$dir/corpus" "$dir/artifacts"
mkdir -p "$dir/corpus" "$dir/artifacts"
cp "$here"/corpus/* "$dir/corpus/"
echo "fuzz: $runs runs of fuzz_puzzle_file"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
    "$dir/fuzz_puzzle_file" -runs="$runs" -seed=1 -timeout=10 -max_len=4096 -rss_limit_mb=2048 \
    -dict="$here/puzzle_file.dict" -artifact_prefix="$dir/artifacts/" -print_final_stats=1 \
    "$dir/corpus" >"$dir/fuzz.log" 2>&1 || { tail -n 60 "$dir/fuzz.log"; echo "fuzz: FAILED"; exit 1; }
grep -E '^(Done|stat::number_of_executed_units)' "$dir/fuzz.log" || true
echo "fuzz: no crash in $runs runs"
