#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's zoom in the real program, on an X server of its own (1600 x
# 1600) with a window manager, under ja_JP.UTF-8, checked on the screen's
# pixels:
#
#  1. Ctrl++ three times gives the window at four times its size (1348
#     pixels wide), its board the factor-1 board with every pixel a block of
#     4 x 4; a puzzle is played by mouse at that size, and each digit lands
#     in the cell clicked.
#  2. Ctrl+Q, and the next start opens at four times again: the factor is
#     in millet/millet.conf in the configuration folder.
#  3. Ctrl+0 gives the window its own size and the very pixels of a window
#     that never zoomed.
#
# Usage: window_zoom_check.sh MILLET WORK_DIR
# Needs Xvfb, openbox, xdotool, xprop and xwininfo (x11-utils) and ImageMagick.
# Starts its own X server on a free display and stops everything it started.
set -euo pipefail

millet=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo import convert compare

start_x 1600x1600

# The board of the main window at factor S into NAME-board.png, and the
# whole window into NAME-window.png.
board() {
    geometry
    local s=$2 menu=$((win_h - 337 * $2))
    shot "$1"
    crop "$1" "$1-board" $((8 * s)) $((menu + 8 * s)) $((270 * s)) $((270 * s))
    crop "$1" "$1-window" 0 0 "$win_w" "$win_h"
}
click() { xdotool mousemove --window "$main_window" "$1" "$2" click 1; }
width_is() { geometry; [ "$win_w" -eq "$1" ]; }
# Whether the 24 x 24 square of cell (COLUMN ROW) on board image NAME of
# factor S holds a pixel of COLOUR: prints 1 or 0.
square_has() {
    convert "$work/$1.png" -crop "$((24 * $4))x$((24 * $4))+$(((30 * $2 + 2) * $4))+$(((30 * $3 + 2) * $4))" +repage \
        $(only "$5") -format '%[fx:maxima.r>0]' info:
}

# The palette's cell of DIGIT at factor S, from the last screenshot NAME, into
# palette-cell.png.
palette_cell() {
    local menu=$((win_h - 337 * $3))
    crop "$1" palette-cell $(((288 + 1) * $3)) $((menu + (8 + 1 + 30 * ($2 - 1)) * $3)) $((30 * $3)) $((30 * $3))
}
# Chooses DIGIT on the palette at factor S and waits until the palette shows
# it chosen (its black sprite in the red frame): every click before it has
# been handled by then.
choose() {
    local digit=$1 s=$2 menu=$((win_h - 337 * $2))
    click $((s * (288 + 16))) $((menu + s * (8 + 1 + 30 * (digit - 1) + 15)))
    chosen() { shot choosing; palette_cell choosing "$digit" "$s"; [ "$(has palette-cell '#000000')" = 1 ]; }
    wait_for "digit $digit chosen" chosen
}

# --- 1. Four times by Ctrl++ ---------------------------------------------

start_program 1 QT_SCALE_FACTOR=1 QT_FONT_DPI=96
wait_for "the main window" find_main_window
wait_for "the window at its own size" width_is 337
palette_painted() { shot start; palette_cell start 9 1; [ "$(has palette-cell '#FF0000')" = 1 ]; }
wait_for "the palette" palette_painted
board f1-start 1
xdotool key ctrl+n
puzzle_shown() { board f1 1; [ "$(has f1-board '#FF0000')" = 1 ]; }
wait_for "a puzzle" puzzle_shown
for step in 2 3 4; do
    xdotool key ctrl+plus
    wait_for "the window at $step times its size" width_is $((337 * step))
done
echo "ok: Ctrl++ three times gives a window of ${win_w}x${win_h}"
convert "$work/f1-board.png" -sample 400% "$work/f1-board-x4.png"
doubled() { board f4 4; same f4-board f1-board-x4; }
wait_for "the board at four times to be the factor-1 board in blocks of 4 x 4" doubled
echo "ok: every board pixel is a block of 4 x 4"

# Play by mouse at four times: in one empty cell of a box of each band, the
# boxes in different stacks, the digits are tried in turn until one is
# taken; it must show in that cell, black, and the cells beside it must stay
# as they were. The three cells share no row, column or box, so an entry
# never rules out another's digits: each has at least its solution's digit
# left, whatever was tried before. (The middle box can be all givens, so a
# band takes the first stack not yet used whose box has an empty cell.)
menu4=$((win_h - 4 * 337))
placed=0
used_stacks=" "
for band in 0 1 2; do
    cells=()
    for stack in 0 1 2; do
        [[ $used_stacks == *" $stack "* ]] && continue
        for row in $((3 * band)) $((3 * band + 1)) $((3 * band + 2)); do
            for column in $((3 * stack)) $((3 * stack + 1)) $((3 * stack + 2)); do
                [ "$(square_has f4-board "$column" "$row" 4 '#FF0000')" = 0 ] && cells+=("$column $row $stack")
            done
        done
        [ ${#cells[@]} -gt 0 ] && break
    done
    for cell in "${cells[@]:0:1}"; do
        read -r column row stack <<<"$cell"
        used_stacks+="$stack "
        for digit in 1 2 3 4 5 6 7 8 9; do
            choose "$digit" 4
            # The last screen pixel of the cell, at its bottom-right corner;
            # the next choice shows when the click has been handled.
            click $((4 * (8 + 30 * column + 30) - 1)) $((menu4 + 4 * (8 + 30 * row + 30) - 1))
            choose $((digit % 9 + 1)) 4
            board f4-try 4
            [ "$(square_has f4-try-board "$column" "$row" 4 '#000000')" = 1 ] && break
        done
        [ "$(square_has f4-try-board "$column" "$row" 4 '#000000')" = 1 ] ||
            fail "no digit was placed in cell ($column, $row) at four times"
        if [ "$column" -lt 8 ]; then
            [ "$(square_has f4-try-board $((column + 1)) "$row" 4 '#000000')" = 0 ] ||
                fail "a click in cell ($column, $row) placed a digit beside it"
        fi
        cp "$work/f4-try-board.png" "$work/f4-board.png"
        placed=$((placed + 1))
        break
    done
done
[ "$placed" -eq 3 ] || fail "$placed digits placed by mouse at four times, not 3"
echo "ok: digits placed by mouse at four times land in the cells clicked"

# --- 2. The next start ------------------------------------------------------

xdotool key ctrl+q
wait_for "the program to end" ended
grep -qx 'scale=4' "$work/home/.config/millet/millet.conf" ||
    fail "millet.conf does not hold the factor: $(cat "$work/home/.config/millet/millet.conf" 2>&1)"
start_program 2 QT_SCALE_FACTOR=1 QT_FONT_DPI=96
wait_for "the main window after a restart" find_main_window
wait_for "the window at four times after a restart" width_is 1348
echo "ok: the next start opens at four times"

# --- 3. Ctrl+0 ---------------------------------------------------------------

xdotool key ctrl+0
wait_for "the window at its own size" width_is 337
back() { board f1-back 1; same f1-back-window f1-start-window; }
wait_for "the window back at its own size to be pixel for pixel one that never zoomed" back
echo "ok: Ctrl+0 gives the window exactly as it opens"
echo "all checks passed"
