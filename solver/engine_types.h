// SPDX-License-Identifier: MIT
// The values the engine's door (solver/engine.h) and its inside
// (solver/puzzle_maker.h) both speak of: the levels, the solver's
// techniques, and how a solver run ended.
#pragma once

#include "model/board_set.h"

namespace millet {

// The two difficulty levels: "簡単" uses hidden singles in boxes only; "簡単 +"
// adds naked singles and hidden singles in rows and columns.
enum class Level : Byte { Easy, EasyPlus };

// The solver's techniques, as indices of SolveResult::placedBy.
enum Technique : Byte { kByBoxes, kByNakedSingles, kByRows, kByColumns };

// How a solver run ended.
enum class Ending : Byte {
    Solved,  // every cell filled, a valid grid
    Stuck,   // the level's techniques left cells empty
    Broken,  // every cell filled, but some digit repeats (the givens have no solution)
};

}  // namespace millet
