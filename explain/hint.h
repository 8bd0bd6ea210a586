// SPDX-License-Identifier: MIT
// The hint for a board in play: one thing to say, by precedence. A wrong
// entry comes first (measured against the one solution of the givens), then
// the next step the chosen level's solver takes on the board as it stands,
// then praise for a finished board, and last where the level's techniques
// stop. Plain C++: the window shows it in a message box.
#pragma once

#include <optional>
#include <string>

#include "explain/explanation.h"
#include "explain/language.h"
#include "solver/solution_count.h"

namespace millet::explain {

enum class HintKind {
    WrongEntry,  // an entry differs from the solution, repeats a digit, or the entries leave no solution
    NextStep,    // the level's solver places a digit
    Done,        // every cell filled, and right
    Stuck,       // the level's techniques place nothing more
    NoSolution,  // the givens have no solution: nothing can be measured
};

struct Hint {
    HintKind kind = HintKind::Stuck;
    // The cell spoken of, if any (column, row).
    std::optional<Cell> cell;
    // Set when the givens have more than one solution: entries cannot be
    // measured, and the text says so before the rest.
    bool manySolutions = false;
    // Set when the search could not tell within its budget whether the
    // givens have one solution: entries are not judged, and the text says so
    // before the rest.
    bool undecided = false;
    std::string text;
};

// The hint for a board of `givens` (0: none) with the user's `entries` (0:
// none; never on a given) at `level`, in `language`; the search for the
// givens' solution makes at most `budget` guesses (solver/solution_count.h).
Hint MakeHint(const Grid& givens, const Grid& entries, Level level, Language language,
              long budget = kSearchBudget);

}  // namespace millet::explain
