// Logical solver.
#include "solver/puzzle_maker.h"

namespace millet {

// TODO: the solver passes are not written yet.
void PuzzleMaker::SolveEasy() {}
void PuzzleMaker::SolveEasyPlus() {}
void PuzzleMaker::PlaceHiddenSinglesInBoxes() {}
void PuzzleMaker::RunSinglesCycle() {}
void PuzzleMaker::PlaceNakedSingles() {}
void PuzzleMaker::PlaceHiddenSinglesInRows() {}
void PuzzleMaker::PlaceHiddenSinglesInColumns() {}

}  // namespace millet
