// SPDX-License-Identifier: MIT
// Display arrays: loading a new puzzle and the conflict check of an entry.
#include "board/board_state.h"

namespace millet {

void BoardState::LoadNewPuzzle(const Grid& trialGrid) {
    for (int c = 0; c < kSide; ++c) {
        boardFilled[c].fill(0);
        boardGiven[c].fill(0);
    }
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            boardDigits[c][r] = trialGrid[c][r];
            if (trialGrid[c][r] != 0) {
                boardFilled[c][r] = 1;
                boardGiven[c][r] = 1;
            }
        }
    }
}

// The entry has already been written into boardDigits and boardFilled. The
// check makes 27 counts, each including the entry's own cell where it lies in
// the counted line or box, so a count of 2 or more means a repeat. The nine
// column counts run through every filled cell of the clicked row and the nine
// row counts through every filled cell of the clicked column; the nine box
// counts look for the entry's digit in every box. The counts beyond the
// entry's own row, column and box find something only on a board that already
// holds a repeat (one opened from a file); the entry is then refused as well.
// All 27 counts are always made.
void BoardState::CheckEntryConflict() {
    const int column = clickedColumn;
    const int row = clickedRow;

    // Columns through the clicked row.
    for (int k = 0; k < kSide; ++k) {
        if (boardFilled[k][row] != 1) {
            continue;
        }
        int count = 0;
        for (int i = 0; i < kSide; ++i) {
            if (boardDigits[k][i] == boardDigits[k][row]) {
                ++count;
            }
        }
        if (count >= 2) {
            entryConflict = 1;
        }
    }

    // Rows through the clicked column.
    for (int k = 0; k < kSide; ++k) {
        if (boardFilled[column][k] != 1) {
            continue;
        }
        int count = 0;
        for (int i = 0; i < kSide; ++i) {
            if (boardDigits[i][k] == boardDigits[column][k]) {
                ++count;
            }
        }
        if (count >= 2) {
            entryConflict = 1;
        }
    }

    // Boxes, column bands outer and row bands inner, each box row by row. An
    // entry of 0 is never looked for.
    const Byte digit = boardDigits[column][row];
    for (int boxColumn = 0; boxColumn < kSide; boxColumn += 3) {
        for (int boxRow = 0; boxRow < kSide; boxRow += 3) {
            if (digit == 0) {
                continue;
            }
            int count = 0;
            for (int r = boxRow; r < boxRow + 3; ++r) {
                for (int c = boxColumn; c < boxColumn + 3; ++c) {
                    if (boardDigits[c][r] == digit) {
                        ++count;
                    }
                }
            }
            if (count >= 2) {
                entryConflict = 1;
            }
        }
    }
}

}  // namespace millet
