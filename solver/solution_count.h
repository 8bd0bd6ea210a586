// SPDX-License-Identifier: MIT
// How many solutions a grid of digits has, counted up to two: the question
// the hint asks of the givens before it judges any entry. A complete search,
// apart from the levels' solvers, for grids their techniques do not finish.
#pragma once

#include "model/board_set.h"

namespace millet {

// How many solutions a grid's digits have, counted up to two, and the first
// one found.
struct Solutions {
    int count = 0;  // 0, 1, or 2 for "two or more"
    Grid first{};   // meaningful when count > 0
    // False when the search ran out of its budget before it could tell:
    // then `count` is what it found so far (0 or 1), not the answer.
    bool decided = true;
    long nodes = 0;  // the guesses the search made (0 when reasoning alone decided)
};

// The search's budget of guesses: a guard, not a limit any board is known to
// reach. The hardest boards found take under two hundred guesses (a fraction
// of a millisecond; most boards need none), far below it; should some board
// need more, the bound, some tens of milliseconds of search, keeps it from
// holding the window, and the answer says it could not tell.
inline constexpr long kSearchBudget = 10000;

// The solutions of `givens` (0: an empty cell), found within `budget`
// guesses. Givens that repeat a digit have none.
Solutions SolutionsOf(const Grid& givens, long budget = kSearchBudget);

}  // namespace millet
