// SPDX-License-Identifier: MIT
// The display arrays as a puzzle file holds them: the header and the three
// arrays, nothing of the palette choice or the last click.
#pragma once

#include "board/board_state.h"
#include "io/puzzle_file.h"

namespace millet {

// The header and the three display arrays of `board`, as a save writes them.
PuzzleFileValues PuzzleFileValuesOf(const BoardState& board);

// Replaces the header and the three display arrays of `board` with `values`;
// nothing else of the board changes. A cell without a digit 1..9 is not
// given, whatever its given flag in the file.
void ApplyPuzzleFile(const PuzzleFileValues& values, BoardState& board);

}  // namespace millet
