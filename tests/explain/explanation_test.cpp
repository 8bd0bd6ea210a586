// SPDX-License-Identifier: MIT
// Explanations: the steps are the solver's own and give its grid, and every
// reason holds on the board as it stood at its step.
#include "explain/explanation.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "explain/words.h"
#include "texts/texts.h"
#include "platform/random_source.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"

namespace millet::explain {
namespace {

using test::GridFromText;

// The puzzle a seed makes at a level, and its solution.
struct Made {
    Grid puzzle;
    Grid solution;
};

Made MakeSeed(Level level, std::uint64_t seed) {
    SeededRandomSource random;
    random.Seed(seed);
    const std::optional<MadePuzzle> made = MakePuzzleWithin(level, random, test::kAttemptCap);
    if (!made) {
        ADD_FAILURE() << "no puzzle accepted within " << test::kAttemptCap << " attempts";
        return {};
    }
    return {made->puzzle, made->solution};
}

// The digits each technique places in a level run on `puzzle`, as the solver counts them.
std::array<std::uint32_t, 4> PlacedBy(const Grid& puzzle, Level level) { return Solve(puzzle, level).placedBy; }

bool Peers(int c1, int r1, int c2, int r2) { return explain::Peers({c1, r1}, {c2, r2}); }

// Whether `digit` stands in a peer of (column, row).
bool SeenFrom(const Grid& board, int column, int row, Byte digit) {
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (board[c][r] == digit && Peers(c, r, column, row)) return true;
        }
    }
    return false;
}

// The board before a step, and which step filled each cell (0: a given or empty).
struct Replay {
    Grid board{};
    std::array<std::array<int, kSide>, kSide> stepOf{};
};

// The step's claims, checked against the board right before it, which is
// the board a pupil reading the steps in order has in front of them: the
// target was empty; each cited digit is where the reason says, placed by
// the step it names, before this one; by the plain rules the digit had no
// other place in the unit, or the cell no other digit; and every cited
// digit rules out a cell of the unit that is still empty then, so no reason
// speaks of a cell an earlier step of its pass has already filled.
void ExpectReasonHolds(const Replay& before, const ExplainedStep& step) {
    SCOPED_TRACE("step " + std::to_string(step.number));
    const Grid& board = before.board;
    ASSERT_EQ(board[step.column][step.row], 0);
    for (const Ruler& r : step.rulers) {
        EXPECT_EQ(board[r.column][r.row], r.digit);
        EXPECT_EQ(before.stepOf[r.column][r.row], r.step);
        EXPECT_LT(r.step, step.number);
        EXPECT_TRUE(InUnit(r.kind, r.index, r.column, r.row));
    }

    if (step.technique == kByNakedSingles) {
        std::set<Byte> others;
        for (const Ruler& r : step.rulers) {
            EXPECT_TRUE(Peers(r.column, r.row, step.column, step.row));
            EXPECT_TRUE(InUnit(r.kind, r.index, step.column, step.row));  // the target's own row, column or box
            others.insert(r.digit);
        }
        EXPECT_EQ(others.size(), 8u);
        EXPECT_EQ(others.count(step.digit), 0u);
        for (Byte e = 1; e <= kSide; ++e) {
            if (e == step.digit) continue;
            EXPECT_TRUE(SeenFrom(board, step.column, step.row, e)) << int(e);
        }
        return;
    }

    EXPECT_FALSE(SeenFrom(board, step.column, step.row, step.digit));
    const UnitKind kind = UnitOf(step.technique);
    const int index = UnitIndex(step);
    EXPECT_TRUE(InUnit(kind, index, step.column, step.row));
    int filled = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (!InUnit(kind, index, c, r) || (c == step.column && r == step.row)) continue;
            if (board[c][r] != 0) {
                ++filled;
                continue;
            }
            // An empty cell of the unit: the digit is seen from it, through
            // a cited digit's row, column or box.
            EXPECT_TRUE(SeenFrom(board, c, r, step.digit)) << "row " << r + 1 << " column " << c + 1;
            bool covered = false;
            for (const Ruler& ruler : step.rulers) covered |= InUnit(ruler.kind, ruler.index, c, r);
            EXPECT_TRUE(covered) << "row " << r + 1 << " column " << c + 1;
        }
    }
    EXPECT_EQ(step.filledOthers, filled);
    for (const Ruler& ruler : step.rulers) {
        EXPECT_EQ(ruler.digit, step.digit);
        bool coversSome = false;
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                coversSome |= InUnit(kind, index, c, r) && InUnit(ruler.kind, ruler.index, c, r) && board[c][r] == 0 &&
                              (c != step.column || r != step.row);
            }
        }
        EXPECT_TRUE(coversSome) << "a cited digit that rules out no empty cell";
    }
}

// Whether `board` has a digit with one place left in a unit of `kind`
// (worked out here by the plain rules, apart from the explanation's own
// search), or, for naked singles, a cell with one digit left.
bool HasSingle(const Grid& board, std::optional<UnitKind> kind) {
    const auto possible = [&](int c, int r, Byte d) { return board[c][r] == 0 && !SeenFrom(board, c, r, d); };
    if (!kind) {
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                int digits = 0;
                for (Byte d = 1; d <= kSide; ++d) digits += possible(c, r, d) ? 1 : 0;
                if (board[c][r] == 0 && digits == 1) return true;
            }
        }
        return false;
    }
    for (int index = 0; index < kSide; ++index) {
        for (Byte d = 1; d <= kSide; ++d) {
            int places = 0;
            bool present = false;
            for (int c = 0; c < kSide; ++c) {
                for (int r = 0; r < kSide; ++r) {
                    if (!InUnit(*kind, index, c, r)) continue;
                    present |= board[c][r] == d;
                    places += possible(c, r, d) ? 1 : 0;
                }
            }
            if (!present && places == 1) return true;
        }
    }
    return false;
}

// In the pupil's order no step has an easier technique available on the
// board before it: boxes, then rows, then columns, then naked singles.
void ExpectEasiestFirst(const Grid& board, const ExplainedStep& step) {
    SCOPED_TRACE("step " + std::to_string(step.number));
    const std::optional<UnitKind> order[] = {UnitKind::Box, UnitKind::Row, UnitKind::Column, std::nullopt};
    const Technique techniques[] = {kByBoxes, kByRows, kByColumns, kByNakedSingles};
    for (int i = 0; i < 4 && techniques[i] != step.technique; ++i) {
        EXPECT_FALSE(HasSingle(board, order[i])) << "an easier step was there, technique " << i;
    }
}

// Replays the steps on the puzzle, checking each reason on the way (and in
// the pupil's order that each step was the easiest one); returns the grid
// they give.
Grid ReplaySteps(const Explanation& e, StepOrder order = StepOrder::Solver) {
    Replay replay;
    replay.board = e.puzzle;
    int pass = 0;
    for (std::size_t i = 0; i < e.steps.size(); ++i) {
        const ExplainedStep& step = e.steps[i];
        EXPECT_EQ(step.number, static_cast<int>(i) + 1);
        EXPECT_GE(step.pass, pass);  // the solver's order
        pass = step.pass;
        ExpectReasonHolds(replay, step);
        if (order == StepOrder::Pupil) ExpectEasiestFirst(replay.board, step);
        replay.board[step.column][step.row] = step.digit;
        replay.stepOf[step.column][step.row] = step.number;
    }
    return replay.board;
}

// The units a reason names: boxes are numbered left to right and then down,
// and a cell lies in its own row, column and box only. The reasons below are
// checked with these.
// The sheet sizes its column of step labels by each language's widest
// label: it must be the label of step 88 as StepLabel writes it.
TEST(Explain, TheSheetsWidestLabelIsTheLabelOfAStep) {
    for (const Language language : {Language::Japanese, Language::English, Language::JapaneseKids}) {
        ExplainedStep step;
        step.number = 88;
        EXPECT_EQ(StepLabel(step, language), TextsFor(language).sheetWidestLabel) << static_cast<int>(language);
    }
}

TEST(Explain, UnitsHoldTheirOwnCells) {
    const struct Case {
        UnitKind kind;
        int index;
        int column;
        int row;
        bool in;
    } cases[] = {
        {UnitKind::Row, 4, 7, 4, true},     {UnitKind::Row, 4, 4, 3, false},
        {UnitKind::Column, 6, 6, 0, true},  {UnitKind::Column, 6, 5, 6, false},
        {UnitKind::Box, 0, 2, 2, true},     {UnitKind::Box, 0, 3, 0, false},
        {UnitKind::Box, 2, 6, 0, true},     {UnitKind::Box, 2, 8, 2, true},
        {UnitKind::Box, 2, 5, 0, false},    {UnitKind::Box, 2, 6, 3, false},
        {UnitKind::Box, 3, 0, 3, true},     {UnitKind::Box, 3, 3, 0, false},
        {UnitKind::Box, 7, 5, 6, true},     {UnitKind::Box, 5, 6, 5, true},
        {UnitKind::Box, 8, 8, 8, true},     {UnitKind::Box, 8, 5, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("unit " + std::to_string(c.index) + " column " + std::to_string(c.column) + " row " +
                     std::to_string(c.row));
        EXPECT_EQ(InUnit(c.kind, c.index, c.column, c.row), c.in);
    }
    EXPECT_EQ(BoxOf(0, 0), 0);
    EXPECT_EQ(BoxOf(8, 0), 2);
    EXPECT_EQ(BoxOf(0, 8), 6);
    EXPECT_EQ(BoxOf(4, 4), 4);
    EXPECT_EQ(BoxOf(3, 2), 1);
    EXPECT_EQ(BoxOf(2, 3), 3);
}

// Made puzzles, a few hundred seeds per level, in both orders: the steps
// give the solution the puzzle was accepted with and each reason holds where
// it was given; in the solver's order every technique placed as many digits
// as the solver counts for it, in the pupil's each step was the easiest.
TEST(Explain, StepsOfMadePuzzlesReplayToTheSolversGridAndEveryReasonHolds) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        for (std::uint64_t seed = 0; seed < 300; ++seed) {
            SCOPED_TRACE(std::string(LevelName(level, Language::English)) + " seed " + std::to_string(seed));
            const Made record = MakeSeed(level, seed);
            for (const StepOrder order : {StepOrder::Solver, StepOrder::Pupil}) {
                SCOPED_TRACE(order == StepOrder::Solver ? "solver's order" : "pupil's order");
                const Explanation e = Explain(record.puzzle, level, order);
                EXPECT_EQ(e.ending, Ending::Solved);
                EXPECT_EQ(e.emptyLeft, 0);
                EXPECT_EQ(e.result, record.solution);
                EXPECT_EQ(ReplaySteps(e, order), record.solution);
                // NextStep is the first step of the pupil's order.
                const std::optional<ExplainedStep> next = NextStep(record.puzzle, level);
                ASSERT_TRUE(next.has_value());
                if (order == StepOrder::Pupil) {
                    EXPECT_EQ((Cell{next->column, next->row}), (Cell{e.steps[0].column, e.steps[0].row}));
                    EXPECT_EQ(next->technique, e.steps[0].technique);
                }

                std::array<std::uint32_t, 4> byTechnique{};
                for (const ExplainedStep& step : e.steps) ++byTechnique[step.technique];
                if (order == StepOrder::Solver) {
                    EXPECT_EQ(byTechnique, PlacedBy(record.puzzle, level));
                }
                if (HasFailure()) return;  // one failing seed says enough
            }
        }
    }
}

// Puzzles with a given changed, most of them without a solution: the steps
// still give the solver's grid, and the ending says what became of it.
TEST(Explain, PuzzlesWithoutASolutionEndInTheSolversGrid) {
    for (std::uint64_t seed = 0; seed < 60; ++seed) {
        Made record = MakeSeed(Level::EasyPlus, seed);
        if (HasFailure()) return;
        // A given changed to another digit.
        for (int c = 0; c < kSide; ++c) {
            if (record.puzzle[c][0] != 0) {
                record.puzzle[c][0] = static_cast<Byte>(record.puzzle[c][0] % 9 + 1);
                break;
            }
        }
        for (const Level level : {Level::Easy, Level::EasyPlus}) {
            SCOPED_TRACE(std::string(LevelName(level, Language::English)) + " seed " + std::to_string(seed));
            for (const StepOrder order : {StepOrder::Solver, StepOrder::Pupil}) {
                const Explanation e = Explain(record.puzzle, level, order);
                Grid replayed = e.puzzle;
                for (const ExplainedStep& step : e.steps) {
                    EXPECT_EQ(replayed[step.column][step.row], 0);
                    replayed[step.column][step.row] = step.digit;
                }
                EXPECT_EQ(replayed, e.result);
                // The pupil's steps never repeat a digit.
                if (order == StepOrder::Pupil && !e.repeat) {
                    EXPECT_FALSE(RepeatIn(e.result).has_value());
                }
            }
        }
    }

    // A full grid with two digits swapped: the repeat is said, and no step.
    Grid swapped = GridFromText(test::kSolvedGridText);
    std::swap(swapped[0][0], swapped[1][0]);
    for (const StepOrder order : {StepOrder::Solver, StepOrder::Pupil}) {
        const Explanation broken = Explain(swapped, Level::EasyPlus, order);
        EXPECT_TRUE(broken.steps.empty());
        EXPECT_EQ(broken.ending, Ending::Broken);
        EXPECT_EQ(EndingText(broken, Language::English),
                  "The givens contradict each other: column 1 holds 3 twice, so the puzzle has no solution.");
    }

    const Explanation empty = Explain(Grid{}, Level::Easy);
    EXPECT_TRUE(empty.steps.empty());
    EXPECT_EQ(empty.ending, Ending::Stuck);
    EXPECT_EQ(empty.emptyLeft, 81);
}

}  // namespace
}  // namespace millet::explain
