// SPDX-License-Identifier: MIT
// The rules of play, the same for every front end: a click on the board
// places the chosen digit in an empty cell unless it repeats a digit, or
// erases anything but a given; a palette click chooses a digit; the keys do
// what the clicks do and move the keyboard cursor; the hint reads the board as
// it is drawn. A front end turns its own events into these calls and draws
// what they report; it decides nothing of the game itself. Plain values only.
#pragma once

#include <string>

#include "board/board_state.h"

namespace millet {

// The mouse button of a board click.
enum class ClickButton : Byte { Left, Right, Other };

// What a board click did to its cell.
enum class CellChange : Byte {
    None,     // nothing: another button, a cell off the board, no digit chosen, a filled cell, a given
    Refused,  // the chosen digit would repeat one: the board is as before
    Placed,   // the chosen digit now stands in the cell as an entry
    Erased,   // the cell (not a given) is now empty
};

// A click with `button` on cell (column, row). A left or right click first
// records the cell as the last clicked one (clickedColumn, clickedRow), also
// when it lies off the board. A left click places selectedDigit in an empty
// cell: the entry is written first, so that the conflict check sees the
// board as it would be, and taken back without a trace when it repeats a
// digit. A right click erases any cell that is not a given.
CellChange ClickCell(BoardState& board, ClickButton button, int column, int row);

// Chooses `digit` on the palette (1..9); false, and nothing chosen, for any
// other value.
bool ChooseDigit(BoardState& board, int digit);

// The keys play knows, named as they are on the keyboard. A front end maps
// its own key codes to these; what each one does is decided below.
enum class PlayKey : Byte {
    Other,
    Left, Right, Up, Down,
    Space, Return, Enter,
    Delete, Backspace,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
};

// The key of digit d (0..9).
constexpr PlayKey DigitKey(int d) { return static_cast<PlayKey>(static_cast<int>(PlayKey::Digit0) + d); }

// What a key does.
struct KeyAction {
    enum class Kind : Byte {
        None,         // nothing
        MoveCursor,   // the cursor goes to (column, row), on the board
        ChooseDigit,  // `digit` is chosen, as by a click on its palette cell
        Place,        // a left click on the cursor's cell
        Erase,        // a right click on the cursor's cell
    };
    Kind kind = Kind::None;
    int column = 0;
    int row = 0;
    int digit = 0;
    friend bool operator==(const KeyAction&, const KeyAction&) = default;
};

// A key on the board, with the keyboard cursor at (cursorColumn,
// cursorRow): the arrows move the cursor and stop at the board's edges;
// Space, Return and Enter place as a left click does; Delete, BackSpace and 0
// erase as a right click does; 1..9 choose that digit.
KeyAction BoardKey(PlayKey key, int cursorColumn, int cursorRow);

// A key on the palette: Up and Down choose the digit above or below the
// chosen one (none chosen yet: Down chooses 1, Up 9) and stop at 1 and 9;
// 1..9 choose that digit.
KeyAction PaletteKey(PlayKey key, Byte selectedDigit);

// Whether the board holds givens as the hint reads them (a file with givens
// was opened, or a puzzle made).
bool HasGivens(const BoardState& board);

// The board as the hint reads it, as it is drawn: a given is a cell flagged
// given with a digit 1..9, an entry a cell flagged not given with such a
// digit; whatever else a file held counts as empty. The hint's cell, if it
// names one, is where the keyboard cursor goes.
struct HintBoard {
    Grid givens{};   // 0: none
    Grid entries{};  // 0: none; never on a given
};
HintBoard HintBoardOf(const BoardState& board);

// What screen readers are told of the board with the cursor on (column,
// row): 「R行C列：問題の数字 5」, 「…：入力した数字 5」 or 「…：空き」, and,
// where `showsPuzzle`, that the H key gives a hint. UTF-8.
std::string BoardDescription(const BoardState& board, int column, int row, bool showsPuzzle);

// What screen readers are told of the palette: the chosen digit, or that
// none is chosen yet. UTF-8.
std::string PaletteDescription(const BoardState& board);

}  // namespace millet
