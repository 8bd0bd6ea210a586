// Marking with a memo must leave exactly the cube and mask that marking every
// filled cell from scratch leaves, whatever happened to the grid in between:
// digits added, removed, put back or replaced, cubes cleared, and (for a set
// whose mask is rebuilt from the cube) exclusions stored directly. Checked
// against a plain transcription of the marking rule over random sequences.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "model/board_set.h"

namespace millet {
namespace {

// The marking rule written out entry by entry.
void ReferenceMark(const Grid& grid, ExclusionCube& cube) {
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            const int d = grid[c][r];
            if (d == 0) continue;
            for (int e = 0; e < 9; ++e) cube[e][c][r] = 1;
            for (int x = 0; x < 9; ++x) cube[d - 1][x][r] = 1;
            for (int y = 0; y < 9; ++y) cube[d - 1][c][y] = 1;
            for (int x = c / 3 * 3; x < c / 3 * 3 + 3; ++x)
                for (int y = r / 3 * 3; y < r / 3 * 3 + 3; ++y) cube[d - 1][x][y] = 1;
        }
    }
}

void ReferenceMask(const ExclusionCube& cube, ExclusionMask& mask) {
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            int m = 0;
            for (int k = 0; k < 9; ++k) m += cube[k][c][r] * (1 << k);
            mask[c][r] = static_cast<std::int16_t>(m);
        }
    }
}

// One board set driven by random steps, next to a reference copy of it.
struct Pair {
    explicit Pair(bool keepsBits) : memo(keepsBits) {}
    Grid grid{};
    ExclusionCube cube{};
    ExclusionMask mask{};
    MarkMemo memo;
    ExclusionCube refCube{};
    ExclusionMask refMask{};
    BoardSet Set() { return {grid, cube, &mask, &memo}; }
};

void RunRandomSteps(bool keepsBits, std::uint32_t seed) {
    std::mt19937 rng(seed);
    Pair p(keepsBits);
    const auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    for (int step = 0; step < 400; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        const int what = pick(100);
        const int c = pick(9), r = pick(9);
        if (what < 45) {
            p.grid[c][r] = static_cast<Byte>(pick(9) + 1);  // place or replace
        } else if (what < 55) {
            p.grid[c][r] = 0;  // remove: its marks stay
        } else if (what < 60 && !keepsBits) {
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
        RunRandomSteps(false, seed);
        RunRandomSteps(true, seed);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

// A digit replaced after it was marked leaves the marks of both digits, and a
// removed digit put back adds nothing new; the kept bits follow the cube.
TEST(MarkExclusionsWithMemo, ReplacedDigitKeepsOldMarks) {
    for (const bool keepsBits : {false, true}) {
        SCOPED_TRACE(keepsBits ? "with bits" : "without bits");
        Pair p(keepsBits);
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
