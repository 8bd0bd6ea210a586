# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# Sourced by the desktop checks: an X server of their own with a window
# manager, the window program started in a home of its own, waiting for
# things on the screen, and the screen's pixels read with ImageMagick.
# The sourcing script sets `work` (its folder for screenshots and logs) and
# `millet` (the program) first; `config`, when set, names the configuration
# a failure happened in.
# Everything started here is stopped when the script exits.

pids=()
stop_all() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    pids=()
}
trap stop_all EXIT

fail() {
    echo "FAIL${config:+ ($config)}: $*"
    echo "(screenshots and logs in $work)"
    exit 1
}

# need_tools TOOL...: fails at once naming the first one not installed.
need_tools() {
    local tool
    for tool; do
        command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed (scripts/install-deps.sh test)"; exit 1; }
    done
}

# poll LIMIT COMMAND...: runs COMMAND again and again (a tenth of a second
# apart) until it succeeds, up to LIMIT seconds; returns 1 if it never does.
poll() {
    local deadline=$(($(date +%s%N) + $1 * 1000000000)); shift
    until "$@"; do
        [ "$(date +%s%N)" -lt "$deadline" ] || return 1
        sleep 0.1
    done
}
# wait_for WHAT COMMAND...: the same with a generous limit, as a check.
wait_for() {
    local what=$1; shift
    poll 30 "$@" || fail "timed out waiting for $what"
}

# start_x WIDTHxHEIGHT [PREFIX]: an X server of that size on a display it
# picks itself (it writes the number to the descriptor), then openbox on it;
# DISPLAY is set. Logs go to $work/PREFIXxvfb.log and PREFIXopenbox.log.
start_x() {
    local prefix=${2:-}
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp -noreset 3>"$work/${prefix}display" \
        >"$work/${prefix}xvfb.log" 2>&1 &
    pids+=($!)
    display_known() { [ -s "$work/${prefix}display" ]; }
    wait_for "the X server" display_known
    export DISPLAY=":$(head -n1 "$work/${prefix}display")"
    openbox --sm-disable >"$work/${prefix}openbox.log" 2>&1 &
    pids+=($!)
    wm_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
    wait_for "the window manager" wm_running
}

# start_program NAME [VARIABLE=VALUE...]: the program in the home
# $work/home, under ja_JP.UTF-8, with Qt's platform and scaling variables as
# given and no others; its output in $work/millet-NAME.log, its process id
# in program_pid.
program_pid=
start_program() {
    local name=$1; shift
    mkdir -p "$work/home" "$work/runtime"
    chmod 700 "$work/runtime"
    env -u QT_QPA_PLATFORM -u QT_ENABLE_HIGHDPI_SCALING -u QT_SCREEN_SCALE_FACTORS -u QT_SCALE_FACTOR \
        -u QT_FONT_DPI -u QT_NO_GLIB \
        HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" XDG_CONFIG_HOME="$work/home/.config" \
        LANG=ja_JP.UTF-8 "$@" "$millet" >"$work/millet-$name.log" 2>&1 &
    program_pid=$!
    pids+=("$program_pid")
}
ended() { ! kill -0 "$program_pid" 2>/dev/null; }

# The program's visible top-level windows (the main window, dialogs, popups).
program_windows() { xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null || true; }
# The main window (its title holds the version) into main_window.
main_window=
find_main_window() {
    local w
    for w in $(program_windows); do
        if xprop -id "$w" _NET_WM_NAME 2>/dev/null | grep -q 'Ver.1.01'; then
            main_window=$w
            return 0
        fi
    done
    return 1
}

# window_rect WINDOW: the window's place and size on the screen, as "X Y
# WIDTH HEIGHT".
window_rect() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")" \
        "$(sed -n 's/^ *Width: *//p' <<<"$info") $(sed -n 's/^ *Height: *//p' <<<"$info")"
}
# The main window's place and size on the screen: win_x, win_y, win_w, win_h.
geometry() { read -r win_x win_y win_w win_h <<<"$(window_rect "$main_window")"; }

# The screen into $work/NAME.png.
shot() { import -window root "$work/$1.png"; }
# crop SHOT OUT X Y W H: a rectangle of the main window (window pixels) of
# screenshot SHOT into OUT.
crop() {
    convert "$work/$1.png" -crop "$5x$6+$((win_x + $3))+$((win_y + $4))" +repage "$work/$2.png"
}

# ImageMagick options that turn the pixels of exactly COLOUR white and all
# others black (through a marker colour the window never shows). In colour:
# ImageMagick 7 reads a crop of black and white alone (a cell with a black
# digit) as a grey image, where the marker would become a grey.
only() { echo "-colorspace sRGB -type TrueColor -fill #FF00FF -opaque $1 -fill black +opaque #FF00FF -fill white -opaque #FF00FF"; }
# Whether image $work/NAME.png holds any pixel of COLOUR: prints 1 or 0.
has() { convert "$work/$1.png" $(only "$2") -format '%[fx:maxima.r>0]' info:; }
# Whether images $work/A.png and $work/B.png are the same pixels.
same() { compare -metric AE "$work/$1.png" "$work/$2.png" null: >/dev/null 2>&1; }
