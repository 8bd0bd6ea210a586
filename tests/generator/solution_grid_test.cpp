// SPDX-License-Identifier: MIT
// Solution grid generator: the row-1 cases, the guess scan and the band fill on
// hand-made states, scripted draws down exact paths, and fixed-seed sweeps over
// whole attempts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "generator/band_fill.h"
#include "solver/puzzle_maker.h"
#include "tests/support/grid_text.h"
#include "tests/support/scripted_random.h"
#include "tests/support/solution_counter.h"

namespace millet {
namespace {

using test::GridToRows;
using test::GridToText;
using test::ScriptedRandomSource;

int ExcludedCount(const PuzzleMaker& m, int c, int r) {
    int n = 0;
    for (int k = 0; k < 9; ++k) n += m.genExcluded.IsExcluded(k + 1, c, r) ? 1 : 0;
    return n;
}

std::set<int> PossibleDigits(const PuzzleMaker& m, int c, int r) {
    std::set<int> digits;
    for (int k = 0; k < 9; ++k) {
        if (!m.genExcluded.IsExcluded(k + 1, c, r)) digits.insert(k + 1);
    }
    return digits;
}

// Rules out every digit at the cell except the listed ones.
void LeavePossible(PuzzleMaker& m, int c, int r, std::set<int> digits) {
    for (int d = 1; d <= 9; ++d) {
        if (digits.count(d) == 0) m.genExcluded.RuleOut(d, c, r);
    }
}

std::set<int> RowDigits(const Grid& g, int row, int firstColumn, int lastColumn) {
    std::set<int> digits;
    for (int c = firstColumn; c <= lastColumn; ++c) digits.insert(g[c][row]);
    return digits;
}

// The digits of one unit, 0 for an empty cell; a unit is valid when it holds
// its cells' count of different nonzero digits.
bool UnitFullAndDistinct(const std::vector<int>& digits) {
    std::set<int> seen;
    for (int d : digits) {
        if (d < 1 || d > 9 || !seen.insert(d).second) return false;
    }
    return true;
}

// Rows 0..2 full, and no digit repeats in any row, column or box of the band.
bool TopBandValid(const Grid& g) {
    for (int r = 0; r < 3; ++r) {
        std::vector<int> row;
        for (int c = 0; c < 9; ++c) row.push_back(g[c][r]);
        if (!UnitFullAndDistinct(row)) return false;
    }
    for (int c = 0; c < 9; ++c) {
        if (!UnitFullAndDistinct({g[c][0], g[c][1], g[c][2]})) return false;
    }
    for (int b = 0; b < 9; b += 3) {
        std::vector<int> box;
        for (int c = b; c < b + 3; ++c)
            for (int r = 0; r < 3; ++r) box.push_back(g[c][r]);
        if (!UnitFullAndDistinct(box)) return false;
    }
    return true;
}

// (0, 3) comes from column 1, (1, 3) from column 2 and (2, 3) from column 0,
// each from row 0 or 1; the three differ, and none repeats a digit of its own
// column's top band.
void ExpectShiftedRow3(const Grid& g) {
    EXPECT_TRUE(g[0][3] == g[1][0] || g[0][3] == g[1][1]);
    EXPECT_TRUE(g[1][3] == g[2][0] || g[1][3] == g[2][1]);
    EXPECT_TRUE(g[2][3] == g[0][0] || g[2][3] == g[0][1]);
    EXPECT_TRUE(UnitFullAndDistinct({g[0][3], g[1][3], g[2][3]}));
    for (int c = 0; c < 3; ++c) {
        for (int r = 0; r < 3; ++r) EXPECT_NE(g[c][3], g[c][r]) << "column " << c << " row " << r;
    }
}

int DigitSum(const Grid& g) {
    int sum = 0;
    for (const auto& column : g)
        for (Byte d : column) sum += d;
    return sum;
}

bool HasEmptyCell(const Grid& g) {
    for (const auto& column : g)
        for (Byte d : column)
            if (d == 0) return true;
    return false;
}

bool InBandWindow(int c, int r) {
    return (r >= 3 && r <= 5 && c >= 3) || (r >= 6 && c >= 1);
}

// Scripts one PlaceRandomDigit draw per listed digit (rejected ones included).
void PushDigits(ScriptedRandomSource& random, std::initializer_list<int> digits) {
    for (int d : digits) random.PushDraw(9, d - 1);
}

// ----- PlaceRandomDigit -----

TEST(PlaceRandomDigit, RedrawsUntilThePossibleDigitAndMarksIt) {
    ScriptedRandomSource random;
    PushDigits(random, {1, 4, 7});
    PuzzleMaker m(random);
    for (int d = 1; d <= 4; ++d) m.genExcluded.RuleOut(d, 2, 5);
    m.PlaceRandomDigit(2, 5);
    EXPECT_EQ(m.genGrid[2][5], 7);
    EXPECT_EQ(random.Left(), 0u);
    EXPECT_EQ(m.deadEnd, 0);
    EXPECT_EQ(ExcludedCount(m, 2, 5), 9);
    EXPECT_TRUE(m.genExcluded.IsExcluded(7, 8, 5));  // same row
    EXPECT_TRUE(m.genExcluded.IsExcluded(7, 2, 0));  // same column
    EXPECT_TRUE(m.genExcluded.IsExcluded(7, 0, 3));  // same box
    EXPECT_FALSE(m.genExcluded.IsExcluded(7, 4, 4));
}

// The guard: a cell with nothing possible takes no draw, stays empty and marks
// the attempt as a dead end, which the completeness test rejects even when the
// grid is otherwise full and adds up to 405.
TEST(PlaceRandomDigit, CellWithoutPossibleDigitIsADeadEnd) {
    ScriptedRandomSource random;  // no values: any draw would throw
    PuzzleMaker m(random);
    LeavePossible(m, 5, 5, {});
    m.PlaceRandomDigit(5, 5);
    EXPECT_EQ(m.deadEnd, 1);
    EXPECT_EQ(m.genGrid[5][5], 0);
    EXPECT_EQ(random.Used(), 0u);

    m.genGrid = test::GridFromText(test::kSolvedGridText);
    m.TestGridCompleteness();
    EXPECT_EQ(m.gridRetry, 1);

    m.StartGridAttempt();
    EXPECT_EQ(m.deadEnd, 0);
}

// ----- completeness test -----

TEST(TestGridCompleteness, PassesOnlyFullGridsThatAddUpTo405) {
    const char* const kValid = test::kSolvedGridText;
    struct Case { const char* name; Grid grid; Byte retry; };
    std::string oneEmpty = kValid;
    oneEmpty[40] = '.';
    std::string wrongSum = kValid;
    wrongSum[0] = '6';
    // Two digits swapped within a column keep the sum but repeat digits in rows.
    std::string repeated = kValid;
    std::swap(repeated[0], repeated[9]);
    // The last cell empty and its digit added to the first cell's, and the
    // other way round: the sum stays 405, so only the empty cell fails the
    // grid, at either end of the cells the test reads word by word.
    Grid lastEmpty = test::GridFromText(kValid);
    lastEmpty[0][0] = static_cast<Byte>(lastEmpty[0][0] + lastEmpty[8][8]);
    lastEmpty[8][8] = 0;
    Grid firstEmpty = test::GridFromText(kValid);
    firstEmpty[8][8] = static_cast<Byte>(firstEmpty[8][8] + firstEmpty[0][0]);
    firstEmpty[0][0] = 0;
    const Case kCases[] = {
        {"valid grid", test::GridFromText(kValid), 0},
        {"one empty cell", test::GridFromText(oneEmpty), 1},
        {"the last cell empty, the sum 405", lastEmpty, 1},
        {"the first cell empty, the sum 405", firstEmpty, 1},
        {"full but sum 406", test::GridFromText(wrongSum), 1},
        {"repeated digits, sum 405", test::GridFromText(repeated), 0},
    };
    ScriptedRandomSource random;
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        PuzzleMaker m(random);
        m.genGrid = t.grid;
        m.TestGridCompleteness();
        EXPECT_EQ(m.gridRetry, t.retry);
    }
}

// ----- finishing row 1 -----

// Row 0 = 1..9 and the first three digits of row 1 given; cube marked.
void SetUpRow1(PuzzleMaker& m, std::array<int, 3> start) {
    m.StartGridAttempt();
    for (int c = 0; c < 9; ++c) m.genGrid[c][0] = static_cast<Byte>(c + 1);
    for (int c = 0; c < 3; ++c) m.genGrid[c][1] = static_cast<Byte>(start[c]);
    m.GenerationSet().MarkExclusions();
}

void FinishRow1(PuzzleMaker& m) {
    m.CompleteRow1SteeringA0ToA2Right();
    m.CompleteRow1Count4();
    m.CompleteRow1Count5();
    m.CompleteRow1Count6();
}

// With the steering exclusions every case completes row 1 so that row 2 can
// always follow; the first two cases also fix which digits go where.
TEST(CompleteRow1, EachCaseCompletesTheTopBandOverManySeeds) {
    struct Case {
        const char* name;
        std::array<int, 3> start;
        int count;
        std::set<int> middle;  // expected digits of (3..5, 1); empty = not fixed
        std::set<int> right;   // expected digits of (6..8, 1); empty = not fixed
    };
    const Case kCases[] = {
        {"4 5 6: count 3", {4, 5, 6}, 3, {7, 8, 9}, {1, 2, 3}},
        {"4 5 7: count 4", {4, 5, 7}, 4, {}, {}},
        {"7 4 8: count 5", {7, 4, 8}, 5, {}, {}},
        {"7 8 9: count 6", {7, 8, 9}, 6, {1, 2, 3}, {4, 5, 6}},
        {"9 6 8: count 5", {9, 6, 8}, 5, {}, {}},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
            SeededRandomSource random(seed);
            PuzzleMaker m(random);
            SetUpRow1(m, t.start);
            ASSERT_EQ(ExcludedCount(m, 3, 1), t.count);
            FinishRow1(m);
            if (!t.middle.empty()) {
                ASSERT_EQ(RowDigits(m.genGrid, 1, 3, 5), t.middle) << "seed " << seed;
            }
            if (!t.right.empty()) {
                ASSERT_EQ(RowDigits(m.genGrid, 1, 6, 8), t.right) << "seed " << seed;
            }
            m.FillRow2();
            ASSERT_EQ(m.deadEnd, 0) << "seed " << seed;
            ASSERT_TRUE(TopBandValid(m.genGrid)) << "seed " << seed << "\n" << GridToRows(m.genGrid);
        }
    }
}

// Row 0 = 1..9, row 1 starting 4 5 7: (3, 1) can take 1, 2, 3, 8 or 9. Each
// rejected draw below is a digit that the steering exclusions rule out; had
// one been accepted, the row would differ.
TEST(CompleteRow1, Count4TakesEitherBranchExactly) {
    struct Case {
        const char* name;
        std::vector<int> draws;
        const char* row1;
    };
    const Case kCases[] = {
        // 2 at (3, 1): 1 and 3 are ruled out at (4, 1) and (5, 1), which take
        // 8 and 9; columns 6..8 take 1, 3 and 6.
        {"2 placed", {2, /*(4,1)*/ 1, 3, 8, /*(5,1)*/ 3, 1, 9, /*(6..8,1)*/ 3, 6, 1}, "457289361"},
        // 8 at (3, 1): continues from column 4, where 1, 2, 3 or 9 is possible;
        // 3 there rules out 1 and 2 at (5, 1), which must take 9.
        {"8 placed, then 3", {8, /*(4,1)*/ 6, 3, /*(5,1)*/ 1, 2, 9, /*(6..8,1)*/ 2, 6, 1}, "457839261"},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        ScriptedRandomSource random;
        for (int d : t.draws) random.PushDraw(9, d - 1);
        PuzzleMaker m(random);
        SetUpRow1(m, {4, 5, 7});
        ASSERT_EQ(PossibleDigits(m, 3, 1), (std::set<int>{1, 2, 3, 8, 9}));
        m.CompleteRow1SteeringA0ToA2Right();
        EXPECT_EQ(random.Used(), 0u);
        m.CompleteRow1Count4();
        std::string row1;
        for (int c = 0; c < 9; ++c) row1 += static_cast<char>('0' + m.genGrid[c][1]);
        EXPECT_EQ(row1, t.row1);
        EXPECT_EQ(random.Left(), 0u);
        m.CompleteRow1Count5();
        m.CompleteRow1Count6();
        EXPECT_EQ(random.Used(), t.draws.size()) << "later cases must do nothing";
    }
}

TEST(CompleteRow1, FromColumn4OffersTheDigitsThatFitAfter8) {
    ScriptedRandomSource random;
    PushDigits(random, {8});
    PuzzleMaker m(random);
    SetUpRow1(m, {4, 5, 7});
    m.PlaceRandomDigit(3, 1);
    ASSERT_EQ(m.genGrid[3][1], 8);
    EXPECT_EQ(PossibleDigits(m, 4, 1), (std::set<int>{1, 2, 3, 9}));
}

// ----- guess scan and band fill -----

struct ScanCell {
    int column, row;
    std::set<int> possible;
    int expected;  // digit after the scan, 0 = left empty
};

TEST(RunGuessScan, FirstCellGetsItsLowestDigitLaterCellsOnlyA1) {
    struct Case {
        const char* name;
        int count, firstRow, firstColumn;
        std::vector<ScanCell> cells;
    };
    const Case kCases[] = {
        {"count 7: 2 at (4, 3), 1 at (7, 3), (5, 4) left although 3 is possible",
         7, 3, 3,
         {{4, 3, {2, 6}, 2}, {7, 3, {1, 5}, 1}, {5, 4, {3, 8}, 0}}},
        // (6, 3) is down to 1 once 2 stands at (4, 3), but its recorded count
        // is still 7, so the same scan visits it.
        {"counts are not refreshed during the scan",
         7, 3, 3,
         {{4, 3, {2, 6}, 2}, {6, 3, {1, 2}, 1}}},
        {"count 6: three possible digits, count-7 cells are not visited",
         6, 3, 3,
         {{5, 3, {2, 5}, 0}, {3, 5, {4, 6, 9}, 4}, {8, 5, {1, 3, 7}, 1}}},
        {"bottom window starts at column 1",
         7, 6, 1,
         {{1, 6, {5, 6}, 5}, {8, 8, {1, 9}, 1}, {4, 7, {2, 3}, 0}}},
        // The top row of the window first, even at its right end: (8, 3) is
        // scanned before (3, 4) and (4, 5), so it is the first cell.
        {"scan goes row by row, not column by column",
         7, 3, 3,
         {{3, 4, {2, 5}, 0}, {8, 3, {1, 6}, 1}, {4, 5, {1, 7}, 1}}},
        // A 1 placed rules 1 out in its row, column and box: of later cells
        // where 1 was possible, those sharing a unit with an earlier 1 stay.
        {"a later 1 rules out 1 in its row",
         7, 3, 3,
         {{4, 3, {2, 6}, 2}, {5, 3, {1, 3}, 1}, {8, 3, {1, 4}, 0}}},
        {"a later 1 rules out 1 in its column and box",
         7, 3, 3,
         {{3, 3, {2, 6}, 2}, {4, 4, {1, 3}, 1}, {4, 5, {1, 7}, 0}, {5, 5, {1, 8}, 0}, {7, 5, {1, 9}, 1}}},
        {"a first cell that takes 1 rules it out for the later ones",
         6, 6, 1,
         {{2, 6, {1, 4, 5}, 1}, {2, 8, {1, 6, 7}, 0}, {5, 7, {1, 2, 8}, 1}}},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        ScriptedRandomSource random;
        PuzzleMaker m(random);
        for (const ScanCell& cell : t.cells) LeavePossible(m, cell.column, cell.row, cell.possible);
        if (t.firstRow == 3) {
            CountMiddleBandExclusions(m);
        } else {
            CountBottomBandExclusions(m);
        }
        RunGuessScan(m, t.count, t.firstRow, t.firstColumn);
        for (const ScanCell& cell : t.cells) {
            EXPECT_EQ(m.genGrid[cell.column][cell.row], cell.expected)
                << "cell (" << cell.column << ", " << cell.row << ")";
        }
        EXPECT_EQ(random.Used(), 0u);
    }
}

// A cell whose recorded count is stale and that has no possible digit left
// (filled since the count) is passed over: the next cell of the scan is the
// first, and gets its lowest digit.
TEST(RunGuessScan, ACellWithNothingPossibleDoesNotEndTheSearchForTheFirst) {
    ScriptedRandomSource random;
    PuzzleMaker m(random);
    LeavePossible(m, 4, 3, {2, 6});
    LeavePossible(m, 7, 4, {3, 5});
    LeavePossible(m, 6, 5, {1, 8});
    CountMiddleBandExclusions(m);
    m.genGrid[4][3] = 9;
    m.GenerationSet().MarkCell(4, 3);
    RunGuessScan(m, 7, 3, 3);
    EXPECT_EQ(m.genGrid[4][3], 9);
    EXPECT_EQ(m.genGrid[7][4], 3);
    EXPECT_EQ(m.genGrid[6][5], 1);
}

// A cell of count 7 just left of the bottom window is never guessed, even if
// its count is recorded.
TEST(RunGuessScan, CellsOutsideTheWindowAreNotVisited) {
    ScriptedRandomSource random;
    PuzzleMaker m(random);
    LeavePossible(m, 0, 6, {3, 4});
    m.genExcludedCount[0][6] = 7;
    RunGuessScan(m, 7, 6, 1);
    EXPECT_EQ(m.genGrid[0][6], 0);
}

// The band fill goes on until no pass makes progress: the cell the first scan
// left gets its lowest digit in the next pass, a cell with four possible digits
// stays empty, and a cell down to one digit is filled by the single fill.
TEST(FillMiddleBand, RepeatsPassesUntilNoCellCanBeGuessed) {
    ScriptedRandomSource random;
    PuzzleMaker m(random);
    LeavePossible(m, 4, 3, {2, 6});
    LeavePossible(m, 7, 3, {1, 5});
    LeavePossible(m, 5, 4, {3, 8});
    LeavePossible(m, 8, 5, {5, 6, 7, 8});
    LeavePossible(m, 0, 8, {4});  // outside the window: the single fill reaches it anyway
    m.FillMiddleBand();
    Grid expected{};
    expected[4][3] = 2;
    expected[7][3] = 1;
    expected[5][4] = 3;
    expected[0][8] = 4;
    EXPECT_EQ(GridToText(m.genGrid), GridToText(expected)) << GridToRows(m.genGrid);
    EXPECT_EQ(random.Used(), 0u);
}

// The band fill keeps its recounts to itself while it runs and leaves in
// genExcludedCount the counts of its last recount: what a recount of the
// finished window gives, in the window and nowhere else. The fixture has the
// fill guess twice (counts change after each recount) and end on a cell with
// four possible digits; the seeds run the whole attempt.
TEST(FillMiddleBand, LeavesTheCountsOfTheFinishedWindow) {
    const auto expectFreshCounts = [](PuzzleMaker& m, void (*recount)(PuzzleMaker&)) {
        const Grid left = m.genExcludedCount;
        for (auto& column : m.genExcludedCount) column.fill(0);
        recount(m);
        EXPECT_EQ(GridToText(left), GridToText(m.genExcludedCount));
    };
    {
        ScriptedRandomSource random;
        PuzzleMaker m(random);
        LeavePossible(m, 4, 3, {2, 6});
        LeavePossible(m, 7, 3, {1, 5});
        LeavePossible(m, 5, 4, {3, 8});
        LeavePossible(m, 8, 5, {5, 6, 7, 8});
        m.FillMiddleBand();
        EXPECT_EQ(m.genExcludedCount[8][5], 5);
        expectFreshCounts(m, &CountMiddleBandExclusions);
    }
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededRandomSource random(seed);
        PuzzleMaker m(random);
        m.StartGridAttempt();
        for (auto step : {&PuzzleMaker::FillRow0, &PuzzleMaker::StartRow1, &PuzzleMaker::CompleteRow1SteeringA0ToA2Right,
                          &PuzzleMaker::CompleteRow1Count4, &PuzzleMaker::CompleteRow1Count5,
                          &PuzzleMaker::CompleteRow1Count6, &PuzzleMaker::FillRow2, &PuzzleMaker::CopyShiftedRow3,
                          &PuzzleMaker::StartRow4, &PuzzleMaker::FillGenerationSingles,
                          &PuzzleMaker::FinishMiddleLeftBox, &PuzzleMaker::FillMiddleBand}) {
            (m.*step)();
        }
        expectFreshCounts(m, &CountMiddleBandExclusions);
        const Grid middle = m.genExcludedCount;
        m.FillBottomBand();
        for (int c = 0; c < 9; ++c) {
            for (int r = 3; r < 6; ++r) ASSERT_EQ(m.genExcludedCount[c][r], middle[c][r]) << c << ", " << r;
        }
        for (auto& column : m.genExcludedCount) {
            for (int r = 3; r < 6; ++r) column[r] = 0;
        }
        expectFreshCounts(m, &CountBottomBandExclusions);
        if (::testing::Test::HasFailure()) break;
    }
}

// Judged on one mask: two cells of a row that both have only 5 left both get it.
TEST(FillGenerationSingles, CellsAreJudgedOnOneMask) {
    ScriptedRandomSource random;
    PuzzleMaker m(random);
    LeavePossible(m, 1, 7, {5});
    LeavePossible(m, 6, 7, {5});
    LeavePossible(m, 6, 0, {2, 3});
    m.FillGenerationSingles();
    EXPECT_EQ(m.genGrid[1][7], 5);
    EXPECT_EQ(m.genGrid[6][7], 5);
    EXPECT_EQ(m.genGrid[6][0], 0);
    EXPECT_EQ(ExcludedCount(m, 6, 7), 9) << "marked after the group";
}

// (0, 5) always has a possible digit; (1, 5) and (2, 5) get theirs by the
// single fill when they are down to one, before they would be drawn.
TEST(FinishMiddleLeftBox, SkipsCellsTheSingleFillHasFilled) {
    ScriptedRandomSource random;
    PushDigits(random, {3, 7});  // (0, 5): 3 rejected, 7
    PuzzleMaker m(random);
    LeavePossible(m, 0, 5, {6, 7});
    LeavePossible(m, 1, 5, {1, 8});  // still two digits: drawn
    LeavePossible(m, 2, 5, {7, 9});  // down to 9 once 7 stands at (0, 5): filled, not drawn
    PushDigits(random, {8});         // (1, 5)
    m.FinishMiddleLeftBox();
    EXPECT_EQ(m.genGrid[0][5], 7);
    EXPECT_EQ(m.genGrid[1][5], 8);
    EXPECT_EQ(m.genGrid[2][5], 9);
    EXPECT_EQ(random.Left(), 0u);
}

// ----- whole attempts over many seeds -----

// Drives each attempt step by step and checks what each step leaves.
TEST(BuildSolutionGrid, StepPropertiesHoldOverManySeeds) {
    std::array<int, 7> countSeen{};
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededRandomSource random(seed);
        PuzzleMaker m(random);
        m.StartGridAttempt();
        m.FillRow0();
        ASSERT_EQ(RowDigits(m.genGrid, 0, 0, 8), (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));

        m.StartRow1();
        const std::set<int> rightOfRow0 = RowDigits(m.genGrid, 0, 3, 8);
        for (int c = 0; c < 3; ++c) ASSERT_EQ(rightOfRow0.count(m.genGrid[c][1]), 1u);
        const int count = ExcludedCount(m, 3, 1);
        ASSERT_GE(count, 3);
        ASSERT_LE(count, 6);
        ++countSeen[count];

        // Exactly the case of this count places (3, 1).
        int placedBy = 0;
        m.CompleteRow1SteeringA0ToA2Right();
        if (placedBy == 0 && m.genGrid[3][1] != 0) placedBy = 3;
        m.CompleteRow1Count4();
        if (placedBy == 0 && m.genGrid[3][1] != 0) placedBy = 4;
        m.CompleteRow1Count5();
        if (placedBy == 0 && m.genGrid[3][1] != 0) placedBy = 5;
        m.CompleteRow1Count6();
        if (placedBy == 0 && m.genGrid[3][1] != 0) placedBy = 6;
        ASSERT_EQ(placedBy, count);

        m.FillRow2();
        ASSERT_TRUE(TopBandValid(m.genGrid)) << GridToRows(m.genGrid);
        m.CopyShiftedRow3();
        ExpectShiftedRow3(m.genGrid);
        m.StartRow4();
        for (int c = 0; c < 3; ++c) ASSERT_NE(m.genGrid[c][4], 0);
        m.FillGenerationSingles();
        m.FinishMiddleLeftBox();
        for (int c = 0; c < 3; ++c) ASSERT_NE(m.genGrid[c][5], 0);
        m.FillMiddleBand();
        m.FillBottomBand();
        for (int r = 6; r < 9; ++r) ASSERT_NE(m.genGrid[0][r], 0);
        ASSERT_EQ(m.deadEnd, 0);
        if (::testing::Test::HasFailure()) break;
    }
    for (int count = 3; count <= 6; ++count) EXPECT_GT(countSeen[count], 0) << "count " << count;
}

// BuildSolutionGrid's loop of attempts, each attempt looked at as it ends:
// the attempts that failed the completeness test, and those of them in which
// PlaceRandomDigit met a cell with no possible digit.
struct AttemptsSeen {
    std::uint64_t failed = 0;
    std::uint64_t deadEnds = 0;
};
AttemptsSeen BuildSolutionGridLookingAtEachAttempt(PuzzleMaker& m) {
    AttemptsSeen seen;
    do {
        m.BuildSolutionGridAttempt();
        m.TestGridCompleteness();
        seen.failed += m.gridRetry;
        seen.deadEnds += m.deadEnd;
    } while (m.gridRetry == 1);
    return seen;
}

// Returned grids, and every attempt on the way to them: no dead end is ever
// met, the grid is full and adds up to 405, the cells filled first are never
// overwritten, and the recorded counts stay 0 outside their two windows. The
// loop looked at attempt by attempt makes the grid BuildSolutionGrid makes.
TEST(BuildSolutionGrid, ReturnedGridsAreFullAndAddUpTo405) {
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        SeededRandomSource random(seed);
        PuzzleMaker m(random);
        const AttemptsSeen seen = BuildSolutionGridLookingAtEachAttempt(m);
        ASSERT_EQ(seen.deadEnds, 0u);
        ASSERT_EQ(seen.failed + 1, m.gridAttempts);
        SeededRandomSource same(seed);
        PuzzleMaker whole(same);
        whole.BuildSolutionGrid();
        ASSERT_EQ(whole.genGrid, m.genGrid);
        ASSERT_EQ(whole.gridAttempts, m.gridAttempts);
        ASSERT_FALSE(HasEmptyCell(m.genGrid)) << GridToRows(m.genGrid);
        ASSERT_EQ(DigitSum(m.genGrid), 405);
        ASSERT_TRUE(TopBandValid(m.genGrid));
        ExpectShiftedRow3(m.genGrid);
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 9; ++r) {
                if (!InBandWindow(c, r)) {
                    ASSERT_EQ(m.genExcludedCount[c][r], 0) << c << ", " << r;
                }
                for (int k = 0; k < 9; ++k) ASSERT_TRUE(m.genExcluded.IsExcluded(k + 1, c, r));
            }
        }
        if (::testing::Test::HasFailure()) break;
    }
}

// Each call starts from scratch: the mask and the recorded counts left by
// earlier calls are rewritten before they are read, so junk in them changes
// nothing.
TEST(BuildSolutionGrid, StaleCountsFromEarlierAttemptsDoNotMatter) {
    SeededRandomSource first(77);
    PuzzleMaker reused(first);
    for (int i = 0; i < 50; ++i) reused.BuildSolutionGrid();
    const std::uint64_t before = reused.gridAttempts;

    // The same sequence of draws, continued on a maker whose arrays hold junk.
    SeededRandomSource second(77);
    PuzzleMaker junk(second);
    for (int i = 0; i < 50; ++i) junk.BuildSolutionGrid();
    for (auto& column : junk.genExcludedCount) column.fill(8);
    reused.BuildSolutionGrid();
    junk.BuildSolutionGrid();
    EXPECT_EQ(GridToText(reused.genGrid), GridToText(junk.genGrid));
    EXPECT_GT(reused.gridAttempts, before);
}

// A seed fixes the grid on every machine: the draws and their order are part of
// the behaviour, so any change to them shows here. Seed 25's grid repeats
// digits in some units and is returned all the same.
TEST(BuildSolutionGrid, SeedFixesTheGrid) {
    struct Case { std::uint64_t seed; const char* grid; std::uint64_t attempts; bool valid; };
    const Case kCases[] = {
        {1, "251496837376852419984173256762318594839524671145769328417635982623987145598241763", 1, true},
        {14, "284976315173852946659134287731495628598261473426387591917623854342518769865749132", 3, true},
        {25, "791258364635174982482639517917465238268713459354892176843521695126947843579386721", 1, false},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE("seed " + std::to_string(t.seed));
        SeededRandomSource random(t.seed);
        PuzzleMaker m(random);
        m.BuildSolutionGrid();
        EXPECT_EQ(GridToText(m.genGrid), t.grid);
        EXPECT_EQ(m.gridAttempts, t.attempts);
        EXPECT_EQ(DigitSum(m.genGrid), 405);
        EXPECT_EQ(test::IsValidSolution(m.genGrid), t.valid);
    }
}

// How often an attempt fails the completeness test (about one in five) and how
// often a returned grid repeats a digit in a unit (about one in fifteen).
// Printed, not asserted beyond loose bounds that only catch a broken generator.
TEST(BuildSolutionGrid, Statistics) {
    constexpr int kGrids = 20000;
    SeededRandomSource random(20240601);
    PuzzleMaker m(random);
    int repeated = 0;
    AttemptsSeen seen;
    for (int i = 0; i < kGrids; ++i) {
        const AttemptsSeen one = BuildSolutionGridLookingAtEachAttempt(m);
        seen.failed += one.failed;
        seen.deadEnds += one.deadEnds;
        if (!test::IsValidSolution(m.genGrid)) ++repeated;
    }
    const double failedShare = static_cast<double>(seen.failed) / static_cast<double>(m.gridAttempts);
    const double repeatedShare = static_cast<double>(repeated) / kGrids;
    std::cout << "grid attempts: " << m.gridAttempts << ", failed the completeness test: "
              << seen.failed << " (" << failedShare * 100 << " %, 1 in " << 1 / failedShare << ")\n"
              << "returned grids: " << kGrids << ", with a repeated digit: " << repeated << " ("
              << repeatedShare * 100 << " %, 1 in " << 1 / repeatedShare << ")\n";
    RecordProperty("failedAttemptShare", std::to_string(failedShare));
    RecordProperty("repeatedDigitShare", std::to_string(repeatedShare));
    EXPECT_EQ(seen.deadEnds, 0u);
    EXPECT_GT(failedShare, 0.05);
    EXPECT_LT(failedShare, 0.5);
    EXPECT_GT(repeated, 0) << "single fills judged on one mask must sometimes repeat a digit";
    EXPECT_LT(repeatedShare, 0.3);
}

}  // namespace
}  // namespace millet
