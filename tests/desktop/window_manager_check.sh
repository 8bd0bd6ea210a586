#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The real window program on a real X server with a window manager, driven
# as a user drives it, and checked on the screen's pixels:
#
#  1. At scale factor 1: open a puzzle file through the menu by typing its
#     path and Enter in the file dialog, then click 問題作成 once: a puzzle
#     appears (nothing of the dialog is left to swallow the click). H opens
#     the hint's panel beside the window, which leaves the keyboard with the
#     main window; the third H puts the keyboard frame on an empty cell, the
#     next step's; Escape closes the panel. A wrong digit that repeats
#     nothing is placed with the mouse: H then puts the frame on that cell.
#     Ctrl+Q ends the program with status 0.
#  2. At scale factor 2: the window is twice the size, and every pixel of
#     the board and the palette is the factor-1 pixel doubled. Clicks on the
#     first and the last device pixel of a palette cell choose its digit, and
#     a click on the last device pixel of an empty board cell places the digit
#     in that cell and nowhere else.
#  3. Fractional factors are rounded to whole ones.
#  4. A folder whose files block whoever opens them (a file held by a lease,
#     as reading /proc/kmsg waits; a pipe without a writer), typed into the
#     open dialog: the window keeps answering (Escape closes the dialog, a
#     puzzle file in that folder opens by typing) and nothing opened the
#     held file. As root, /proc/ itself too.
#
# Usage: window_manager_check.sh MILLET LEASE_HOLDER WORK_DIR
# Needs Xvfb, openbox, xdotool, xprop and xwininfo (x11-utils) and ImageMagick. Starts its
# own X server on a free display and stops everything it started.
set -euo pipefail

millet=$1
lease_holder=$2
work=$3
rm -rf "$work"
mkdir -p "$work"
# shellcheck source=x_session.sh
source "$(dirname "$0")/x_session.sh"
need_tools Xvfb openbox xdotool xprop xwininfo import convert compare

# --- The X server and the window manager ---------------------------------

start_x 1280x1024
echo "X server on $DISPLAY"

# --- The program -----------------------------------------------------------

# A puzzle file with givens and entries: givens red, entries black. A new
# puzzle has no entries, so the entries tell the opened board from a new one.
puzzle="$work/typed path.qbx"
{
    printf '1\r\n'
    for row in 0 1 2 3 4 5 6 7 8; do
        for column in 0 1 2 3 4 5 6 7 8; do
            case "$column$row" in
                00) printf '5,1,1\r\n' ;;
                40) printf '7,1,1\r\n' ;;
                44) printf '3,1,0\r\n' ;;
                88) printf '9,1,0\r\n' ;;
                26) printf '2,1,0\r\n' ;;
                *) printf '0,0,0\r\n' ;;
            esac
        done
    done
} >"$puzzle"

# The number of board cells whose square holds a pixel of COLOUR, on a board
# image of scale S: grid lines are masked out, each cell's pixels are
# averaged, and the cells with any such pixel are counted.
cells_with() {
    local image=$1 colour=$2 s=$3 k draws=()
    for k in 0 1 2 3 4 5 6 7 8 9; do
        draws+=(-draw "rectangle $(((30 * k - 2) * s)),0 $(((30 * k + 2) * s - 1)),$((270 * s))")
        draws+=(-draw "rectangle 0,$(((30 * k - 2) * s)) $((270 * s)),$(((30 * k + 2) * s - 1))")
    done
    convert "$work/$image.png" -fill white "${draws[@]}" $(only "$colour") \
        -scale 9x9! -threshold 0 -format '%[fx:round(mean*w*h)]' info:
}

# Board and palette of the main window at scale S, into NAME-board.png and
# NAME-palette.png (the palette with its border).
board_and_palette() {
    local name=$1 s=$2 menu=$(( (win_h - 337 * $2) ))
    shot "$name"
    crop "$name" "$name-board" $((8 * s)) $((menu + 8 * s)) $((270 * s)) $((270 * s))
    crop "$name" "$name-palette" $((288 * s)) $((menu + 8 * s)) $((32 * s)) $((272 * s))
}

# Clicks at window pixel (x, y).
click() { xdotool mousemove --window "$main_window" "$1" "$2" click "${3:-1}"; }

# Ctrl+O, and waits for the open dialog: its window in `dialog`.
dialog=
open_dialog() {
    xdotool key ctrl+o
    wait_for "the open dialog" dialog_open
}
# other_window PROPERTY PATTERN: a visible window of the program other than
# the main window whose PROPERTY matches PATTERN, into found_window.
found_window=
other_window() {
    local w
    for w in $(program_windows); do
        if [ "$w" != "$main_window" ] && xprop -id "$w" "$1" 2>/dev/null | grep -q "$2"; then
            found_window=$w
            return 0
        fi
    done
    return 1
}
dialog_open() { other_window WM_TRANSIENT_FOR 'window id' && dialog=$found_window; }
dialog_closed() { ! program_windows | grep -qx "$dialog"; }

# Opens the puzzle file (or the file given): the file menu (or Ctrl+O), its
# path typed into the dialog's name field, Enter.
open_by_typing() {
    local how=$1 s=$2 path=${3:-$puzzle} before
    before=$(program_windows | wc -l)
    if [ "$how" = menu ]; then
        click $((20 * s)) $((9 * s))
        menu_open() { [ "$(program_windows | wc -l)" -gt "$before" ]; }
        wait_for "the file menu" menu_open
        xdotool key o
    else
        xdotool key ctrl+o
    fi
    wait_for "the open dialog" dialog_open
    before=$(program_windows | wc -l)
    xdotool type --delay 15 "$path"
    # The name completer opens its list of matching names once the folder is
    # read; Enter is pressed while it shows, as a user does.
    completer_open() { [ "$(program_windows | wc -l)" -gt "$before" ]; }
    poll 5 completer_open || echo "(the name completer's list did not show; Enter pressed all the same)"
    xdotool key Return
    wait_for "the dialog to close" dialog_closed
}

# --- 1. Scale factor 1 ----------------------------------------------------

start_program 1 QT_SCALE_FACTOR=1 QT_FONT_DPI=96
wait_for "the main window" find_main_window
geometry
[ "$win_w" -eq 337 ] || fail "window is $win_w pixels wide at factor 1, not 337"
menu1=$((win_h - 337))
palette_painted() { board_and_palette f1 1; [ "$(cells_with f1-board '#000000' 1)" -eq 0 ]; [ "$(has f1-palette '#FF0000')" = 1 ]; }
wait_for "the palette" palette_painted

open_by_typing menu 1
opened_board() { board_and_palette f1-opened 1; [ "$(cells_with f1-opened-board '#000000' 1)" -eq 3 ] && [ "$(cells_with f1-opened-board '#FF0000' 1)" -eq 2 ]; }
wait_for "the opened board (2 givens, 3 entries)" opened_board
echo "ok: a file opened by typing its path and Enter in the dialog"
# Nothing of the dialog is left on the screen.
[ "$(program_windows)" = "$main_window" ] || fail "windows left after the dialog: $(program_windows | tr '\n' ' ')"

# One click on 問題作成 (Command1 at (96, 296), 65 x 33) makes a puzzle.
click 128 $((menu1 + 312))
new_puzzle() {
    board_and_palette f1-created 1
    local red black
    red=$(cells_with f1-created-board '#FF0000' 1)
    black=$(cells_with f1-created-board '#000000' 1)
    [ "$black" -eq 0 ] && [ "$red" -ge 32 ] && [ "$red" -le 33 ]
}
wait_for "a new puzzle after one click on 問題作成" new_puzzle
echo "ok: one click on 問題作成 after the dialog made a puzzle"

# --- The hint key ---
# The cell (COLUMN ROW) whose square on board image NAME holds the keyboard
# frame's colour, or nothing.
frame_cell() {
    local column row
    for row in 0 1 2 3 4 5 6 7 8; do
        for column in 0 1 2 3 4 5 6 7 8; do
            convert "$work/$1.png" -crop "30x30+$((30 * column))+$((30 * row))" +repage "$work/frame-square.png"
            if [ "$(has frame-square '#0060FF')" = 1 ]; then echo "$column $row"; return; fi
        done
    done
}
hint_open() { [ "$(program_windows | wc -l)" -gt 1 ]; }
hint_closed() { [ "$(program_windows)" = "$main_window" ]; }
# Presses H COUNT times (the stages of a step), waiting for the panel,
# screenshots it as NAME, closes it with Escape and prints the cell the
# frame then stands on. The panel never takes the keyboard.
hint_shot=
press_hint() {
    local i
    hint_shot=$1
    for ((i = 0; i < $2; ++i)); do
        xdotool key h
        wait_for "the hint's panel" hint_open
    done
    shot "$hint_shot"
    [ "$(xdotool getwindowfocus)" = "$main_window" ] || fail "the hint's panel took the keyboard"
    xdotool key Escape
    wait_for "the hint's panel to close" hint_closed
    # A hint that names no cell (a next step shown only as far as its
    # first stage) leaves no frame: nothing is printed then.
    framed() { board_and_palette "$hint_shot-after" 1; [ -n "$(frame_cell "$hint_shot-after-board")" ]; }
    poll 3 framed || return 0
    frame_cell "$hint_shot-after-board"
}
read -r hint_column hint_row <<<"$(press_hint f1-hint 3)"
[ -n "$hint_column" ] || fail "no keyboard frame after the third H"
convert "$work/f1-created-board.png" -crop "24x24+$((30 * hint_column + 2))+$((30 * hint_row + 2))" +repage \
    "$work/hint-square.png"
[ "$(has hint-square '#FF0000')" = 0 ] || fail "the hint's cell ($hint_column, $hint_row) holds a given"
echo "ok: H shows the hint's panel, the third H the frame on the empty cell ($hint_column, $hint_row)"
# A wrong digit that repeats nothing: digits are tried with the mouse in the
# empty cells in turn; an accepted digit that H names (the frame goes to its
# cell) is a wrong one; a right one is erased again.
named_wrong=
for row in 0 1 2 3 4 5 6 7 8; do
    for column in 0 1 2 3 4 5 6 7 8; do
        convert "$work/f1-created-board.png" -crop "24x24+$((30 * column + 2))+$((30 * row + 2))" +repage \
            "$work/try-square.png"
        [ "$(has try-square '#FF0000')" = 0 ] || continue
        for digit in 1 2 3 4 5 6 7 8 9; do
            click $((288 + 16)) $((menu1 + 8 + 1 + 30 * (digit - 1) + 15))
            click $((8 + 30 * column + 15)) $((menu1 + 8 + 30 * row + 15))
            board_and_palette f1-try 1
            convert "$work/f1-try-board.png" -crop "24x24+$((30 * column + 2))+$((30 * row + 2))" +repage \
                "$work/try-square.png"
            [ "$(has try-square '#000000')" = 1 ] || continue
            if [ "$(press_hint f1-hint-wrong 1)" = "$column $row" ]; then named_wrong="$column $row $digit"; break 3; fi
            click $((8 + 30 * column + 15)) $((menu1 + 8 + 30 * row + 15)) 3
        done
    done
done
[ -n "$named_wrong" ] || fail "no wrong digit placed that H names"
echo "ok: H names the wrong digit placed (column, row, digit: $named_wrong)"

# The reference for factor 2: the opened board, digit 5 chosen on the palette.
open_by_typing shortcut 1
wait_for "the opened board again" opened_board
click $((288 + 16)) $((menu1 + 8 + 1 + 4 * 30 + 15))
chosen5() { board_and_palette f1-ref 1; [ "$(cells_with f1-ref-board '#000000' 1)" -eq 3 ]; ! same f1-ref-palette f1-palette; }
wait_for "digit 5 chosen" chosen5

xdotool key ctrl+q
wait_for "the program to end on Ctrl+Q" ended
status=0
wait "$program_pid" || status=$?
[ "$status" -eq 0 ] || fail "the program ended with status $status on Ctrl+Q"
echo "ok: Ctrl+Q ends the program"

# --- 2. Scale factor 2 ----------------------------------------------------

start_program 2 QT_SCALE_FACTOR=2 QT_FONT_DPI=96
wait_for "the main window at factor 2" find_main_window
geometry
[ "$win_w" -eq 674 ] && [ "$win_h" -eq $((2 * (337 + menu1))) ] ||
    fail "window is ${win_w}x${win_h} at factor 2, not $((2 * 337))x$((2 * (337 + menu1)))"
echo "ok: the window is ${win_w}x${win_h} device pixels at factor 2"

open_by_typing shortcut 2
click $((2 * (288 + 16))) $((2 * (menu1 + 8 + 1 + 4 * 30 + 15)))
convert "$work/f1-ref-board.png" -sample 200% "$work/f1-ref-board-doubled.png"
convert "$work/f1-ref-palette.png" -sample 200% "$work/f1-ref-palette-doubled.png"
doubled() { board_and_palette f2 2; same f2-board f1-ref-board-doubled && same f2-palette f1-ref-palette-doubled; }
wait_for "board and palette at factor 2 to be the factor-1 pixels doubled" doubled
echo "ok: every pixel of the board and the palette is the factor-1 pixel doubled"

# Palette clicks on the first and last device pixel of a cell choose its digit:
# the chosen digit's cell is the only one with black in it.
menu2=$((win_h - 2 * 337))
palette_top=$((menu2 + 2 * (8 + 1)))
black_palette_cell() {
    local i
    for i in 0 1 2 3 4 5 6 7 8; do
        convert "$work/f2-palette.png" -crop "60x60+2+$((2 + 60 * i))" +repage "$work/f2-palette-cell.png"
        [ "$(has f2-palette-cell '#000000')" = 1 ] && echo $((i + 1))
    done | tr '\n' ' '
}
for digit in 1 3 8 9; do
    for edge in first last; do
        if [ $edge = first ]; then y=$((palette_top + 60 * (digit - 1))); else y=$((palette_top + 60 * digit - 1)); fi
        click $((2 * (288 + 16))) "$y"
        chose() { board_and_palette f2 2; [ "$(black_palette_cell)" = "$digit " ]; }
        wait_for "digit $digit chosen by a click on the $edge device pixel of its cell" chose
    done
done
echo "ok: palette clicks at the edges of a cell choose its digit"

# A new puzzle, then the last device pixel of an empty cell is clicked with
# each digit in turn until one is accepted (the solution's digit always is).
click $((2 * 128)) $((menu2 + 2 * 312))
new_puzzle2() {
    board_and_palette f2-created 2
    local red
    red=$(cells_with f2-created-board '#FF0000' 2)
    [ "$red" -ge 32 ] && [ "$red" -le 33 ] && [ "$(cells_with f2-created-board '#000000' 2)" -eq 0 ]
}
wait_for "a new puzzle at factor 2" new_puzzle2
# An empty cell away from the right and bottom edges, so that a click that
# landed one pixel too far would reach a neighbour.
empty=
for row in 0 1 2 3 4 5 6 7; do
    for column in 0 1 2 3 4 5 6 7; do
        convert "$work/f2-created-board.png" -crop "48x48+$((2 * (30 * column + 2)))+$((2 * (30 * row + 2)))" \
            +repage "$work/f2-square.png"
        if [ "$(has f2-square '#FF0000')" = 0 ]; then empty="$column $row"; break 2; fi
    done
done
[ -n "$empty" ] || fail "no empty cell found"
read -r column row <<<"$empty"
board_x=$((2 * 8)) board_y=$((menu2 + 2 * 8))
# Events are handled in order and one flush repaints the whole window, so
# once the palette shows a new choice, the board shows what the click before
# it did.
choose() {
    click $((2 * (288 + 16))) $((palette_top + 60 * ($1 - 1) + 30))
    chose() { board_and_palette f2 2; [ "$(black_palette_cell)" = "$1 " ]; }
    wait_for "digit $1 chosen" chose "$1"
}
placed=
for digit in 1 2 3 4 5 6 7 8 9 done; do
    choose $([ "$digit" = done ] && echo 1 || echo "$digit")
    if ! same f2-board f2-created-board; then placed=$previous; break; fi
    [ "$digit" = done ] && break
    click $((board_x + 2 * (30 * column + 29) + 1)) $((board_y + 2 * (30 * row + 29) + 1))
    previous=$digit
done
cp "$work/f2-board.png" "$work/f2-try-board.png"
[ -n "$placed" ] || fail "no digit could be placed in cell ($column, $row)"
# Only the cell's square changed, and it shows the black sprite doubled.
sprites=$(dirname "$0")/../../assets/sprites.png
convert "$sprites" -crop "24x24+2+$((30 * (placed - 1) + 2))" +repage -sample 200% "$work/sprite-doubled.png"
convert "$work/f2-try-board.png" -crop "48x48+$((2 * (30 * column + 2)))+$((2 * (30 * row + 2)))" +repage "$work/f2-cell.png"
same f2-cell sprite-doubled || fail "cell ($column, $row) does not show the doubled sprite of $placed"
square="rectangle $((2 * (30 * column + 2))),$((2 * (30 * row + 2))) $((2 * (30 * column + 25) + 1)),$((2 * (30 * row + 25) + 1))"
convert "$work/f2-try-board.png" -fill white -draw "$square" "$work/f2-try-rest.png"
convert "$work/f2-created-board.png" -fill white -draw "$square" "$work/f2-created-rest.png"
same f2-try-rest f2-created-rest || fail "a click in cell ($column, $row) changed the board outside that cell"
echo "ok: a click on the last device pixel of cell ($column, $row) placed $placed there and nowhere else"

xdotool key ctrl+q
wait_for "the program to end on Ctrl+Q" ended

# --- 3. Fractional factors are rounded to whole ones ------------------------

# 1.5 from the screen's density (Xft.dpi 144), from QT_SCALE_FACTOR and from
# QT_SCREEN_SCALE_FACTORS: the window is twice the size, not 1.5 times.
check_rounded() {
    local name=$1; shift
    start_program "$name" "$@"
    wait_for "the main window ($name)" find_main_window
    geometry
    [ "$win_w" -eq 674 ] || fail "window is $win_w pixels wide with $name, not 674 (factor 2)"
    is_active() { [ "$(xdotool getactivewindow 2>/dev/null)" = "$main_window" ]; }
    wait_for "the window to be active" is_active
    xdotool key ctrl+q
    wait_for "the program to end on Ctrl+Q" ended
    echo "ok: with $name the window is ${win_w}x${win_h}"
}
check_rounded QT_SCALE_FACTOR=1.5 QT_SCALE_FACTOR=1.5
check_rounded QT_SCREEN_SCALE_FACTORS=1.5 QT_SCREEN_SCALE_FACTORS=1.5
xprop -root -f RESOURCE_MANAGER 8s -set RESOURCE_MANAGER "Xft.dpi:	144"
check_rounded "Xft.dpi 144"
xprop -root -remove RESOURCE_MANAGER

# --- 4. A folder of files that block ---------------------------------------

blocking="$work/blocking"
mkdir -p "$blocking"
cp "$puzzle" "$blocking/puzzle.qbx"
printf '1\r\n' >"$blocking/blocks.qbx"
mkfifo "$blocking/pipe.qbx"
"$lease_holder" "$blocking/blocks.qbx" >"$work/lease.log" 2>&1 &
holder=$!
pids+=("$holder")
held() { grep -qx held "$work/lease.log"; }
held_or_refused() { held || ! kill -0 "$holder" 2>/dev/null; }
wait_for "the lease on blocks.qbx" held_or_refused
# Some file systems refuse leases; the pipe still blocks whoever opens it.
held || echo "(no lease here, so opening blocks.qbx does not block: $(cat "$work/lease.log"))"

# Types FOLDER/ into the open dialog, waits until the name completer lists
# the folder's names, then Escape (the list) and Escape (the dialog).
type_folder_and_escape() {
    local before
    open_dialog
    before=$(program_windows | wc -l)
    xdotool type --delay 15 "$1/"
    completer_open() { [ "$(program_windows | wc -l)" -gt "$before" ]; }
    wait_for "the name completer to list $1" completer_open
    xdotool key Escape
    completer_closed() { [ "$(program_windows | wc -l)" -eq "$before" ]; }
    wait_for "Escape to close the name completer's list in $1" completer_closed
    xdotool key Escape
    wait_for "Escape to close the dialog showing $1" dialog_closed
}

start_program 4 QT_SCALE_FACTOR=1 QT_FONT_DPI=96
wait_for "the main window" find_main_window
geometry
type_folder_and_escape "$blocking"
! grep -qx opened "$work/lease.log" || fail "the dialog opened blocks.qbx, a file it was only to list"
echo "ok: a folder holding a file whose opening blocks and a pipe: Escape closes the list and the dialog"
if [ "$(id -u)" -eq 0 ]; then
    type_folder_and_escape /proc
    echo "ok: as root, /proc/ typed into the dialog: Escape closes the list and the dialog"
fi
open_by_typing shortcut 1 "$blocking/puzzle.qbx"
wait_for "the board opened from the folder of files that block" opened_board
echo "ok: the puzzle file beside them opens by typing its path"
! grep -qx opened "$work/lease.log" || fail "the dialog opened blocks.qbx, a file it was only to list"
xdotool key ctrl+q
wait_for "the program to end on Ctrl+Q" ended
echo "PASS"
