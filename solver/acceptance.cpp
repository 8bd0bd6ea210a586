// Acceptance test of a candidate puzzle.
#include "solver/puzzle_maker.h"

namespace millet {

// TODO: the acceptance test is not written yet.
void PuzzleMaker::TestCandidatePuzzle() {}
void PuzzleMaker::ProbeTopRowGiven() {}
void PuzzleMaker::ValidateSolvedGrid() {}

}  // namespace millet
