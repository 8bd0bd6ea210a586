// SPDX-License-Identifier: MIT
// An independent backtracking solver for tests only: counts the solutions of a
// puzzle (up to a limit), sharing no code with the program's solver.
#pragma once

#include "model/board_set.h"

namespace millet::test {

// Number of complete valid grids that agree with the puzzle's filled cells,
// stopping once `limit` is reached. A puzzle whose givens already repeat a
// digit has 0. If `firstSolution` is given, the first solution found is stored there.
int CountSolutions(const Grid& puzzle, int limit = 2, Grid* firstSolution = nullptr);

// True when every row, column and box of a full grid holds 1..9 once.
bool IsValidSolution(const Grid& grid);

}  // namespace millet::test
