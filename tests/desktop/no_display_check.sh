#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts the window program where no display can be reached: it must say in
# one line that it needs a graphical session and exit with status 1, not
# abort. Where the display plugin named cannot be loaded (a typo in
# QT_QPA_PLATFORM), it must say that instead, with Qt's own words, and exit
# with status 1 too.
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A display number that no X server serves: the first one without a socket.
unused=4000
while [ -e "/tmp/.X11-unix/X$unused" ] || [ -e "/tmp/.X$unused-lock" ]; do unused=$((unused + 1)); done

check() {
    local what=$1; shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work" "$@" \
        timeout 60 "$program" </dev/null >"$work/out" 2>"$work/err"
    local status=$?
    local expected="millet: no display to open the window on: millet is a desktop program and needs a graphical session"
    if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ] || [ -s "$work/out" ]; then
        echo "FAIL ($what): status $status, standard error:"
        cat "$work/err"
        failed=1
    else
        echo "ok ($what)"
    fi
}

# plugin_check WHAT NAME: QT_QPA_PLATFORM=NAME names no installed plugin.
plugin_check() {
    local what=$1 name=$2
    env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$name" XDG_RUNTIME_DIR="$work" \
        timeout 60 "$program" </dev/null >"$work/out" 2>"$work/err"
    local status=$?
    if [ "$status" -ne 1 ] || [ -s "$work/out" ] ||
        [ "$(head -n 1 "$work/err")" != "millet: the display plugin could not be loaded; Qt says:" ] ||
        ! grep -qF "Could not find the Qt platform plugin \"$name\"" "$work/err" ||
        ! grep -q "^Available platform plugins are: .*offscreen" "$work/err" ||
        grep -q "no display to open the window on" "$work/err"; then
        echo "FAIL ($what): status $status, standard error:"
        cat "$work/err"
        failed=1
    else
        echo "ok ($what)"
    fi
}

check "no DISPLAY at all"
check "DISPLAY=:$unused, served by nobody" DISPLAY=":$unused"
check "the X11 platform asked for by name" QT_QPA_PLATFORM=xcb
plugin_check "a plugin name that is none" bogus
plugin_check "a typo in the X11 plugin's name" xbc
exit $failed
