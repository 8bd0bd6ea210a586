#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the window program and starts it; "./run.sh web" builds the page
# instead and prints where it is.
set -euo pipefail
self=$0
cd "$(dirname "$0")"

# The page needs no display.
if [ "${1:-}" = web ]; then
    exec scripts/build-web.sh
fi

# The window needs a display. Without one, nothing is installed or built:
# the message says so at once, with a command that works for this user.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    again="xvfb-run $(printf '%q' "$self")"
    if command -v xvfb-run >/dev/null && command -v xauth >/dev/null; then
        how=$again
        note=""
    elif [ "$(id -u)" -eq 0 ]; then
        how="apt-get install xvfb xauth && $again"
        note=""
    elif command -v sudo >/dev/null; then
        how="sudo apt-get install xvfb xauth && $again"
        note="(sudo asks for your password; if you may not use it, have root run
\"apt-get install xvfb xauth\" and then run \"$again\" yourself.)"
    else
        how="su -c 'apt-get install xvfb xauth' && $again"
        note="(su asks for root's password; without it, ask whoever looks after
this machine to install the packages xvfb and xauth.)"
    fi
    {
        echo "No display: millet is a desktop program and needs a graphical session."
        echo "Run $self from a terminal of your desktop or, on a machine without a"
        echo "screen, under a virtual X server:"
        echo
        echo "    $how"
        [ -z "$note" ] || printf '\n%s\n' "$note"
    } >&2
    exit 1
fi

scripts/install-deps.sh run
# The tests and benchmarks are test.sh's, in a build folder of their own.
# Everything else is built, the manual pages included, so that the README's
# "cmake --install build/release" works right after this.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMILLET_TESTS=OFF -DMILLET_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
exec build/release/ui/millet "$@"
