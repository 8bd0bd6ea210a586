// SPDX-License-Identifier: MIT
// Exclusion marking, masks and clearing on one board set.
#include "model/board_set.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridFromText;

struct Sets {
    Grid grid{};
    ExclusionCube cube{};
    ExclusionMask mask{};
    BoardSet Set() { return {grid, cube}; }
    void MarkAndBuild() {
        Set().MarkExclusions();
        mask = cube.Mask();
    }
};

bool SharesUnit(int c1, int r1, int c2, int r2) {
    return c1 == c2 || r1 == r2 || (c1 / 3 == c2 / 3 && r1 / 3 == r2 / 3);
}

const char* const kSolved = test::kSolvedGridText;

TEST(MarkExclusions, EmptyGridLeavesCubeAndMaskZero) {
    Sets s;
    s.MarkAndBuild();
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) ASSERT_FALSE(s.cube.IsExcluded(k + 1, c, r));
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r) ASSERT_EQ(s.mask[c][r], 0);
}

// A digit marks its own cell fully and its digit plane at exactly its 20
// peers; nothing else. Checked for the middle of an edge and for box corners,
// where an off-by-one in the box arithmetic would reach the neighbouring box,
// alone and with two box corners that touch diagonally marked together.
TEST(MarkExclusions, DigitsMarkTheirCellsAndExactlyTheirPeers) {
    struct Placed { int column, row, digit; };
    // No two digits of a case share a unit, so their marks never overlap.
    struct Case { const char* name; std::vector<Placed> digits; };
    const Case kCases[] = {
        {"5 at top edge (4, 0)", {{4, 0, 5}}},
        {"box corner (2, 2)", {{2, 2, 1}}},
        {"box corner (3, 3)", {{3, 3, 9}}},
        {"board corner (8, 8)", {{8, 8, 7}}},
        {"board corner (0, 0)", {{0, 0, 3}}},
        {"box corners (2, 2) and (3, 3) together", {{2, 2, 4}, {3, 3, 6}}},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        Sets s;
        for (const Placed& p : t.digits) s.grid[p.column][p.row] = static_cast<Byte>(p.digit);
        s.MarkAndBuild();
        const auto excluded = [&](int k, int c, int r) {
            for (const Placed& p : t.digits) {
                const bool self = c == p.column && r == p.row;
                if (self || (k == p.digit - 1 && SharesUnit(c, r, p.column, p.row))) return true;
            }
            return false;
        };
        int marked = 0;
        for (int k = 0; k < 9; ++k) {
            for (int c = 0; c < 9; ++c) {
                for (int r = 0; r < 9; ++r) {
                    ASSERT_EQ(s.cube.IsExcluded(k + 1, c, r), excluded(k, c, r)) << "digit " << k + 1 << " at " << c << "," << r;
                    marked += s.cube.IsExcluded(k + 1, c, r) ? 1 : 0;
                }
            }
        }
        EXPECT_EQ(marked, 29 * static_cast<int>(t.digits.size()));
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 9; ++r) {
                int expected = 0;
                for (int k = 0; k < 9; ++k) expected |= excluded(k, c, r) ? 1 << k : 0;
                ASSERT_EQ(s.mask[c][r], expected) << c << "," << r;
            }
        }
    }
}

TEST(MarkExclusions, CompleteGridExcludesEverything) {
    Sets s;
    s.grid = GridFromText(kSolved);
    s.MarkAndBuild();
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) ASSERT_TRUE(s.cube.IsExcluded(k + 1, c, r));
    for (int c = 0; c < 9; ++c)
        for (int r = 0; r < 9; ++r) ASSERT_EQ(s.mask[c][r], 511);
}

// An empty cell whose peers hold eight different digits is left with one
// possible digit, and the mask names it.
TEST(Mask, CellWithOneDigitLeftReadsItsSingleValue) {
    for (int missing = 1; missing <= 9; ++missing) {
        SCOPED_TRACE("missing digit " + std::to_string(missing));
        Sets s;
        s.grid = GridFromText(kSolved);
        // Empty the whole box of (4, 4) and its row and column except the cell's
        // peers that must keep the other eight digits: simply empty the cell
        // holding `missing` in the middle box.
        int mc = -1, mr = -1;
        for (int c = 3; c < 6; ++c)
            for (int r = 3; r < 6; ++r)
                if (s.grid[c][r] == missing) { mc = c; mr = r; }
        s.grid[mc][mr] = 0;
        s.MarkAndBuild();
        EXPECT_EQ(s.mask[mc][mr], OnlyDigitMask(missing));
    }
    EXPECT_EQ(OnlyDigitMask(7), 447);
    EXPECT_EQ(OnlyDigitMask(1), 510);
    EXPECT_EQ(OnlyDigitMask(9), 255);
}

TEST(MarkExclusions, MarkingTwiceEqualsMarkingOnce) {
    Sets once, twice;
    once.grid = twice.grid = GridFromText(
        "5.......3" ".2..7...." "...9...1." "........." "....5...." "...1....." "7.......2" "........." "..8.....9");
    once.Set().MarkExclusions();
    twice.Set().MarkExclusions();
    twice.Set().MarkExclusions();
    EXPECT_EQ(once.cube, twice.cube);
}

TEST(MarkExclusions, RemovedDigitKeepsItsMarksUntilCleared) {
    Sets s;
    s.grid[4][0] = 5;
    s.Set().MarkExclusions();
    s.grid[4][0] = 0;
    s.MarkAndBuild();
    EXPECT_EQ(s.mask[4][0], 511);
    EXPECT_TRUE(s.cube.IsExcluded(5, 0, 0));
    s.Set().ClearExclusions();
    s.MarkAndBuild();
    EXPECT_EQ(s.mask[4][0], 0);
    EXPECT_FALSE(s.cube.IsExcluded(5, 0, 0));
}

TEST(MarkExclusions, RepeatedDigitsOnlyOverlap) {
    Sets s;
    s.grid[0][0] = 5;
    s.grid[7][0] = 5;
    s.MarkAndBuild();
    EXPECT_EQ(s.mask[0][0], 511);
    EXPECT_EQ(s.mask[7][0], 511);
    EXPECT_EQ(s.mask[3][0], 16);
    EXPECT_EQ(s.mask[7][5], 16);
    EXPECT_EQ(s.mask[5][5], 0);
}

TEST(ClearExclusions, ZeroesCubeOnlyAndLeavesGridAndMask) {
    Sets s;
    s.grid = GridFromText(kSolved);
    s.MarkAndBuild();
    s.Set().ClearExclusions();
    for (int k = 0; k < 9; ++k)
        for (int c = 0; c < 9; ++c)
            for (int r = 0; r < 9; ++r) ASSERT_FALSE(s.cube.IsExcluded(k + 1, c, r));
    EXPECT_EQ(s.grid, GridFromText(kSolved));
    EXPECT_EQ(s.mask[0][0], 511);
}

// The mask is the cube as it stands: entries stored directly show, and
// clearing leaves nothing of them.
TEST(Mask, ReadsTheCubeAsItStands) {
    Sets s;
    s.cube.RuleOut(3, 1, 1);
    s.cube.RuleOut(9, 1, 1);
    s.mask = s.cube.Mask();
    EXPECT_EQ(s.mask[1][1], 4 + 256);
    EXPECT_EQ(s.mask[0][0], 0);
    s.Set().ClearExclusions();
    EXPECT_EQ(s.cube.Mask()[1][1], 0);
}

}  // namespace
}  // namespace millet
