#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the page: the engine, board/, io/ and explain/ compiled to
# WebAssembly by Debian's emscripten, put together with the page's markup,
# script, pictures and font into one HTML file, whose path it prints.
#
#   build-web.sh [FOLDER]     builds FOLDER/millet.html (default build/web)
#
# MILLET_WERROR=1 builds with warnings as errors (test.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
out=${1:-build/web}
mkdir -p "$out"
# Debian's emscripten runs its JavaScript optimiser with the node found on
# the search path; a node that is not Debian's finds Debian's modules (acorn
# and the others the optimiser needs) only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
emcmake cmake -S . -B "$out/engine" -DMILLET_GUI=OFF -DCMAKE_BUILD_TYPE=Release \
    -DMILLET_WERROR="$([ "${MILLET_WERROR:-}" = 1 ] && echo ON || echo OFF)" >"$out/engine.configure.log" 2>&1 \
    || { cat "$out/engine.configure.log"; exit 1; }
cmake --build "$out/engine" -j "$(nproc)" >"$out/engine.build.log" 2>&1 || { cat "$out/engine.build.log"; exit 1; }
# Debian's fontTools: the Python on the search path may be another.
/usr/bin/python3 web/build_page.py "$out/engine/web/millet_engine.js" "$out/millet.html"
realpath "$out/millet.html"
