// SPDX-License-Identifier: MIT
// Explaining a puzzle step by step: the digits the chosen level's solver
// places, in its own order, each with its reason. The steps come from the
// solver's log (solver/solve_log.h); the reasons are worked out here from the
// board right before each step, as a pupil reading the steps in order sees
// it. explain/words.h puts them into words.
#pragma once

#include <optional>
#include <vector>

#include "explain/units.h"
#include "solver/engine.h"

namespace millet::explain {

// A filled cell that rules a digit out. For a hidden single: a digit of the
// same value whose row, column or box (`kind`, `index`) covers other cells of
// the target's unit. For a naked single: one of the other eight digits, found
// in the target's row, column or box (`kind`, `index`).
struct Ruler {
    UnitKind kind = UnitKind::Row;
    int index = 0;  // row, column, or box (0..8, left to right and then down)
    int column = 0;
    int row = 0;
    Byte digit = 0;
    int step = 0;  // 0: a given or an entry; otherwise the number of the step that placed it
};

struct ExplainedStep {
    int number = 0;  // from 1
    Technique technique = kByBoxes;
    int column = 0;
    int row = 0;
    Byte digit = 0;
    int pass = 0;  // the solver's pass, counted from 1
    // Hidden singles: the fewest cells holding the digit whose lines and boxes
    // cover the unit's other empty cells, in the order rows, columns, boxes.
    // Naked singles: the other eight digits, each where it was first found
    // (the target's row, then its column, then its box), in digit order.
    std::vector<Ruler> rulers;
    int filledOthers = 0;  // hidden singles: other cells of the unit already filled
};

// The unit a hidden single is found in (a naked single's: its box), and
// that unit's index.
UnitKind UnitOf(Technique technique);
int UnitIndex(const ExplainedStep& step);

struct Explanation {
    Level level = Level::Easy;
    Grid puzzle{};
    Grid result{};  // the solver's grid
    std::vector<ExplainedStep> steps;
    Ending ending = Ending::Stuck;  // how the solver's run ended
    int emptyLeft = 0;
};

// A digit twice in one unit: the unit, the digit and its two cells (the
// first and the second in the unit's order).
struct Repeat {
    UnitKind kind = UnitKind::Row;
    int index = 0;
    Byte digit = 0;
    Cell first{}, second{};
};
// The first repeat of `grid` (rows, then columns, then boxes), if any.
std::optional<Repeat> RepeatIn(const Grid& grid);

// Runs the level's solver on `puzzle` with a log and explains every step.
// Throws std::logic_error if a step cannot be explained from the board right
// before it, which would mean the solver and this explanation disagree.
Explanation Explain(const Grid& puzzle, Level level);

}  // namespace millet::explain
