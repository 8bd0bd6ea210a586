// SPDX-License-Identifier: MIT
// Marking, masks and counts against a plain transcription of the marking rule,
// whatever happened to the grid in between: digits added, removed, put back or
// replaced, cubes cleared, and exclusions stored directly, over random
// sequences; and marking one cell against marking that cell alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "model/board_set.h"
#include "tests/support/reference_marking.h"

namespace millet {
namespace {

using test::ReferenceMark;
using test::ReferenceMask;

// One board set driven by random steps, next to a reference copy of it.
struct Pair {
    Grid grid{};
    ExclusionCube cube{};
    ExclusionCube refCube{};
    ExclusionMask refMask{};
    BoardSet Set() { return {grid, cube}; }
};

void RunRandomSteps(std::uint32_t seed) {
    std::mt19937 rng(seed);
    Pair p;
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int what = pick(100);
        const int c = pick(9), r = pick(9);
        if (what < 45) {
            p.grid[c][r] = static_cast<Byte>(pick(9) + 1);  // place or replace
            if (pick(2) == 0) {
                // Marking the one cell adds the marks of its digit alone.
                Grid alone{};
                alone[c][r] = p.grid[c][r];
                p.Set().MarkCell(c, r);
                ReferenceMark(alone, p.refCube);
                ASSERT_EQ(p.cube, p.refCube);
            }
        } else if (what < 55) {
            p.grid[c][r] = 0;  // remove: its marks stay
            p.Set().MarkCell(c, r);  // an empty cell adds nothing
            ASSERT_EQ(p.cube, p.refCube);
        } else if (what < 60) {
            // A direct store of 1, as the generator's steering exclusions make.
            const int k = pick(9);
            p.cube.RuleOut(k + 1, c, r);
            p.refCube.RuleOut(k + 1, c, r);
        } else if (what < 62) {
            p.Set().ClearExclusions();
            p.refCube = {};
        } else if (what < 64) {
            p.grid = {};
            p.Set().ClearExclusions();
            p.refCube = {};
        }
        if (pick(3) == 0) {
            p.Set().MarkExclusions();
            ReferenceMark(p.grid, p.refCube);
            ASSERT_EQ(p.cube, p.refCube);
            if (pick(2) == 0) {
                ReferenceMask(p.refCube, p.refMask);
                ASSERT_EQ(p.cube.Mask(), p.refMask);
            }
        }
    }
}

TEST(MarkExclusions, MatchesTheRuleOverRandomSteps) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunRandomSteps(seed);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A digit replaced after it was marked leaves the marks of both digits, and a
// removed digit put back adds nothing new.
TEST(MarkExclusions, ReplacedDigitKeepsOldMarks) {
    Pair p;
    p.grid[4][0] = 5;
    p.Set().MarkExclusions();
    p.grid[4][0] = 7;
    p.Set().MarkExclusions();
    EXPECT_EQ(p.cube.Mask()[0][0], 16 + 64);
    EXPECT_EQ(p.cube.Mask()[4][8], 16 + 64);
    EXPECT_EQ(p.cube.Mask()[4][0], 511);
    p.grid[4][0] = 0;
    p.Set().MarkExclusions();
    p.grid[4][0] = 7;
    p.Set().MarkExclusions();
    EXPECT_EQ(p.cube.Mask()[3][1], 16 + 64);
    p.Set().ClearExclusions();
    EXPECT_EQ(p.cube.Mask()[3][1], 0);
    p.Set().MarkExclusions();  // only 7 is left in the grid
    EXPECT_EQ(p.cube.Mask()[3][1], 64);
}

// The cube's entries, its masks and its counts say the same on random cubes,
// every bit of both words of every digit's set included.
TEST(ExclusionCube, EntriesMasksAndCountsAgreeOnRandomCubes) {
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        ExclusionCube cube{};
        ExclusionMask reference{};
        const std::uint32_t density = rng() % 100;
        for (int k = 0; k < 9; ++k)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 9; ++r)
                    if (rng() % 100 < density) cube.RuleOut(k + 1, c, r);
        const ExclusionMask mask = cube.Mask();
        ReferenceMask(cube, reference);
        ASSERT_EQ(mask, reference);
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 9; ++r) {
                int expected = 0;
                for (int k = 0; k < 9; ++k) expected += cube.IsExcluded(k + 1, c, r) ? 1 : 0;
                ASSERT_EQ(cube.Count(c, r), expected) << c << "," << r;
                ASSERT_EQ(cube.ExcludedDigits(c, r), mask[c][r]) << c << "," << r;
            }
        }
    }
}

}  // namespace
}  // namespace millet
