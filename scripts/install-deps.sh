#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages of one set, when any of them is missing:
#
#   install-deps.sh run       building and running the programs (run.sh)
#   install-deps.sh package   that, and building the Debian package
#   install-deps.sh web       building the page (./run.sh web): emscripten,
#                             the font and the tools that cut it
#   install-deps.sh test      run, package and web, and every tool the tests
#                             use (test.sh), the browser of the page's tests
#                             among them
#
# As root it installs them with apt-get, otherwise through sudo; a user who
# has neither is told what is missing and the command that installs it.
set -euo pipefail

run_packages=(
    g++ cmake make pkg-config
    qt6-base-dev libgl-dev
    # The window's captions are Japanese, and Qt's own dialogs follow the
    # user's language; the printed sheet's digits and English text are in
    # DejaVu Sans.
    fonts-ipafont-gothic fonts-dejavu-core qt6-translations-l10n
)
# dpkg-shlibdeps (dpkg-dev) and file, with which cpack computes the
# package's library dependencies.
package_packages=(dpkg-dev file)
test_packages=(
    libgtest-dev libbenchmark-dev
    # The fuzz run: clang with libFuzzer and the sanitizer run-times.
    clang libclang-rt-dev
    # The checks of the install tree and the package.
    binutils desktop-file-utils man-db appstream lintian
    # pdfinfo, pdftotext and pdffonts, with which the batch tool's checks
    # read the sheet back.
    poppler-utils
    # The window program under a real X server (xvfb-run needs xauth) with a
    # window manager, driven by synthetic input and checked on screenshots.
    xvfb xauth openbox xdotool x11-utils imagemagick
    # The Debian 13 chroot of test.sh.
    debootstrap
    # The page's tests: Debian's Chromium, driven from Node.js (the
    # driver itself comes from npm, scripts/install-page-test-deps.sh).
    chromium
)
# The page: the engine compiled by emscripten, the caption font cut down by
# fontTools (WOFF2 needs brotli).
web_packages=(emscripten python3 python3-fonttools python3-brotli fonts-noto-cjk)

set_name=${1:-}
case $set_name in
    run) packages=("${run_packages[@]}") ;;
    package) packages=("${run_packages[@]}" "${package_packages[@]}") ;;
    web) packages=("${web_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${package_packages[@]}" "${web_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 run|package|web|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
# Node.js with npm, for emscripten and the page's tests: Debian's, unless
# another node with its own npm is installed (NodeSource's nodejs package
# holds npm and cannot stand beside Debian's npm package).
if [ "$set_name" = web ] || [ "$set_name" = test ]; then
    command -v npm >/dev/null || missing+=(nodejs npm)
fi
[ ${#missing[@]} -eq 0 ] && exit 0

install=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}")
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    cat >&2 <<MSG
error: these Debian packages are missing: ${missing[*]}
This user is not root and has no sudo. As root, install them with:

    apt-get install --no-install-recommends ${missing[*]}
MSG
    exit 1
fi
echo "Installing missing packages${sudo:+ with sudo}: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" "${install[@]}"
