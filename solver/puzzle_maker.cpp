// SPDX-License-Identifier: MIT
// The create command's attempt loop, shared by the window and the batch tool.
#include "solver/puzzle_maker.h"

namespace millet {

void PuzzleMaker::MakePuzzle(Level chosen) {
    level = chosen;
    do {
        ++createAttempts;
        BuildSolutionGrid();
        BuildGivenPattern();
        TestCandidatePuzzle();
    } while (probeFailed == 1 || invalidSolution == 1);
}

}  // namespace millet
