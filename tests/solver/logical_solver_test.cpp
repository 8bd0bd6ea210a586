// SPDX-License-Identifier: MIT
// The single-deduction passes and the two levels, on small fixture grids.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "solver/solve_log.h"
#include "tests/support/expect_grid.h"
#include "tests/support/grid_text.h"
#include "tests/support/solution_counter.h"

namespace millet {
namespace {

using test::GridFromText;
using test::WithCell;

const char* const kSolved = test::kSolvedGridText;

const char* const kEmpty =
    "........." "........." "........."
    "........." "........." "........."
    "........." "........." ".........";

// (0, 0) can only be 9: its row holds 1..4 and its column 5..8. Yet 9 has
// several possible cells in each of its units, and nothing else is forced.
const char* const kNakedSingle =
    ".....1234" "........." "........."
    "........." "........." "5........"
    "6........" "7........" "8........";

// As above, and (0, 1) is left with 1 and 9; once (0, 0) holds 9, (0, 1) is a
// naked single of 1.
const char* const kNakedChain =
    ".....1234" "...234..." "........."
    "........." "........." "5........"
    "6........" "7........" "8........";

// Row 0 has one place left for 9, (0, 0): (1..5, 0) and (8, 0) are filled and
// columns 6 and 7 hold a 9 further down. Box 0 and column 0 still have other
// places for 9, and (0, 0) keeps 7, 8 and 9. Once it holds 9, row 1 has one
// place left for 9: (8, 1).
const char* const kRowSingle =
    ".12345..6" "...678..." "........."
    "........." "......9.." "........."
    "........." ".......9." ".........";

// No solution: 1 and 2 both have (0, 0) as their only place in box 0 and in
// row 0, while that cell itself keeps all nine digits.
const char* const kTwoDigitsOneCell =
    "........." "...1..2.." "...2..1.."
    "........." ".12......" "........."
    "........." ".21......" ".........";

// No solution: (0, 0) and (1, 0), in one row and one box, can only be 9.
const char* const kTwoCellsOneDigit =
    ".....1234" "........." "........."
    ".7......." ".8......." "56......."
    "65......." "7........" "8........";

// No solution: (0, 0) has no digit left, 1..8 in its row and 9 in its column.
const char* const kCellWithoutDigit =
    ".12345678" "........." "........."
    "........." "........." "9........"
    "........." "........." ".........";

// No solution: box 0 holds 1..7 and its two open cells, (0, 0) and (1, 0),
// can both take only 8, since row 0 holds 9; neither is without a digit. The
// naked-singles pass would give both of them the 8.
const char* const kBoxShortOfDigits =
    "..1..9..." "234......" "567......"
    "........." "........." "........."
    "........." "........." ".........";

class SolverTest : public ::testing::Test {
protected:
    SeededRandomSource random{1};
    PuzzleMaker maker{random};

    void Load(const char* text) {
        maker.trialGrid = GridFromText(text);
        maker.solveGrid = maker.trialGrid;
        maker.SolverSet().ClearExclusions();
    }
    void Solve(Level level) {
        if (level == Level::Easy) {
            maker.SolveEasy();
        } else {
            maker.SolveEasyPlus();
        }
    }
};

// Each fixture through both levels: the grid each level leaves and the flag.
TEST_F(SolverTest, LevelsLeaveExpectedGridAndProgress) {
    const Grid naked = GridFromText(kNakedSingle);
    const Grid row = GridFromText(kRowSingle);
    const Grid twoDigits = GridFromText(kTwoDigitsOneCell);
    struct Case {
        const char* name;
        const char* puzzle;
        Level level;
        Grid expected;
        Byte progress;
    };
    const Case kCases[] = {
        {"complete grid, easy", kSolved, Level::Easy, GridFromText(kSolved), 0},
        {"complete grid, easy-plus", kSolved, Level::EasyPlus, GridFromText(kSolved), 0},
        {"empty grid, easy", kEmpty, Level::Easy, GridFromText(kEmpty), 0},
        {"empty grid, easy-plus", kEmpty, Level::EasyPlus, GridFromText(kEmpty), 0},
        {"naked single, easy stops", kNakedSingle, Level::Easy, naked, 0},
        {"naked single, easy-plus fills it", kNakedSingle, Level::EasyPlus, WithCell(naked, 0, 0, 9), 0},
        {"row single, easy stops", kRowSingle, Level::Easy, row, 0},
        {"row single, easy-plus takes it and the one it opens", kRowSingle, Level::EasyPlus,
         WithCell(WithCell(row, 0, 0, 9), 8, 1, 9), 0},
        {"two digits for one cell, easy: higher stays", kTwoDigitsOneCell, Level::Easy,
         WithCell(twoDigits, 0, 0, 2), 1},
        {"two digits for one cell, easy-plus: higher stays", kTwoDigitsOneCell, Level::EasyPlus,
         WithCell(twoDigits, 0, 0, 2), 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(c.puzzle);
        Solve(c.level);
        EXPECT_GRID(maker.solveGrid, c.expected);
        EXPECT_EQ(maker.solverProgress, c.progress);
        // The trial puzzle is only read.
        EXPECT_GRID(maker.trialGrid, GridFromText(c.puzzle));
    }
}

// A real puzzle with one solution that box hidden singles alone cannot
// finish: "簡単" stops with cells empty and every digit it placed agreeing
// with the solution; "簡単 +" finishes it.
TEST_F(SolverTest, EasyPlusFinishesWhatEasyCannot) {
    const char* const kPuzzle =
        "..61.73..8...2...9.2..6..1.4.9...7.8.82...59.1.3...2.6.3..5..8.6...3...2..84.21..";
    const Grid solution = GridFromText(
        "946187325815324679327569814469215738782643591153798246231956487674831952598472163");
    ASSERT_EQ(test::CountSolutions(GridFromText(kPuzzle)), 1);

    Load(kPuzzle);
    maker.SolveEasy();
    int empty = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (maker.solveGrid[c][r] == 0) {
                ++empty;
            } else {
                EXPECT_EQ(maker.solveGrid[c][r], solution[c][r]);
            }
        }
    }
    EXPECT_GT(empty, 0);

    maker.SolveEasyPlus();
    EXPECT_GRID(maker.solveGrid, solution);
    EXPECT_EQ(maker.solverProgress, 0);
}

// Marks left in the solver cube from an earlier run must not leak into the
// next one: each run starts from an empty cube.
TEST_F(SolverTest, RunStartsFromEmptyCube) {
    Load(kSolved);
    maker.SolveEasyPlus();  // leaves a cube full of marks
    maker.trialGrid = GridFromText(kNakedSingle);
    maker.SolveEasyPlus();
    EXPECT_GRID(maker.solveGrid, WithCell(GridFromText(kNakedSingle), 0, 0, 9));
}

// The steps of a logged level run, one "technique (column, row)=digit @pass"
// each, and the number of passes it began.
struct LoggedRun {
    std::vector<std::string> steps;
    int passes = 0;
};

std::string StepText(const SolveStep& step) {
    static const char* const kNames[] = {"boxes", "naked", "rows", "columns"};
    return std::string(kNames[step.technique]) + " (" + std::to_string(step.column) + ", " +
           std::to_string(step.row) + ")=" + std::to_string(step.digit) + " @" + std::to_string(step.pass);
}

class LoggedSolverTest : public SolverTest {
protected:
    SolveLog log;

    LoggedRun Run(const char* puzzle, Level level) {
        Load(puzzle);
        maker.solveLog = &log;
        Solve(level);
        maker.solveLog = nullptr;
        LoggedRun run;
        for (const SolveStep& step : log.steps) run.steps.push_back(StepText(step));
        run.passes = log.passes;
        return run;
    }
};

using Steps = std::vector<std::string>;

// "簡単 +" runs its passes in a fixed order: box passes until one places
// nothing, then the naked, rows and columns passes of the cycle, and again
// while the cycle placed a digit. A complete grid takes one pass at "簡単"
// and one box pass and one cycle at "簡単 +".
TEST_F(LoggedSolverTest, LevelsRunTheirPassesInOrder) {
    EXPECT_EQ(Run(kSolved, Level::Easy).passes, 1);
    EXPECT_EQ(Run(kSolved, Level::EasyPlus).passes, 4);
    EXPECT_EQ(Run(kEmpty, Level::EasyPlus).passes, 4);
}

// The naked single is found by the naked pass of the cycle, not before: the
// box step alone leaves the grid as it was. The rows and columns passes that
// follow find nothing and leave the naked pass's progress standing, so a
// second cycle runs.
TEST_F(LoggedSolverTest, NakedSingleIsTakenByTheNakedPass) {
    const LoggedRun run = Run(kNakedSingle, Level::EasyPlus);
    EXPECT_EQ(run.steps, (Steps{"naked (0, 0)=9 @2"}));
    EXPECT_EQ(run.passes, 8);
    EXPECT_EQ(maker.solverProgress, 0);
    EXPECT_GRID(maker.solveGrid, WithCell(GridFromText(kNakedSingle), 0, 0, 9));
}

// The cycle's passes in order: the box and naked passes find nothing, the
// rows pass takes (0, 0), and the columns pass after it does not take (8, 1),
// which the next cycle's rows pass does.
TEST_F(LoggedSolverTest, RowSingleIsTakenByTheRowsPass) {
    const LoggedRun run = Run(kRowSingle, Level::EasyPlus);
    EXPECT_EQ(run.steps, (Steps{"rows (0, 0)=9 @3", "rows (8, 1)=9 @7"}));
    EXPECT_GRID(maker.solveGrid, WithCell(WithCell(GridFromText(kRowSingle), 0, 0, 9), 8, 1, 9));
}

// A rows pass that places four digits logs them in the order it visits
// cells: band by band, column by column, each column's three rows of the band
// in turn. So (5, 1) and (7, 1) come before (8, 0) of the same band, and the
// bottom band's (0, 6) last: neither row by row nor column by column. The
// puzzle is the one seed 4 makes at "簡単 +"; its seventh pass is a rows pass.
TEST_F(LoggedSolverTest, ARowsPassLogsItsStepsBandByBandColumnByColumn) {
    const LoggedRun run =
        Run("...256...5.4...6.9.6..9..5..75...86.4.8...2.5.23...41..3..1..7.7.1...9.6...764...", Level::EasyPlus);
    Steps pass7;
    for (const std::string& step : run.steps) {
        if (step.ends_with(" @7")) pass7.push_back(step);
    }
    EXPECT_EQ(pass7, (Steps{"rows (5, 1)=1 @7", "rows (7, 1)=2 @7", "rows (8, 0)=8 @7", "rows (0, 6)=2 @7"}));
}

// A single that only arises from a digit placed earlier in the same pass is
// left for a later pass: the pass works from the marks made before it. The
// naked chain's second cell and the row single's second cell each wait for
// the next cycle.
TEST_F(LoggedSolverTest, SingleArisingWithinPassWaitsForNextPass) {
    struct Case {
        const char* name;
        const char* puzzle;
        Steps steps;
    };
    const Case kCases[] = {
        {"naked singles", kNakedChain, {"naked (0, 0)=9 @2", "naked (0, 1)=1 @6"}},
        {"row hidden singles", kRowSingle, {"rows (0, 0)=9 @3", "rows (8, 1)=9 @7"}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.puzzle, Level::EasyPlus).steps, c.steps);
    }
    Run(kNakedChain, Level::EasyPlus);
    EXPECT_EQ(maker.solveGrid[0][0], 9);
    EXPECT_EQ(maker.solveGrid[0][1], 1);
}

// No solution: (0, 0) is the only place for both 1 and 2 in row 0, while
// box 0 and column 0 have other places for them; (8, 0) has nothing left.
const char* const kTwoDigitsOneCellInRow =
    ".3456789." "........." "........."
    "........1" "........2" "........."
    "........." "........." ".........";

// On a puzzle without a solution, both 1 and 2 qualify for (0, 0) in one
// hidden-single pass; both are written and 2, tested later, stays. Were the
// marks refreshed after the 1, the 2 would no longer qualify.
TEST_F(LoggedSolverTest, TwoDigitsForOneCellLeaveTheHigher) {
    struct Case {
        const char* name;
        const char* puzzle;
        Level level;
        Steps steps;
        Byte progress;
    };
    const Case kCases[] = {
        {"rows pass", kTwoDigitsOneCellInRow, Level::EasyPlus, {"rows (0, 0)=2 @3"}, 0},
        {"boxes", kTwoDigitsOneCell, Level::Easy, {"boxes (0, 0)=2 @1"}, 1},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.puzzle, c.level).steps, c.steps);
        EXPECT_GRID(maker.solveGrid, WithCell(GridFromText(c.puzzle), 0, 0, 2));
        EXPECT_EQ(maker.solverProgress, c.progress);
        // The cell counts once.
        EXPECT_EQ(maker.placedBy[c.level == Level::Easy ? kByBoxes : kByRows], 1u);
    }
}

// On a puzzle without a solution, two cells of one row both qualify for 9 in
// one naked pass and both receive it; nothing checks for the clash.
TEST_F(LoggedSolverTest, TwoCellsOfOneRowBothGetTheDigit) {
    const LoggedRun run = Run(kTwoCellsOneDigit, Level::EasyPlus);
    EXPECT_EQ(run.steps, (Steps{"naked (0, 0)=9 @2", "naked (1, 0)=9 @2"}));
    // The whole level keeps both and stops there.
    EXPECT_EQ(maker.solveGrid[0][0], 9);
    EXPECT_EQ(maker.solveGrid[1][0], 9);
    EXPECT_EQ(maker.solverProgress, 0);
}

// A probe's run stops at the first box pass whose cube shows that no complete
// valid grid can follow, leaving the grid as that pass found it; a run that
// meets no such pass ends as the level's own run does.
TEST_F(SolverTest, ProbeRunStopsAtTheFirstDeadEnd) {
    const Grid solved = GridFromText(kSolved);
    const Grid oneOpen = WithCell(solved, 4, 4, 0);
    struct Case {
        const char* name;
        Grid puzzle;
        Level level;
        bool stops;
        Grid leaves;
    };
    const Case kCases[] = {
        {"one cell open: no dead end, solved", oneOpen, Level::Easy, false, solved},
        {"one cell open at easy-plus", oneOpen, Level::EasyPlus, false, solved},
        {"a cell without a digit, from the start", GridFromText(kCellWithoutDigit), Level::Easy, true,
         GridFromText(kCellWithoutDigit)},
        {"a box with fewer digits than open cells, before the clash it leads to",
         GridFromText(kBoxShortOfDigits), Level::EasyPlus, true, GridFromText(kBoxShortOfDigits)},
        // 1 and 2 both have (0, 0) alone in box 0; the 2 stays, and the box has
        // no place left for its 1: the second pass stops.
        {"a digit lost to another for one cell", GridFromText(kTwoDigitsOneCell), Level::Easy, true,
         WithCell(GridFromText(kTwoDigitsOneCell), 0, 0, 2)},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        maker.level = c.level;
        maker.trialGrid = c.puzzle;
        maker.probeCell = 0;
        maker.TrialSet().ClearExclusions();
        maker.TrialSet().MarkExclusions();
        EXPECT_EQ(maker.SolveProbedPuzzle(PuzzleMaker::ProbeRun::UntilDeadEnd), !c.stops);
        EXPECT_GRID(maker.solveGrid, c.leaves);
    }
}

// The box step and the cycle clear the progress flag before their first
// pass, so a flag left from an earlier run never counts.
TEST_F(SolverTest, LevelsClearProgressFirst) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        Load(kSolved);
        maker.solverProgress = 1;
        Solve(level);
        EXPECT_EQ(maker.solverProgress, 0);
        EXPECT_GRID(maker.solveGrid, GridFromText(kSolved));
    }
}

// A single empty cell is a hidden single in its box; the first box pass
// fills it, wherever the cell lies. (The other passes, which a level reaches
// only once the box passes find nothing, are held against the rule on random
// boards in solver_reference_test.cpp.)
TEST_F(LoggedSolverTest, TheBoxPassFillsALoneEmptyCell) {
    const Grid solved = GridFromText(kSolved);
    for (int i = 0; i < 81; i += 10) {
        const int c = i % 9, r = i / 9;
        SCOPED_TRACE(testing::Message() << "cell (" << c << ", " << r << ")");
        const std::string puzzle = test::GridToText(WithCell(solved, c, r, 0));
        const LoggedRun run = Run(puzzle.c_str(), Level::Easy);
        EXPECT_EQ(run.steps, (Steps{"boxes (" + std::to_string(c) + ", " + std::to_string(r) + ")=" +
                                    std::to_string(solved[c][r]) + " @1"}));
        EXPECT_GRID(maker.solveGrid, solved);
    }
}

}  // namespace
}  // namespace millet
