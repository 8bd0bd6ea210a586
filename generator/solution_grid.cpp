// Solution grid generator.
#include "solver/puzzle_maker.h"

namespace millet {

// TODO: the generator steps are not written yet.
void PuzzleMaker::BuildSolutionGrid() {}
void PuzzleMaker::PlaceRandomDigit(int, int) {}
void PuzzleMaker::CompleteRow1Count4() {}
void PuzzleMaker::CompleteRow1Count5() {}
void PuzzleMaker::CompleteRow1Count6() {}
void PuzzleMaker::CompleteRow1FromColumn4() {}
void PuzzleMaker::FillGenerationSingles() {}
void PuzzleMaker::FinishMiddleLeftBox() {}
void PuzzleMaker::FillMiddleBand() {}
void PuzzleMaker::FillBottomBand() {}
void PuzzleMaker::CountMiddleBandExclusions() {}
void PuzzleMaker::CountBottomBandExclusions() {}

}  // namespace millet
