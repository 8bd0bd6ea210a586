// SPDX-License-Identifier: MIT
// The single-deduction passes and the two levels, on small fixture grids.
#include <gtest/gtest.h>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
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

// The naked single is found by the naked pass of the cycle, not before: the
// box step alone leaves the grid as it was.
TEST_F(SolverTest, NakedSingleIsTakenByTheNakedPass) {
    Load(kNakedSingle);
    maker.PlaceHiddenSinglesInBoxes();
    EXPECT_EQ(maker.solverProgress, 0);
    EXPECT_GRID(maker.solveGrid, GridFromText(kNakedSingle));
    maker.MakeFreshMarks();
    maker.PlaceNakedSingles();
    EXPECT_EQ(maker.solverProgress, 1);
    EXPECT_GRID(maker.solveGrid, WithCell(GridFromText(kNakedSingle), 0, 0, 9));
}

// The cycle's passes in order: the naked pass finds nothing, the rows pass
// takes (0, 0).
TEST_F(SolverTest, RowSingleIsTakenByTheRowsPass) {
    Load(kRowSingle);
    const Grid before = GridFromText(kRowSingle);
    maker.MakeFreshMarks();
    maker.PlaceNakedSingles();
    EXPECT_GRID(maker.solveGrid, before);
    maker.MakeFreshMarks();
    maker.PlaceHiddenSinglesInColumns();
    EXPECT_GRID(maker.solveGrid, before);
    maker.MakeFreshMarks();
    maker.PlaceHiddenSinglesInRows();
    EXPECT_GRID(maker.solveGrid, WithCell(before, 0, 0, 9));
}

// A single that only arises from a digit placed earlier in the same pass is
// left for the next pass: the pass works from the marks made before it.
TEST_F(SolverTest, SingleArisingWithinPassWaitsForNextPass) {
    struct Case {
        const char* name;
        const char* puzzle;
        void (PuzzleMaker::*pass)();
        int firstColumn, firstRow, firstDigit;
        int secondColumn, secondRow, secondDigit;
    };
    const Case kCases[] = {
        {"naked singles", kNakedChain, &PuzzleMaker::PlaceNakedSingles, 0, 0, 9, 0, 1, 1},
        {"row hidden singles", kRowSingle, &PuzzleMaker::PlaceHiddenSinglesInRows, 0, 0, 9, 8, 1, 9},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(c.puzzle);
        const Grid first = WithCell(GridFromText(c.puzzle), c.firstColumn, c.firstRow,
                                    static_cast<Byte>(c.firstDigit));
        maker.MakeFreshMarks();
        (maker.*c.pass)();
        EXPECT_GRID(maker.solveGrid, first);
        // Running the pass again on the same marks changes nothing more.
        (maker.*c.pass)();
        EXPECT_GRID(maker.solveGrid, first);
        maker.MakeFreshMarks();
        (maker.*c.pass)();
        EXPECT_GRID(maker.solveGrid, WithCell(first, c.secondColumn, c.secondRow,
                                              static_cast<Byte>(c.secondDigit)));
    }
    // The cycle of "簡単 +" takes the naked chain across two cycles.
    Load(kNakedChain);
    maker.SolveEasyPlus();
    EXPECT_EQ(maker.solveGrid[0][0], 9);
    EXPECT_EQ(maker.solveGrid[0][1], 1);
}

// On a puzzle without a solution, both 1 and 2 qualify for (0, 0) in one
// hidden-single pass; both are written and 2, tested later, stays. Were the
// marks refreshed after the 1, the 2 would no longer qualify.
TEST_F(SolverTest, TwoDigitsForOneCellLeaveTheHigher) {
    struct Case {
        const char* name;
        void (PuzzleMaker::*pass)();
    };
    const Case kCases[] = {
        {"rows pass", &PuzzleMaker::PlaceHiddenSinglesInRows},
        {"boxes", &PuzzleMaker::PlaceHiddenSinglesInBoxes},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        Load(kTwoDigitsOneCell);
        maker.MakeFreshMarks();
        (maker.*c.pass)();
        EXPECT_GRID(maker.solveGrid, WithCell(GridFromText(kTwoDigitsOneCell), 0, 0, 2));
        EXPECT_EQ(maker.solverProgress, 1);
    }
}

// On a puzzle without a solution, two cells of one row both qualify for 9 in
// one naked pass and both receive it; nothing checks for the clash.
TEST_F(SolverTest, TwoCellsOfOneRowBothGetTheDigit) {
    Load(kTwoCellsOneDigit);
    const Grid expected = WithCell(WithCell(GridFromText(kTwoCellsOneDigit), 0, 0, 9), 1, 0, 9);
    maker.MakeFreshMarks();
    maker.PlaceNakedSingles();
    EXPECT_GRID(maker.solveGrid, expected);

    // The whole level keeps both and stops there.
    Load(kTwoCellsOneDigit);
    maker.SolveEasyPlus();
    EXPECT_EQ(maker.solveGrid[0][0], 9);
    EXPECT_EQ(maker.solveGrid[1][0], 9);
    EXPECT_EQ(maker.solverProgress, 0);
}

// A single pass on a complete grid finds nothing and leaves the flag alone:
// the passes only ever set it.
TEST_F(SolverTest, PassesOnlySetProgress) {
    void (PuzzleMaker::*const kPasses[])() = {&PuzzleMaker::PlaceNakedSingles,
                                              &PuzzleMaker::PlaceHiddenSinglesInRows,
                                              &PuzzleMaker::PlaceHiddenSinglesInColumns};
    for (auto pass : kPasses) {
        for (Byte flag : {Byte{0}, Byte{1}}) {
            Load(kSolved);
            maker.MakeFreshMarks();
            maker.solverProgress = flag;
            (maker.*pass)();
            EXPECT_EQ(maker.solverProgress, flag);
            EXPECT_GRID(maker.solveGrid, GridFromText(kSolved));
        }
    }
    // The box step and the cycle clear it first.
    Load(kSolved);
    maker.solverProgress = 1;
    maker.PlaceHiddenSinglesInBoxes();
    EXPECT_EQ(maker.solverProgress, 0);
    maker.solverProgress = 1;
    maker.RunSinglesCycle();
    EXPECT_EQ(maker.solverProgress, 0);
}

// A single empty cell is a hidden single in every unit; each technique on its
// own fills it, wherever the cell lies.
TEST_F(SolverTest, EachTechniqueFillsALoneEmptyCell) {
    void (PuzzleMaker::*const kPasses[])() = {&PuzzleMaker::PlaceNakedSingles,
                                              &PuzzleMaker::PlaceHiddenSinglesInRows,
                                              &PuzzleMaker::PlaceHiddenSinglesInColumns,
                                              &PuzzleMaker::PlaceHiddenSinglesInBoxes};
    const Grid solved = GridFromText(kSolved);
    for (auto pass : kPasses) {
        for (int i = 0; i < 81; i += 10) {
            const int c = i % 9, r = i / 9;
            SCOPED_TRACE(testing::Message() << "cell (" << c << ", " << r << ")");
            maker.solveGrid = WithCell(solved, c, r, 0);
            maker.SolverSet().ClearExclusions();
            maker.MakeFreshMarks();
            (maker.*pass)();
            EXPECT_GRID(maker.solveGrid, solved);
        }
    }
}

}  // namespace
}  // namespace millet
