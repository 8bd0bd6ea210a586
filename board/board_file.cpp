// SPDX-License-Identifier: MIT
#include "board/board_file.h"

namespace millet {

PuzzleFileValues PuzzleFileValuesOf(const BoardState& board) { return static_cast<const BoardValues&>(board); }

void ApplyPuzzleFile(const PuzzleFileValues& values, BoardState& board) {
    static_cast<BoardValues&>(board) = values;
    // A cell is a given only where it holds a digit 1..9, as the drawing and
    // the hint already read it: a given flag on a cell without one ("0,0,1")
    // would make the entry later placed there a given, which no click
    // erases and a save writes as one ("2,1,1").
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const int d = board.boardDigits[c][r];
            if (d < 1 || d > 9) board.boardGiven[c][r] = 0;
        }
    }
}

}  // namespace millet
