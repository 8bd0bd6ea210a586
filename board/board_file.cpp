// SPDX-License-Identifier: MIT
#include "board/board_file.h"

namespace millet {

// Copies the same four fields in both directions, board to file values and back, so a field added
// to one function must be added to the other.
PuzzleFileValues PuzzleFileValuesOf(const BoardState& board) {
    PuzzleFileValues values;
    values.fileHeader = board.fileHeader;
    values.boardDigits = board.boardDigits;
    values.boardFilled = board.boardFilled;
    values.boardGiven = board.boardGiven;
    return values;
}

// The arrays are taken as they stand, so repeated digits in `values` reach the board.
void ApplyPuzzleFile(const PuzzleFileValues& values, BoardState& board) {
    board.fileHeader = values.fileHeader;
    board.boardDigits = values.boardDigits;
    board.boardFilled = values.boardFilled;
    board.boardGiven = values.boardGiven;
}

}  // namespace millet
