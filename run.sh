#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the window program and starts it.
set -euo pipefail
cd "$(dirname "$0")"
scripts/install-deps.sh run
# The tests and benchmarks are test.sh's, in a build folder of their own.
# Everything else is built, the manual pages included, so that the README's
# "cmake --install build/release" works right after this.
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DMILLET_TESTS=OFF -DMILLET_BENCH=OFF >/dev/null
cmake --build build/release -j "$(nproc)"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    cat >&2 <<'MSG'
No display: millet is a desktop program and needs a graphical session.
Run ./run.sh from a desktop terminal, or, on a machine without a screen,
under a virtual X server:  apt-get install xvfb xauth && xvfb-run ./run.sh
MSG
    exit 1
fi
exec build/release/ui/millet "$@"
