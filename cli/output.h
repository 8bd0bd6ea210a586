// SPDX-License-Identifier: MIT
// The text and file forms of the puzzles millet-gen makes.
#pragma once

#include <cstdint>
#include <string>

#include "board/board_state.h"
#include "cli/batch.h"
#include "cli/options.h"

namespace millet::cli {

// The line format: the puzzle, and with `solution` a space and the solution,
// ended by a newline. Appends to `out`.
void AppendLine(const PuzzleRecord& record, bool solution, std::string& out);

// The display arrays and header as the window holds them right after making
// `puzzle` and setting the header for a save.
BoardState BoardForPuzzle(const Grid& puzzle);

// The bytes of the puzzle file the window would save right after making
// `puzzle`: givens d,1,1 and empty cells 0,0,0.
std::string QbxText(const Grid& puzzle);

// "<level>-<seed>.qbx".
std::string QbxFileName(Level level, std::uint64_t seed);

// The level as spelled on the command line and in file names.
const char* LevelName(Level level);

// One puzzle line: 81 characters, rows from the top, left to right within a
// row, '1'..'9' for digits and '.' for empty cells.
std::string GridLine(const Grid& grid);

}  // namespace millet::cli
