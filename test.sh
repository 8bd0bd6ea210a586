#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test twice: in a normal build and in a
# build with AddressSanitizer and UndefinedBehaviorSanitizer. Both have
# folders of their own, with warnings as errors, so that the build of run.sh
# and of the install commands (build/release) is neither rebuilt nor left
# with test settings.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_FONT_DPI=96
# Qt's own event loop rather than GLib's, so that no GLib frame stands
# below a handler when the leak checker looks for library frames.
export QT_NO_GLIB=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

run_build() {
    local dir=$1; shift
    echo "== $dir"
    cmake -S . -B "$dir" -DMILLET_WERROR=ON -DMILLET_TESTS=ON "$@" >"$dir.configure.log" 2>&1 \
        || { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

mkdir -p build
run_build build/test-release -DCMAKE_BUILD_TYPE=Release
run_build build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMILLET_SANITIZE=ON -DMILLET_BENCH=OFF

# A short fuzz run of the puzzle file reader.
echo "== build/fuzz"
tests/io/fuzz/run_fuzz.sh build/fuzz
