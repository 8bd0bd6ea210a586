// SPDX-License-Identifier: MIT
// The hint for a board in play: one thing to say, by precedence. A wrong
// entry comes first (measured against the one solution of the givens), then
// the next step of the chosen level on the board as it stands, then praise
// for a finished board, and last where the level's techniques stop. A next
// step comes in stages, each with marks for the board: where to look, why,
// and the cell. Plain C++ with plain data, so that the window and the page
// draw the same words and marks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explain/explanation.h"
#include "texts/language.h"
#include "solver/solution_count.h"

namespace millet::explain {

enum class HintKind {
    WrongEntry,  // an entry differs from the solution, repeats a digit, or the entries leave no solution
    NextStep,    // the level's next step places a digit
    Done,        // every cell filled, and right
    Stuck,       // the level's techniques place nothing more
    NoSolution,  // the givens have no solution: nothing can be measured
    NoPuzzle,    // the board shows no puzzle: no givens at all
};

// A row, a column or a box.
struct Unit {
    UnitKind kind = UnitKind::Row;
    int index = 0;  // 0..8; boxes left to right and then down
    friend bool operator==(const Unit&, const Unit&) = default;
};

// A straight line from the centre of one cell to the centre of another, in
// one row or column.
struct Line {
    Cell from{}, to{};
    friend bool operator==(const Line&, const Line&) = default;
};

// What a stage marks on the board, in cells (column, row), for a front end
// to draw over the board as it stands, each kind in its own look; nothing of
// the board itself changes. Every list may be empty.
struct HintMarks {
    std::vector<Unit> shaded;     // units tinted: where to look
    std::vector<Cell> shadedCells;  // single cells tinted the same way (a naked single's cell)
    std::vector<Cell> digits;     // cells whose digit rules cells out (or repeats): ringed
    std::vector<Line> lines;      // from a ringed digit along its row or column through the unit
    std::vector<Cell> ruledOut;   // empty cells of the unit where the digit cannot go: tinted grey
    std::optional<Cell> target;   // the cell the step fills: framed
    std::optional<Cell> wrong;    // a wrong entry: framed in the warning colour
    friend bool operator==(const HintMarks&, const HintMarks&) = default;
};

// One stage of a hint: its words and its marks, and the marks in words for
// a screen reader (cells named by row and column).
struct HintStage {
    std::string text;
    HintMarks marks;
    std::string marksText;
};

struct Hint {
    HintKind kind = HintKind::Stuck;
    // The cell spoken of, if any (column, row): the step's target or the
    // wrong entry.
    std::optional<Cell> cell;
    // Set when the givens have more than one solution: entries cannot be
    // measured, and the text says so before the rest.
    bool manySolutions = false;
    // Set when the search could not tell within its budget whether the
    // givens have one solution: entries are not judged, and the text says so
    // before the rest.
    bool undecided = false;
    // The next step, for kind NextStep.
    std::optional<ExplainedStep> step;
    // The stages H shows one after another: for a next step three (where to
    // look; why; the cell), for everything else one.
    std::vector<HintStage> stages;
    // Every stage's text, one after another.
    std::string text;
};

// The hint for a board of `givens` (0: none) with the user's `entries` (0:
// none; never on a given) at `level`, in `language`; the search for the
// givens' solution makes at most `budget` guesses (solver/solution_count.h).
// A board without givens shows no puzzle: the hint says how to get one. The next step is the first
// step of Explain(board, level) in the pupil's order, the one --explain
// names first on the same board.
Hint MakeHint(const Grid& givens, const Grid& entries, Level level, Language language,
              long budget = kSearchBudget);

// The hint's stages as H is pressed again and again. Each press shows the
// next stage of the same hint while the board and the level stay as they
// were at the last press (the last stage stays); on any other board a new
// hint starts at its first stage. Plain state, for the window and the page.
class HintStages {
public:
    // The stage to show for H pressed now.
    const HintStage& Press(const Grid& givens, const Grid& entries, Level level, Language language,
                           long budget = kSearchBudget);
    // The hint of the last press, and the stage shown (from 0).
    const Hint& Current() const { return hint_; }
    int Stage() const { return stage_; }
    // Forgets the last press: the next starts a new hint.
    void Forget() { pressed_ = false; }

private:
    bool pressed_ = false;
    Grid givens_{}, entries_{};
    Level level_ = Level::Easy;
    Language language_ = Language::Japanese;
    Hint hint_;
    int stage_ = 0;
};

}  // namespace millet::explain
