// SPDX-License-Identifier: MIT
// The create command's attempt loop, shared by the window and the batch tool.
#include "solver/puzzle_maker.h"

#include <cstdint>

namespace millet {

bool PuzzleMaker::MakePuzzle(Level chosen) {
    level = chosen;
    for (std::uint64_t attempts = 1;; ++attempts) {
        ++createAttempts;
        BuildSolutionGrid();
        BuildGivenPattern();
        TestCandidatePuzzle();
        if (probeFailed == 0 && invalidSolution == 0) return true;
        if (attempts == attemptLimit) return false;
    }
}

}  // namespace millet
