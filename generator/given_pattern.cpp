// Given pattern generator.
#include "solver/puzzle_maker.h"

namespace millet {

// TODO: the pattern builders are not written yet.
void PuzzleMaker::BuildGivenPattern() {}
void PuzzleMaker::BuildPatternNoCentre() {}
void PuzzleMaker::BuildPatternWithCentre() {}
void PuzzleMaker::MirrorPattern() {}

}  // namespace millet
