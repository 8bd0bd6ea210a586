// SPDX-License-Identifier: MIT
// Given pattern generator: the worked example through scripted draws, and the
// shape of the patterns over a fixed-seed sweep.
#include <gtest/gtest.h>

#include <cstdint>
#include <iostream>
#include <string>

#include "solver/puzzle_maker.h"
#include "tests/support/scripted_random.h"

namespace millet {
namespace {

using test::ScriptedRandomSource;

// The pattern as nine rows of nine, 'X' for a given.
std::string PatternRows(const Grid& pattern) {
    std::string text;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) text += pattern[c][r] == 1 ? 'X' : (pattern[c][r] == 0 ? '.' : '?');
        text += '\n';
    }
    return text;
}

int Givens(const Grid& pattern) {
    int n = 0;
    for (const auto& column : pattern)
        for (Byte v : column) n += v;
    return n;
}

int RowGivens(const Grid& pattern, int row) {
    int n = 0;
    for (int c = 0; c < 9; ++c) n += pattern[c][row];
    return n;
}

// rowOrder (2, 0, 3, 1), columnOrder (1, 3, 0, 2), middlePicks (1, 2), the
// upper extra given at (0, 0) and the lower one at (3, 3). Rejected draws are
// mixed in: a value already taken in a permutation, and an extra given that
// first lands on a permutation cell.
void PushWorkedExample(ScriptedRandomSource& random, int builderChoice) {
    random.PushDraw(2, builderChoice - 1);
    for (int v : {2, 2, 0, 3, 0, 1}) random.PushDraw(4, v);  // rowOrder, 2 and 0 redrawn
    for (int v : {1, 3, 1, 0, 2}) random.PushDraw(4, v);     // columnOrder, 1 redrawn
    random.PushDraw(2, 1);                                   // middlePicks(0) = 1
    random.PushDraw(2, 0);                                   // middlePicks(1) = 2
    random.PushDraw(2, 0);                                   // upper: (3, 0) is taken...
    random.PushDraw(4, 3);
    random.PushDraw(2, 0);                                   // ...then (0, 0)
    random.PushDraw(4, 0);
    random.PushDraw(2, 0);                                   // lower: (1, 2) is taken...
    random.PushDraw(4, 1);
    random.PushDraw(2, 1);                                   // ...then (3, 3)
    random.PushDraw(4, 3);
}

const char* const kWorkedExample =
    "X..X.X..X\n"
    "..X.X.X..\n"
    ".X..X..X.\n"
    "X..X.X..X\n"
    ".XX...XX.\n"
    "X..X.X..X\n"
    ".X..X..X.\n"
    "..X.X.X..\n"
    "X..X.X..X\n";

TEST(BuildGivenPattern, WorkedExampleGivesTheTable) {
    struct Case { const char* name; int choice; int centre; int givens; };
    const Case kCases[] = {
        {"first builder: no centre", 1, 0, 32},
        {"second builder: centre added", 2, 1, 33},
    };
    for (const Case& t : kCases) {
        SCOPED_TRACE(t.name);
        ScriptedRandomSource random;
        PushWorkedExample(random, t.choice);
        PuzzleMaker m(random);
        for (auto& column : m.givenPattern) column.fill(1);  // overwritten completely
        m.BuildGivenPattern();
        EXPECT_EQ(random.Left(), 0u);
        Grid expected = m.givenPattern;
        expected[4][4] = 0;
        EXPECT_EQ(PatternRows(expected), kWorkedExample);
        EXPECT_EQ(m.givenPattern[4][4], t.centre);
        EXPECT_EQ(Givens(m.givenPattern), t.givens);
    }
}

// Cells the builders do not set are copies of the sources, 0 included, so
// givens standing in the targets from before are wiped.
TEST(MirrorPattern, TargetsTakeTheSourceValue) {
    ScriptedRandomSource random;
    PuzzleMaker m(random);
    for (auto& column : m.givenPattern) column.fill(1);
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) m.givenPattern[c][r] = 0;
    for (int r = 0; r < 4; ++r) m.givenPattern[4][r] = 0;
    m.givenPattern[1][2] = 1;
    m.givenPattern[4][3] = 1;
    m.MirrorPattern();
    EXPECT_EQ(PatternRows(m.givenPattern),
              ".........\n"
              ".........\n"
              ".X.....X.\n"
              "....X....\n"
              "...XXX...\n"
              "....X....\n"
              ".X.....X.\n"
              ".........\n"
              ".........\n");
}

TEST(BuildGivenPattern, ShapeHoldsOverManySeeds) {
    constexpr int kPatterns = 10000;
    SeededRandomSource random(4242);
    PuzzleMaker m(random);
    int withCentre = 0;
    for (int i = 0; i < kPatterns; ++i) {
        m.BuildGivenPattern();
        const Grid& p = m.givenPattern;
        SCOPED_TRACE("pattern " + std::to_string(i) + "\n" + PatternRows(p));
        const int givens = Givens(p);
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 9; ++r) {
                ASSERT_LE(p[c][r], 1);
                ASSERT_EQ(p[c][r], p[8 - c][r]);
                ASSERT_EQ(p[c][r], p[c][8 - r]);
            }
        }
        if (p[4][4] == 1) {
            ASSERT_EQ(givens, 33);
            ++withCentre;
        } else {
            ASSERT_EQ(givens, 32);
        }
        for (int r = 0; r < 4; ++r) {
            ASSERT_EQ(p[r][4], p[4][r]);
            ASSERT_EQ(p[4][8 - r], p[4][r]);
            ASSERT_EQ(p[8 - r][4], p[4][r]);
        }
        ASSERT_EQ(p[4][0] + p[4][1], 1);
        ASSERT_EQ(p[4][2] + p[4][3], 1);
        // The quarter: one permutation cell per row and column plus one extra
        // in each half.
        int quarterTop = 0, quarterBottom = 0;
        for (int c = 0; c < 4; ++c) {
            int inColumn = 0;
            for (int r = 0; r < 4; ++r) {
                inColumn += p[c][r];
                (r < 2 ? quarterTop : quarterBottom) += p[c][r];
            }
            ASSERT_GE(inColumn, 1);
        }
        ASSERT_EQ(quarterTop, 3);
        ASSERT_EQ(quarterBottom, 3);
        for (int r = 0; r < 4; ++r) {
            int inRow = 0;
            for (int c = 0; c < 4; ++c) inRow += p[c][r];
            ASSERT_GE(inRow, 1);
        }
        for (int r : {0, 2, 5, 7}) ASSERT_EQ(RowGivens(p, r) + RowGivens(p, r + 1), 7);
        for (int r = 0; r < 9; ++r) {
            if (r == 4) continue;
            ASSERT_GE(RowGivens(p, r), 2);
            ASSERT_LE(RowGivens(p, r), 5);
        }
        ASSERT_EQ(RowGivens(p, 4), 4 + p[4][4]);
        if (::testing::Test::HasFailure()) break;
    }
    const double share = static_cast<double>(withCentre) / kPatterns;
    std::cout << "patterns with the centre: " << withCentre << " of " << kPatterns << "\n";
    EXPECT_GT(share, 0.47);
    EXPECT_LT(share, 0.53);
}

// A seed fixes the pattern on every machine.
TEST(BuildGivenPattern, SeedFixesThePattern) {
    SeededRandomSource random(9);
    PuzzleMaker m(random);
    m.BuildGivenPattern();
    EXPECT_EQ(PatternRows(m.givenPattern),
              "..X.X.X..\n"
              "XX.....XX\n"
              "..XXXXX..\n"
              "X.......X\n"
              "X.X.X.X.X\n"
              "X.......X\n"
              "..XXXXX..\n"
              "XX.....XX\n"
              "..X.X.X..\n");
}

}  // namespace
}  // namespace millet
