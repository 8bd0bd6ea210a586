// SPDX-License-Identifier: MIT
// Explaining a puzzle step by step: the digits the chosen level's techniques
// place, each with its reason. By default the steps come in the order a
// pupil finds them, the easiest technique the board allows at each moment
// first; the solver's own order (its log, solver/solve_log.h) is kept for
// those who want to follow the solver. The reasons are worked out here from
// the board right before each step, as a pupil reading the steps in order
// sees it. explain/words.h puts them into words.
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
    int pass = 0;  // the solver's pass, counted from 1; 0 in the pupil's order
    // Hidden singles: the fewest cells holding the digit whose lines and boxes
    // cover the unit's other empty cells, in the order rows, columns, boxes.
    // Naked singles: the other eight digits, each where it was first found
    // (the target's row, then its column, then its box), in digit order.
    std::vector<Ruler> rulers;
    int filledOthers = 0;  // hidden singles: other cells of the unit already filled
    // Naked singles whose row, column or box (looked at in that order) has
    // every other cell filled: that unit, whose eight digits are the rulers.
    std::optional<std::pair<UnitKind, int>> onlyEmptyIn;
};

// The unit a hidden single is found in (a naked single's: its box), and
// that unit's index.
UnitKind UnitOf(Technique technique);
int UnitIndex(const ExplainedStep& step);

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

// The order the steps of an explanation come in.
enum class StepOrder {
    // At each step the easiest technique the board allows, as a pupil looks:
    // a digit with one place left in a box (boxes left to right and then
    // down, digits 1 to 9), then in a row, then in a column, then a cell with
    // one digit left (cells row by row). The level's techniques only: at
    // "簡単" the boxes alone.
    Pupil,
    // The level's solver's own order, pass by pass, as it decides whether a
    // puzzle is accepted.
    Solver,
};

struct Explanation {
    Level level = Level::Easy;
    Grid puzzle{};
    Grid result{};  // the grid after the steps
    std::vector<ExplainedStep> steps;
    // How the run ended: Solved (every cell filled), Stuck (the techniques
    // place nothing more), or Broken (the solver's order only: its passes
    // filled every cell but repeated a digit). Givens that repeat a digit
    // end as Broken before any step.
    Ending ending = Ending::Stuck;
    int emptyLeft = 0;
    // The givens' first repeated digit; then there are no steps.
    std::optional<Repeat> repeat;
    // When stuck: how many solutions the puzzle has (0, 1, or 2 for two or
    // more); -1 when the search could not tell in its budget.
    int solutions = 1;
};

// Explains `puzzle` at `level`, every step with its reason, in `order`.
// Throws std::logic_error if a step cannot be explained from the board right
// before it, or the pupil's steps end elsewhere than the solver's on a
// puzzle the solver finishes: either would mean a fault in the techniques.
Explanation Explain(const Grid& puzzle, Level level, StepOrder order = StepOrder::Pupil);

// The first step of Explain(board, level) in the pupil's order, if the
// board allows one: the hint's next step. `board` must repeat no digit.
std::optional<ExplainedStep> NextStep(const Grid& board, Level level);

}  // namespace millet::explain
