// SPDX-License-Identifier: MIT
// The rules of play: board clicks, the palette choice, the keys, the board
// the hint reads and the descriptions for screen readers.
#include "board/play.h"

#include <algorithm>
#include <string>

#include "texts/language.h"
#include "texts/texts.h"

namespace millet {

// A left click places the chosen digit in an empty cell and a right click empties a cell that is
// not a given. Any other button returns before anything is written, the last clicked cell
// included.
CellChange ClickCell(BoardState& board, ClickButton button, int column, int row) {
    if (button != ClickButton::Left && button != ClickButton::Right) {
        return CellChange::None;
    }
    // CheckEntryConflict takes its cell from these two fields, so they must be set before it runs.
    board.clickedColumn = column;
    board.clickedRow = row;
    if (column < 0 || column >= kSide || row < 0 || row >= kSide) {
        return CellChange::None;
    }
    const int c = column;
    const int r = row;

    if (button == ClickButton::Left) {
        // A filled cell is not overwritten, be it a given or an entry: an entry has to be erased
        // before another digit can go there.
        if (board.selectedDigit == 0 || board.boardFilled[c][r] != 0) {
            return CellChange::None;
        }
        // The digit goes in before the check because the check counts the entry's own cell: a 5
        // placed in a row that already holds a 5 gives a count of 2, which is a repeat.
        board.boardDigits[c][r] = board.selectedDigit;
        board.boardFilled[c][r] = 1;
        board.CheckEntryConflict();
        if (board.entryConflict == 1) {
            // The cell was unfilled before, so clearing it takes the entry back. The flag must be
            // reset here too, as CheckEntryConflict only ever sets it and a leftover 1 would
            // refuse the next entry.
            board.boardDigits[c][r] = 0;
            board.boardFilled[c][r] = 0;
            board.entryConflict = 0;
            return CellChange::Refused;
        }
        return CellChange::Placed;
    }

    if (board.boardGiven[c][r] != 0) {
        return CellChange::None;
    }
    // An already empty cell takes this path as well and still reports Erased.
    board.boardDigits[c][r] = 0;
    board.boardFilled[c][r] = 0;
    return CellChange::Erased;
}

bool ChooseDigit(BoardState& board, int digit) {
    if (digit < 1 || digit > kSide) return false;
    board.selectedDigit = static_cast<Byte>(digit);
    return true;
}

namespace {

// The digit of a digit key 1..9, else 0.
int ChosenByKey(PlayKey key) {
    // Relies on the digit keys having consecutive values: Digit7 gives 7, while Digit0 gives 0,
    // the same as no digit key.
    const int d = static_cast<int>(key) - static_cast<int>(PlayKey::Digit0);
    return d >= 1 && d <= 9 ? d : 0;
}

KeyAction MoveTo(int column, int row) {
    // Clamping stops the cursor at the edge: Left from column 0 asks for -1 and stays at 0.
    return {KeyAction::Kind::MoveCursor, std::clamp(column, 0, kSide - 1), std::clamp(row, 0, kSide - 1), 0};
}

KeyAction Choose(int digit) { return {KeyAction::Kind::ChooseDigit, 0, 0, digit}; }

}  // namespace

// Only works out what the key asks for; the caller has to carry the action out, as no board is
// passed in.
KeyAction BoardKey(PlayKey key, int cursorColumn, int cursorRow) {
    switch (key) {
        case PlayKey::Left: return MoveTo(cursorColumn - 1, cursorRow);
        case PlayKey::Right: return MoveTo(cursorColumn + 1, cursorRow);
        case PlayKey::Up: return MoveTo(cursorColumn, cursorRow - 1);
        case PlayKey::Down: return MoveTo(cursorColumn, cursorRow + 1);
        case PlayKey::Space:
        case PlayKey::Return:
        case PlayKey::Enter: return {KeyAction::Kind::Place, cursorColumn, cursorRow, 0};
        case PlayKey::Delete:
        case PlayKey::Backspace:
        case PlayKey::Digit0: return {KeyAction::Kind::Erase, cursorColumn, cursorRow, 0};
        default: break;
    }
    if (const int d = ChosenByKey(key)) return Choose(d);
    return {};
}

KeyAction PaletteKey(PlayKey key, Byte selectedDigit) {
    const int chosen = selectedDigit;
    if (key == PlayKey::Up) {
        // With nothing chosen, Up starts at 9 and Down at 1. There is no wrap: Up from 1 gives 0,
        // hence no action.
        const int digit = chosen == 0 ? kSide : chosen - 1;
        return digit >= 1 ? Choose(digit) : KeyAction{};
    }
    if (key == PlayKey::Down) {
        const int digit = chosen == 0 ? 1 : chosen + 1;
        return digit <= kSide ? Choose(digit) : KeyAction{};
    }
    if (const int d = ChosenByKey(key)) return Choose(d);
    return {};
}

namespace {

// The givens (givens = true) or the entries of the display arrays, as the
// board draws them.
Grid DigitsOf(const BoardState& board, bool givens) {
    Grid digits{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const int d = board.boardDigits[c][r];
            // A cell goes into at most one of the two grids, by its given flag; a value outside
            // 1..9 stays 0 in both.
            if (d >= 1 && d <= 9 && board.boardGiven[c][r] == (givens ? 1 : 0)) digits[c][r] = static_cast<Byte>(d);
        }
    }
    return digits;
}

}  // namespace

bool HasGivens(const BoardState& board) { return DigitsOf(board, true) != Grid{}; }

HintBoard HintBoardOf(const BoardState& board) { return {DigitsOf(board, true), DigitsOf(board, false)}; }

std::string BoardDescription(const BoardState& board, int column, int row, bool showsPuzzle) {
    const Texts& t = TextsFor(Language::Japanese);
    const int d = board.boardDigits[column][row];
    std::string holds;
    if (d >= 1 && d <= 9 && board.boardGiven[column][row] == 1) {
        holds = Fill(t.cellGiven, {std::to_string(d)});
    } else if (d >= 1 && d <= 9 && board.boardGiven[column][row] == 0) {
        holds = Fill(t.cellEntry, {std::to_string(d)});
    } else {
        holds = t.cellEmpty;
    }
    // Row comes before column, both counted from 1: column 2, row 0 is told as row 1, column 3.
    std::string text = Fill(t.cellDescription, {std::to_string(row + 1), std::to_string(column + 1), holds});
    // Once there is a puzzle, the description also tells of the hint key.
    if (showsPuzzle) text += t.cellHintKey;
    return text;
}

std::string PaletteDescription(const BoardState& board) {
    const Texts& t = TextsFor(Language::Japanese);
    if (board.selectedDigit == 0) return t.paletteNone;
    return Fill(t.paletteChosen, {std::to_string(board.selectedDigit)});
}

}  // namespace millet
