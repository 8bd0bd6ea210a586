// SPDX-License-Identifier: MIT
// The solution count: the right count and first solution on boards of every
// kind, a decision within a few guesses on the hardest boards found, and the
// budget as a hard bound.
#include "solver/solution_count.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <random>
#include <string>

#include "tests/support/grid_text.h"
#include "tests/support/solution_counter.h"

namespace millet {
namespace {

using test::GridFromText;
using test::kSolvedGridText;

// A puzzle with one solution that singles alone do not finish.
constexpr const char* kHard = "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..";
constexpr const char* kHardSolution =
    "812753649943682175675491283154237896369845721287169534521974368438526917796318452";

bool KeepsGivens(const Grid& solution, const Grid& givens) {
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            if (givens[c][r] != 0 && solution[c][r] != givens[c][r]) return false;
        }
    }
    return true;
}

TEST(SolutionsOf, CountsUpToTwoAndGivesTheFirst) {
    struct Case {
        const char* name;
        std::string givens;
        int count;
        const char* first;  // when there is one solution
    };
    const std::string dots(81, '.');
    const Case cases[] = {
        {"finished by the singles",
         "5346.....672.9534.198.4256785976..23426.5.7..713..4.56961537284287419635345286179", 1, kSolvedGridText},
        {"found by the search", kHard, 1, kHardSolution},
        {"a full grid", kSolvedGridText, 1, kSolvedGridText},
        {"an empty grid", dots, 2, nullptr},
        {"a repeated given", std::string("5") + dots.substr(1, 8) + "5" + dots.substr(10), 0, nullptr},
        {"two digits swapped in a full grid", std::string("35") + std::string(kSolvedGridText).substr(2), 0, nullptr},
        {"a full grid whose last cell repeats a digit", std::string(kSolvedGridText).substr(0, 80) + "7", 0, nullptr},
        {"one digit short of a full grid", std::string(kSolvedGridText).substr(0, 80) + ".", 1, kSolvedGridText},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Solutions s = SolutionsOf(GridFromText(c.givens));
        EXPECT_TRUE(s.decided);
        EXPECT_EQ(s.count, c.count);
        if (c.first != nullptr) {
            EXPECT_EQ(s.first, GridFromText(c.first));
        }
    }
}

// Boards on which a search with singles alone after each guess, the cell
// with the fewest digits first, made tens of thousands to over a million
// guesses (the figure in each row): random boards of 16 to 21 givens, most
// of them with no solution, and the hardest puzzles with one. Each is decided in
// a few dozen guesses now, and every count is the one that exhaustive search
// found.
TEST(SolutionsOf, DecidesTheHardestBoardsFoundInFewGuesses) {
    struct Case {
        const char* givens;
        int count;
        long formerGuesses;
    };
    const Case cases[] = {
        {"..8..2......3.....9......................37.1.....5..9...9........8..9..29....35.", 0, 2392588},
        {"......5.....9..7...3....98......18......................68.9...3...57...1.4......", 0, 1781351},
        {".....................56..8.........1...6....57...3...99..215............1.59.....", 0, 1667619},
        {"..3....1...9.....4..7......25..9.............67............265.......7......1...8", 0, 1419828},
        {"5....7..4.....42.........1....2........1......75....4..........1467.5............", 0, 1364620},
        {".5....3..............4..1.5...2......37....8...2..........5.8..1.......3......5.1", 0, 739470},
        {"....8....31..........3.6..1.5..7..9..6.............2.....26..15...........3......", 2, 626935},
        {"2....1...1..7.6.........8..7.2..34..................6...6..9.....9..........172..", 0, 501727},
        {"2.......4........81..............8....7....9.....25.........9..7.3..6...6..37....", 0, 264814},
        {"..7..............4....3...5.........1.3...5..9......7..5..........4.62.......24.6", 0, 236612},
        {".......8.4........1.37.......1......9....3..27...............73.3..7.294.........", 2, 202159},
        {".57...9.4.....................3.......15......9..2.1.......3....8....46..64.....8", 0, 143211},
        {"859......................7....2........6...27..8...............7.2....16.167....2", 2, 70441},
        {"..2.....87.63..............6........2..........7...............1.368.4.9.....15..", 2, 257560},
        // Hard for a search that guesses the first of the cells with the
        // fewest digits: 4,175 guesses with subsets and locked digits too.
        {".3..8...2.......1.1...5.....2.5..3...5.8....1..7.34...2...7..........14...84.....", 2, 0},
        {kHard, 1, 0},
        {"1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..", 1, 0},
        {"12.3....435....1....4........54..2..6...7.........8.9...31..5.......9.7.....6...8", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.givens);
        const Grid givens = GridFromText(c.givens);
        const Solutions s = SolutionsOf(givens);
        EXPECT_TRUE(s.decided);
        EXPECT_EQ(s.count, c.count);
        EXPECT_LE(s.nodes, 300);
        if (s.count > 0) {
            EXPECT_TRUE(test::IsValidSolution(s.first));
            EXPECT_TRUE(KeepsGivens(s.first, givens));
        }
    }
}

// Random sparse boards of 8 to 26 givens that repeat no digit, and boards
// cut out of a solved grid: every one decided in a few guesses, and a
// solution found is a solved grid that keeps the givens. Where the givens
// are many enough for it, the independent counter agrees on the count.
TEST(SolutionsOf, DecidesRandomBoardsInFewGuesses) {
    std::mt19937 random(20261225);
    const Grid solved = GridFromText(kSolvedGridText);
    long most = 0;
    int counts[3] = {};
    for (int i = 0; i < 4000; ++i) {
        Grid givens{};
        const int wanted = 8 + static_cast<int>(random() % 19);
        if (i % 2 == 0) {
            // Random digits in random cells, skipping any that repeats a digit.
            for (int placed = 0, tries = 0; placed < wanted && tries < 1000; ++tries) {
                const int c = static_cast<int>(random() % 9), r = static_cast<int>(random() % 9);
                const Byte d = static_cast<Byte>(1 + random() % 9);
                if (givens[c][r] != 0) continue;
                bool repeats = false;
                for (int k = 0; k < kSide; ++k) {
                    repeats = repeats || givens[k][r] == d || givens[c][k] == d;
                    repeats = repeats || givens[c / 3 * 3 + k % 3][r / 3 * 3 + k / 3] == d;
                }
                if (repeats) continue;
                givens[c][r] = d;
                ++placed;
            }
        } else {
            // Cells of a solved grid with its digits relabelled: at least one solution.
            std::array<Byte, 10> relabel{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
            std::shuffle(relabel.begin() + 1, relabel.end(), random);
            for (int placed = 0; placed < wanted;) {
                const int c = static_cast<int>(random() % 9), r = static_cast<int>(random() % 9);
                if (givens[c][r] != 0) continue;
                givens[c][r] = relabel[solved[c][r]];
                ++placed;
            }
        }
        const Solutions s = SolutionsOf(givens);
        SCOPED_TRACE(::testing::Message() << "board " << i << ": " << test::GridToText(givens));
        ASSERT_TRUE(s.decided);
        most = std::max(most, s.nodes);
        ++counts[s.count];
        EXPECT_LE(s.nodes, 150);  // 70 at most over a million such boards when this was written
        if (i % 2 == 1) {
            EXPECT_GE(s.count, 1);
        }
        if (wanted >= 24) {
            EXPECT_EQ(s.count, test::CountSolutions(givens));
        }
        if (s.count > 0) {
            EXPECT_TRUE(test::IsValidSolution(s.first));
            EXPECT_TRUE(KeepsGivens(s.first, givens));
        }
    }
    RecordProperty("most_guesses", static_cast<int>(most));
    std::printf("most guesses on one board: %ld; none %d, one %d, many %d\n", most, counts[0], counts[1], counts[2]);
}

// The budget is a hard bound: a search that runs out of it says it could not
// decide; the default budget decides the same board.
TEST(SolutionsOf, OutOfBudgetSaysItCouldNotDecide) {
    const Grid hard = GridFromText(kHard);
    for (const long budget : {1L, 2L, 10L}) {
        SCOPED_TRACE(budget);
        const Solutions s = SolutionsOf(hard, budget);
        EXPECT_FALSE(s.decided);
        EXPECT_EQ(s.nodes, budget);
        EXPECT_LE(s.count, 1);
    }
    const Solutions whole = SolutionsOf(hard);
    EXPECT_TRUE(whole.decided);
    EXPECT_GT(whole.nodes, 10);
    // A board decided by reasoning alone needs no budget at all.
    const Solutions none = SolutionsOf(GridFromText(kSolvedGridText), 0);
    EXPECT_TRUE(none.decided);
    EXPECT_EQ(none.count, 1);
}

}  // namespace
}  // namespace millet
