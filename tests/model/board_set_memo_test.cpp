// SPDX-License-Identifier: MIT
// Marking with a memo must leave exactly the cube and mask that marking every
// filled cell from scratch leaves, whatever happened to the grid in between:
// digits added, removed, put back or replaced, cubes cleared, and exclusions
// stored directly. Checked against a plain transcription of the marking rule
// over random sequences. Also the shortcut by which a cleared set takes over
// another set's marks.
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
    ExclusionMask mask{};
    MarkMemo memo;
    ExclusionCube refCube{};
    ExclusionMask refMask{};
    BoardSet Set() { return {grid, cube, &mask, &memo}; }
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
        } else if (what < 55) {
            p.grid[c][r] = 0;  // remove: its marks stay
        } else if (what < 60) {
            // A direct store of 1, as the generator's steering exclusions make.
            const int k = pick(9);
            p.cube[k][c][r] = 1;
            p.refCube[k][c][r] = 1;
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
                p.Set().BuildExclusionMask();
                ReferenceMask(p.refCube, p.refMask);
                ASSERT_EQ(p.mask, p.refMask);
            }
        }
    }
}

TEST(MarkExclusionsWithMemo, MatchesMarkingFromScratchOverRandomSteps) {
    for (std::uint32_t seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        RunRandomSteps(seed);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A digit replaced after it was marked leaves the marks of both digits, and a
// removed digit put back adds nothing new.
TEST(MarkExclusionsWithMemo, ReplacedDigitKeepsOldMarks) {
    {
        Pair p;
        p.grid[4][0] = 5;
        p.Set().MarkExclusions();
        p.grid[4][0] = 7;
        p.Set().MarkExclusions();
        p.Set().BuildExclusionMask();
        EXPECT_EQ(p.mask[0][0], 16 + 64);
        EXPECT_EQ(p.mask[4][8], 16 + 64);
        EXPECT_EQ(p.mask[4][0], 511);
        p.grid[4][0] = 0;
        p.Set().MarkExclusions();
        p.grid[4][0] = 7;
        p.Set().MarkExclusions();
        p.Set().BuildExclusionMask();
        EXPECT_EQ(p.mask[3][1], 16 + 64);
        p.Set().ClearExclusions();
        p.Set().BuildExclusionMask();
        EXPECT_EQ(p.mask[3][1], 0);
        p.Set().MarkExclusions();  // the memo was reset with the cube: 7 marked afresh
        p.Set().BuildExclusionMask();
        EXPECT_EQ(p.mask[3][1], 64);
    }
}

// A cleared set takes over a source's marks only when the source's cube holds
// exactly the marks of digits that stand in the same cells of its own grid;
// marking afterwards then leaves what marking the empty cube would.
TEST(AdoptMarks, TakesOverOnlyMarksThatFit) {
    const auto marksFromScratch = [](const Grid& grid) {
        ExclusionCube cube{};
        ReferenceMark(grid, cube);
        return cube;
    };
    Pair source;
    source.grid[0][0] = 5;
    source.grid[4][4] = 2;
    source.Set().ClearExclusions();
    source.Set().MarkExclusions();

    struct Case {
        const char* name;
        int column, row, digit;  // the one cell in which the grid differs from the source's
        bool adopts;
    };
    const Case kCases[] = {
        {"same grid", 0, 0, 5, true},
        {"one more digit", 8, 8, 7, true},
        {"a marked digit changed", 4, 4, 3, false},
        {"a marked digit removed", 0, 0, 0, false},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        Pair p;
        p.grid = source.grid;
        p.grid[t.column][t.row] = static_cast<Byte>(t.digit);
        p.Set().ClearExclusions();
        EXPECT_EQ(p.Set().AdoptMarks(source.Set()), t.adopts);
        if (!t.adopts) {
            EXPECT_EQ(p.cube, ExclusionCube{});
        }
        p.Set().MarkExclusions();
        EXPECT_EQ(p.cube, marksFromScratch(p.grid));
        // Only once: the cube is no longer empty.
        EXPECT_FALSE(p.Set().AdoptMarks(source.Set()));
    }

    // A source whose marked digit was replaced holds the marks of both: no longer exact.
    source.grid[0][0] = 6;
    source.Set().MarkExclusions();
    Pair p;
    p.grid = source.grid;
    p.Set().ClearExclusions();
    EXPECT_FALSE(p.Set().AdoptMarks(source.Set()));
    // Cleared and marked again, it is.
    source.Set().ClearExclusions();
    source.Set().MarkExclusions();
    EXPECT_TRUE(p.Set().AdoptMarks(source.Set()));
    p.Set().MarkExclusions();
    EXPECT_EQ(p.cube, marksFromScratch(p.grid));
}

TEST(MaskFromCube, VectorAndScalarAgreeOnRandomCubes) {
    std::mt19937 rng(7);
    for (int n = 0; n < 500; ++n) {
        ExclusionCube cube{};
        const std::uint32_t density = rng() % 100;
        for (auto& plane : cube)
            for (auto& column : plane)
                for (Byte& entry : column) entry = rng() % 100 < density ? 1 : 0;
        ExclusionMask fast{}, scalar{}, reference{};
        MaskFromCube(cube, fast);
        MaskFromCubeScalar(cube, scalar);
        ReferenceMask(cube, reference);
        ASSERT_EQ(fast, reference);
        ASSERT_EQ(scalar, reference);

        Grid counts{};
        CountExclusions(cube, counts);
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 9; ++r) {
                int expected = 0;
                for (int k = 0; k < 9; ++k) expected += cube[k][c][r];
                ASSERT_EQ(counts[c][r], expected) << c << "," << r;
            }
        }
    }
}

}  // namespace
}  // namespace millet
