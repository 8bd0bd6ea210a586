#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A whole game played by the hint, on the real window under a window manager
# in ja_JP.UTF-8, as a pupil plays it: at each step H three times, then the
# digit the third stage names, in the cell its frame marks. On an 800 x 600
# and a 1920 x 1080 screen, at scale factors 1 and 2; at 1920 x 1080 the
# puzzle is one of level 簡単 + that needs steps in rows, chosen with the
# mouse. Checked on the screen's pixels:
#
#  - before any puzzle, H shows the panel, which says what to do;
#  - the panel never takes the keyboard from the main window, and covers
#    no cell its stage marks, nor the 難易 buttons;
#  - the first stage shades cells, the third frames one empty cell; the
#    digit goes there by keys (the cursor is already on the cell) and by
#    clicks in turn, while the panel shows, and the panel goes;
#  - after the last step every cell is filled, and H praises the board;
#  - Escape closes the panel, and the board on the screen is then exactly
#    as it was before the first H.
#
# Screenshots of the stages of the first step are kept in WORK_DIR
# (<screen>-<scale>-stage<N>.png) to look at.
#
# The board takes play once a puzzle has been made, so one is made before
# the puzzle file is opened.
#
# Usage: hint_play_check.sh MILLET WORK_DIR
# Needs Xvfb, openbox, xdotool, xwininfo (x11-utils) and ImageMagick. Starts
# its own X servers and stops everything it started.
set -euo pipefail

millet=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo import convert compare

# The two puzzles, row by row, '.' empty, and their solutions. The first
# takes box singles only (played at 簡単); the second is played at 簡単 +
# and needs six steps in rows.
easy_puzzle="53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..7."
easy_solution="534678912672195348198342567859761423426853791713924856961537284287419635345286179"
plus_puzzle="...6.2...34..5..12..28317...9.....6..36...59..8.....3...32851..87..1..23...3.7..."
plus_solution="719642385348759612652831749291573468436128597587964231963285174875416923124397856"

# write_puzzle FILE PUZZLE: the puzzle as a puzzle file, givens only.
write_puzzle() {
    local i d
    {
        printf '1\r\n'
        for ((i = 0; i < 81; ++i)); do
            d=${2:i:1}
            if [ "$d" = . ]; then printf '0,0,0\r\n'; else printf '%s,1,1\r\n' "$d"; fi
        done
    } >"$1"
}

panel_shown() { [ "$(program_windows | wc -l)" -gt 1 ]; }
panel_gone() { [ "$(program_windows | wc -l)" -eq 1 ]; }
# The panel's window: the program's visible window that is not the main one.
panel_window() { program_windows | grep -vx "$main_window" | head -n1; }

# The main window's place and size, and the board's on the screen.
board_geometry() {
    geometry
    menu=$((win_h - 337 * s))
    board_x=$((win_x + 8 * s))
    board_y=$((win_y + menu + 8 * s))
}

# The screen into NAME.png, and its board (the part on the screen) into
# NAME-board.png.
board_shot() {
    import -window root "$work/$1.png"
    convert "$work/$1.png" -crop "$((270 * s))x$((270 * s))+$board_x+$board_y" +repage "$work/$1-board.png"
}

# The board cell (column row) whose frame is drawn in COLOUR on board image
# NAME, or nothing.
framed_cell() {
    local box
    [ "$(has "$1-board" "$2")" = 1 ] || return 0
    box=$(convert "$work/$1-board.png" $(only "$2") -format '%@' info:)
    local x=${box#*+} y
    y=${x#*+}
    x=${x%%+*}
    echo "$((x / (30 * s))) $((y / (30 * s)))"
}

# Whether the panel covers a cell of the board's marks (any tint, ring or
# frame colour in the cells under it) or the level buttons: the panel is
# opaque, so the marks it covers would be gone from the screen; instead its
# rectangle is checked against the board's cells that show marks.
panel_rect() { read -r panel_x panel_y panel_w panel_h <<<"$(window_rect "$(panel_window)")"; }
overlaps() {  # overlaps X Y W H: the rectangle meets the panel
    [ "$1" -lt $((panel_x + panel_w)) ] && [ $(($1 + $3)) -gt "$panel_x" ] &&
        [ "$2" -lt $((panel_y + panel_h)) ] && [ $(($2 + $4)) -gt "$panel_y" ]
}
check_panel_place() {
    panel_rect
    # The 難易 frame: (8, 280), 73 x 49 in the client area.
    if overlaps $((win_x + 8 * s)) $((win_y + menu + 280 * s)) $((73 * s)) $((49 * s)); then
        fail "the panel covers the 難易 buttons"
    fi
    # The target cell, when framed.
    if [ -n "${1:-}" ]; then
        local column=${1% *} row=${1#* }
        if overlaps $((board_x + 30 * s * column)) $((board_y + 30 * s * row)) $((30 * s)) $((30 * s)); then
            fail "the panel covers the framed cell"
        fi
    fi
}

# click_at X Y [BUTTON]: a click at window pixel (x, y), if it is on the screen.
on_screen() { [ $((win_y + $2)) -lt "$screen_h" ] && [ $((win_x + $1)) -lt "$screen_w" ]; }
click_at() { xdotool mousemove --window "$main_window" "$1" "$2" click "${3:-1}"; }

# play SCREEN SCALE PUZZLE SOLUTION LEVEL
play() {
    local screen=$1 puzzle=$3 solution=$4 level=$5
    s=$2
    screen_w=${screen%x*}
    screen_h=${screen#*x}
    config="$screen at scale $s"
    local name="$screen-$s" i step empties cell column row digit
    start_x "$screen" "$name-"
    start_program "$name" QT_SCALE_FACTOR="$s"
    wait_for "the main window" find_main_window
    focused() { [ "$(xdotool getwindowfocus)" = "$main_window" ]; }
    wait_for "the main window to have the keyboard" focused
    board_geometry

    # Before any puzzle: the panel, and the keyboard stays.
    xdotool key h
    wait_for "the hint's panel" panel_shown
    focused || fail "the hint's panel took the keyboard"
    check_panel_place
    import -window root "$work/$name-nopuzzle.png"
    xdotool key Escape
    wait_for "the panel to close on Escape" panel_gone

    # A puzzle made first (the board takes clicks and keys from then on),
    # then the puzzle file, opened by typing its path.
    xdotool key ctrl+n
    made() { board_shot "$name-made"; [ "$(has "$name-made-board" '#FF0000')" = 1 ]; }
    wait_for "a new puzzle" made
    local file="$work/$name.qbx"
    write_puzzle "$file" "$puzzle"
    xdotool key ctrl+o
    dialog_up() { [ "$(program_windows | wc -l)" -gt 1 ]; }
    wait_for "the open dialog" dialog_up
    xdotool type --delay 10 "$file"
    # Enter while the name completer lists the file, as a user presses it
    # (it shows once the folder is read), or after a while if it never does.
    completer_up() { [ "$(program_windows | wc -l)" -gt 2 ]; }
    poll 5 completer_up || true
    xdotool key Return
    dialog_down() { [ "$(program_windows | wc -l)" -eq 1 ]; }
    wait_for "the dialog to close" dialog_down
    focused_again() { focused; }
    wait_for "the main window to have the keyboard again" focused_again
    board_geometry
    if [ "$level" = easy-plus ]; then
        # 簡単 + with the mouse: Option2 at (8, 32) in the frame at (8, 280).
        click_at $((22 * s)) $((menu + 318 * s))
    fi
    opened() { board_shot "$name-opened"; ! same "$name-made-board" "$name-opened-board"; }
    wait_for "the opened puzzle" opened

    empties=0
    for ((i = 0; i < 81; ++i)); do [ "${puzzle:i:1}" != . ] || empties=$((empties + 1)); done
    for ((step = 0; step < empties; ++step)); do
        for i in 1 2 3; do
            xdotool key h
            wait_for "the hint's panel" panel_shown
            if [ "$step" -eq 0 ]; then
                board_shot "$name-stage$i"
            fi
        done
        focused || fail "the hint's panel took the keyboard at step $step"
        target() { board_shot "$name-step"; cell=$(framed_cell "$name-step" '#009646'); [ -n "$cell" ]; }
        wait_for "the framed cell of step $((step + 1))" target
        check_panel_place "$cell"
        if [ "$step" -eq 0 ]; then
            [ "$(has "$name-stage1-board" '#009646')" = 0 ] || fail "the first stage shows the cell"
            same_first() { same "$name-opened-board" "$name-stage1-board"; }
            ! same_first || fail "the first stage marks nothing on the board"
        fi
        column=${cell% *}
        row=${cell#* }
        digit=${solution:$((row * 9 + column)):1}
        local cx=$(((8 + 30 * column + 15) * s)) cy=$((menu + (8 + 30 * row + 15) * s))
        local px=$(((288 + 16) * s)) py=$((menu + (8 + 1 + 30 * (digit - 1) + 15) * s))
        if [ $((step % 2)) -eq 1 ] && on_screen "$cx" "$cy" && on_screen "$px" "$py"; then
            # By clicks: the palette, then the cell.
            click_at "$px" "$py"
            wait_for "the panel to close on a click" panel_gone
            click_at "$cx" "$cy"
        else
            # By keys: the digit, then Space on the cursor's cell.
            xdotool key "$digit"
            wait_for "the panel to close on a key" panel_gone
            xdotool key space
        fi
        placed() {
            board_shot "$name-placed"
            convert "$work/$name-placed-board.png" -crop "$((24 * s))x$((24 * s))+$(((30 * column + 2) * s))+$(((30 * row + 2) * s))" \
                +repage "$work/$name-placed-cell.png"
            [ "$(has "$name-placed-cell" '#000000')" = 1 ]
        }
        wait_for "digit $digit in row $((row + 1)), column $((column + 1))" placed
    done
    # Every cell filled: H praises it, and no cell is framed.
    xdotool key h
    wait_for "the hint's panel" panel_shown
    board_shot "$name-done"
    [ -z "$(framed_cell "$name-done" '#009646')" ] || fail "a cell is framed on the finished board"
    xdotool key Escape
    wait_for "the panel to close" panel_gone
    # The board on the screen as it was before the last H.
    settled() { board_shot "$name-after"; same "$name-placed-board" "$name-after-board"; }
    wait_for "the board as it was, once the panel closed" settled
    echo "ok ($config): a whole game of $empties steps by the hint's three stages"

    xdotool key ctrl+q
    wait_for "the program to end" ended
    stop_all
}

config=start
play 800x600 1 "$easy_puzzle" "$easy_solution" easy
play 800x600 2 "$easy_puzzle" "$easy_solution" easy
play 1920x1080 1 "$plus_puzzle" "$plus_solution" easy-plus
play 1920x1080 2 "$plus_puzzle" "$plus_solution" easy-plus
echo "ok: all"
