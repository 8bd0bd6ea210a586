#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds everything and runs every test:
#
#   1. a release build with GCC (build/test-release) and all its tests,
#      and the page (build/web, scripts/build-web.sh) and its tests in
#      Debian's Chromium (tests/web/page_test.mjs), beside the window and
#      the batch tool of that build;
#   2. a build with AddressSanitizer and UndefinedBehaviorSanitizer, with
#      Clang (build/sanitize), and its tests: all but two, which only the
#      release build runs: the Debian package's check (a sanitizer build is
#      none to ship) and the window under a window manager (the X keyboard
#      library trips the strict string checks);
#   3. a short fuzz run of every reader of outside input (build/fuzz): the
#      puzzle file reader, the --rate/--explain line reader, the option
#      parser and the hint on any board;
#   4. the release build and all its tests again on Debian 13, with its
#      GCC 14, in a chroot (scripts/test-debian13.sh).
#
# All with warnings as errors, in folders of their own, so that the build of
# run.sh and of the install commands (build/release) is neither rebuilt nor
# left with test settings. MILLET_SKIP_DEBIAN13=1 skips step 4, for quick
# local runs only. "./test.sh release" runs step 1 alone (step 4 runs that
# inside its chroot).
set -euo pipefail
cd "$(dirname "$0")"
steps=${1:-all}
case $steps in
    all | release) ;;
    *) echo "usage: $0 [release]" >&2; exit 2 ;;
esac
scripts/install-deps.sh test

jobs=$(nproc)
export QT_QPA_PLATFORM=offscreen QT_ENABLE_HIGHDPI_SCALING=0 QT_SCALE_FACTOR=1 QT_FONT_DPI=96
# Qt's own event loop rather than GLib's, so that no GLib frame stands
# below a handler when the leak checker looks for library frames.
export QT_NO_GLIB=1
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=0:strict_string_checks=1
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# run_build DIR COMPILER CMAKE-OPTIONS...
run_build() {
    local dir=$1 compiler; shift
    compiler=$(command -v "$1"); shift
    echo "== $dir ($compiler)"
    # A folder made with another compiler starts afresh: CMake would keep
    # its cache's compiler, or drop the cache and the options with it.
    if [ -f "$dir/CMakeCache.txt" ] && ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$compiler" "$dir/CMakeCache.txt"; then
        rm -rf "$dir"
    fi
    cmake -S . -B "$dir" -DCMAKE_CXX_COMPILER="$compiler" -DMILLET_WERROR=ON -DMILLET_TESTS=ON "$@" \
        >"$dir.configure.log" 2>&1 || { cat "$dir.configure.log"; return 1; }
    cmake --build "$dir" -j "$jobs"
    ctest --test-dir "$dir" --output-on-failure -j "$jobs" --timeout 600
}

mkdir -p build
run_build build/test-release g++ -DCMAKE_BUILD_TYPE=Release

echo "== build/web (the page)"
MILLET_WERROR=1 scripts/build-web.sh build/web
scripts/install-page-test-deps.sh
MILLET_PAGE=build/web/millet.html MILLET_GEN=build/test-release/cli/millet-gen \
    MILLET_WINDOW_HELPER=build/test-release/tests/web/window_helper node --test tests/web/page_test.mjs
[ "$steps" = release ] && exit 0
run_build build/sanitize clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMILLET_SANITIZE=ON -DMILLET_BENCH=OFF

echo "== build/fuzz"
tests/io/fuzz/run_fuzz.sh build/fuzz

if [ "${MILLET_SKIP_DEBIAN13:-}" = 1 ]; then
    echo "== Debian 13: skipped (MILLET_SKIP_DEBIAN13=1)"
else
    scripts/test-debian13.sh
fi
