// SPDX-License-Identifier: MIT
// Puzzles made from many seeds, at both levels, checked against what every
// accepted puzzle must be: exactly one solution (counted by the independent
// backtracking counter), equal to solveGrid; 32 or 33 givens in a pattern
// mirrored about the middle row and column; and reachable from the givens by
// the level's techniques alone (checked by a separate, simple propagation
// below that shares no code with the program's solver).
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"
#include "tests/support/solution_counter.h"

namespace millet {
namespace {

using test::GridToRows;

// Seeds 1..1000 per level, in four blocks that run as separate tests so that
// a parallel test run spreads them out.
constexpr int kSeedsPerLevel = 1000;
constexpr int kBlocks = 4;
constexpr int kSeedsPerBlock = kSeedsPerLevel / kBlocks;

// Digits 1..9 as bits 0..8 that no filled peer of (c, r) holds.
int Candidates(const Grid& g, int c, int r) {
    int used = 0;
    for (int i = 0; i < 9; ++i) {
        if (g[i][r] != 0) used |= 1 << (g[i][r] - 1);
        if (g[c][i] != 0) used |= 1 << (g[c][i] - 1);
        const int x = c / 3 * 3 + i % 3, y = r / 3 * 3 + i / 3;
        if (g[x][y] != 0) used |= 1 << (g[x][y] - 1);
    }
    return 0x1FF & ~used;
}

// Places every hidden single of one unit given as nine cells; true if any.
bool PlaceUnitHiddenSingles(Grid& g, const int (&cells)[9][2]) {
    bool placed = false;
    for (int d = 1; d <= 9; ++d) {
        int count = 0, at = -1;
        bool present = false;
        for (int i = 0; i < 9; ++i) {
            const int c = cells[i][0], r = cells[i][1];
            if (g[c][r] == d) present = true;
            if (g[c][r] == 0 && (Candidates(g, c, r) >> (d - 1) & 1)) {
                ++count;
                at = i;
            }
        }
        if (!present && count == 1) {
            g[cells[at][0]][cells[at][1]] = static_cast<Byte>(d);
            placed = true;
        }
    }
    return placed;
}

// Applies the techniques until none places anything. Boxes only for "簡単";
// boxes, rows, columns and naked singles for "簡単 +".
Grid Propagate(Grid g, Level level) {
    bool progress = true;
    while (progress) {
        progress = false;
        for (int u = 0; u < 9; ++u) {
            int box[9][2], row[9][2], column[9][2];
            for (int i = 0; i < 9; ++i) {
                box[i][0] = u % 3 * 3 + i % 3;
                box[i][1] = u / 3 * 3 + i / 3;
                row[i][0] = i;
                row[i][1] = u;
                column[i][0] = u;
                column[i][1] = i;
            }
            progress |= PlaceUnitHiddenSingles(g, box);
            if (level == Level::EasyPlus) {
                progress |= PlaceUnitHiddenSingles(g, row);
                progress |= PlaceUnitHiddenSingles(g, column);
            }
        }
        if (level == Level::EasyPlus) {
            for (int c = 0; c < 9; ++c) {
                for (int r = 0; r < 9; ++r) {
                    const int cand = Candidates(g, c, r);
                    if (g[c][r] == 0 && cand != 0 && (cand & (cand - 1)) == 0) {
                        g[c][r] = static_cast<Byte>(__builtin_ctz(static_cast<unsigned>(cand)) + 1);
                        progress = true;
                    }
                }
            }
        }
    }
    return g;
}

void CheckAcceptedPuzzles(Level level, int firstSeed, int lastSeed) {
    std::uint64_t attempts = 0;
    for (int seed = firstSeed; seed <= lastSeed; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        SeededRandomSource random(static_cast<std::uint64_t>(seed));
        PuzzleMaker maker(random);
        maker.attemptLimit = test::kAttemptCap;
        ASSERT_TRUE(maker.MakePuzzle(level)) << "no puzzle within " << test::kAttemptCap << " attempts";
        attempts += maker.createAttempts;
        ASSERT_EQ(maker.probeFailed, 0);
        ASSERT_EQ(maker.invalidSolution, 0);

        Grid solution{};
        ASSERT_EQ(test::CountSolutions(maker.trialGrid, 2, &solution), 1) << GridToRows(maker.trialGrid);
        ASSERT_TRUE(test::IsValidSolution(maker.solveGrid));
        ASSERT_EQ(GridToRows(solution), GridToRows(maker.solveGrid));

        int givens = 0, rowZero = 0;
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                const Byte p = maker.givenPattern[c][r];
                ASSERT_EQ(p, maker.givenPattern[8 - c][r]);
                ASSERT_EQ(p, maker.givenPattern[c][8 - r]);
                // Givens stand exactly at the pattern, holding the generated
                // digit everywhere except possibly the probed cell.
                ASSERT_EQ(maker.trialGrid[c][r] != 0, p == 1);
                if (p == 1 && !(c == maker.probeCell && r == 0)) {
                    ASSERT_EQ(maker.trialGrid[c][r], maker.genGrid[c][r]);
                }
                givens += p;
                if (r == 0) rowZero += p;
            }
        }
        ASSERT_TRUE(givens == 32 || givens == 33) << givens;
        ASSERT_GE(rowZero, 1);
        ASSERT_EQ(maker.givenPattern[maker.probeCell][0], 1);

        ASSERT_EQ(GridToRows(Propagate(maker.trialGrid, level)), GridToRows(solution));
    }
    testing::Test::RecordProperty("attempts", static_cast<int>(attempts));
}

struct SeedBlock {
    Level level;
    int block;  // 0..kBlocks - 1

    int FirstSeed() const { return 1 + block * kSeedsPerBlock; }
    int LastSeed() const { return (block + 1) * kSeedsPerBlock; }
};

// How the test's parameter shows in its name and messages.
void PrintTo(const SeedBlock& b, std::ostream* out) {
    *out << (b.level == Level::Easy ? "easy" : "easy-plus") << " seeds " << b.FirstSeed() << " to " << b.LastSeed();
}

class AcceptedPuzzleSeeds : public ::testing::TestWithParam<SeedBlock> {};

TEST_P(AcceptedPuzzleSeeds, HaveOneSolutionReachedByTheLevel) {
    const SeedBlock b = GetParam();
    CheckAcceptedPuzzles(b.level, b.FirstSeed(), b.LastSeed());
}

std::vector<SeedBlock> AllBlocks() {
    std::vector<SeedBlock> blocks;
    for (Level level : {Level::Easy, Level::EasyPlus}) {
        for (int block = 0; block < kBlocks; ++block) blocks.push_back({level, block});
    }
    return blocks;
}

INSTANTIATE_TEST_SUITE_P(Seeds, AcceptedPuzzleSeeds, ::testing::ValuesIn(AllBlocks()),
                         [](const ::testing::TestParamInfo<SeedBlock>& info) {
                             const SeedBlock& b = info.param;
                             return std::string(b.level == Level::Easy ? "Easy" : "EasyPlus") + "_seeds_" +
                                    std::to_string(b.FirstSeed()) + "_to_" + std::to_string(b.LastSeed());
                         });

// A puzzle made again from the same seed is the same puzzle.
TEST(AcceptedPuzzles, SeedFixesThePuzzle) {
    for (Level level : {Level::Easy, Level::EasyPlus}) {
        SeededRandomSource a(42), b(42);
        PuzzleMaker first(a), second(b);
        first.attemptLimit = second.attemptLimit = test::kAttemptCap;
        ASSERT_TRUE(first.MakePuzzle(level));
        ASSERT_TRUE(second.MakePuzzle(level));
        EXPECT_EQ(first.trialGrid, second.trialGrid);
        EXPECT_EQ(first.solveGrid, second.solveGrid);
    }
}

}  // namespace
}  // namespace millet
