// SPDX-License-Identifier: MIT
// The generator's own header. The generators' operations are members of
// PuzzleMaker (solver/puzzle_maker.h), the one class a create command works
// on, and live in files by subsystem: the solution grid here in
// solution_grid.cpp, the given pattern in given_pattern.cpp, the solver and
// the acceptance test in solver/. They build into the maker's library.
//
// Declared here: the band fill's recounts and its guess scan, which the
// create command runs only inside FillMiddleBand and FillBottomBand, as
// steps of their own for the generator's tests.
#pragma once

namespace millet {

class PuzzleMaker;

// Recount genExcludedCount over the middle band window (rows 3..5 x columns
// 3..8) and the bottom band window (rows 6..8 x columns 1..8): each entry of
// the window set to the number of digits ruled out in its cell.
void CountMiddleBandExclusions(PuzzleMaker& maker);
void CountBottomBandExclusions(PuzzleMaker& maker);

// The band fill's guess scan over the window rows firstRow..firstRow + 2 x
// columns firstColumn..8, for the cells whose recorded count is `count`. The
// recorded counts are not refreshed while the scan runs.
void RunGuessScan(PuzzleMaker& maker, int count, int firstRow, int firstColumn);

}  // namespace millet
