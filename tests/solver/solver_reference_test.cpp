// SPDX-License-Identifier: MIT
// The solver's passes and levels against a plain transcription of the rules,
// entry by entry on the cube and the mask, over random boards: partly emptied
// solutions, some with a digit changed so that they have no solution and
// passes meet two digits for one cell or one digit for two cells. The program
// reads every unit's hidden singles from its masks at once; whatever it does
// inside must write the same digits, set the same flags and count the same
// cells.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "solver/solve_log.h"
#include "tests/support/grid_text.h"
#include "tests/support/reference_marking.h"

namespace millet {
namespace {

using test::GridFromText;
using test::GridToRows;

// The reference solver set, with its own plain marking.
struct Reference {
    Grid grid{};
    ExclusionCube cube{};
    ExclusionMask mask{};
    Byte progress = 0;
    std::array<std::uint32_t, 4> placedBy{};
    // After each pass of a level run: its technique and the grid it left.
    std::vector<int> passTechniques;
    std::vector<Grid> passGrids;

    void EndPass(int technique) {
        passTechniques.push_back(technique);
        passGrids.push_back(grid);
    }

    void FreshMarks() {
        test::ReferenceMark(grid, cube);
        test::ReferenceMask(cube, mask);
    }
    void Write(int c, int r, int d, int technique) {
        if (grid[c][r] == 0) ++placedBy[technique];
        grid[c][r] = static_cast<Byte>(d);
        progress = 1;
    }
    bool Excludes(int c, int r, int d) const { return (mask[c][r] / (1 << (d - 1))) % 2 == 1; }
    // Target (tc, tr) in the unit given by its nine cells.
    bool HiddenSingle(const int (&cells)[9][2], int tc, int tr, int d) const {
        if (cube.IsExcluded(d, tc, tr)) return false;
        int excluding = 0;
        for (const auto& cell : cells) {
            if (cell[0] == tc && cell[1] == tr) continue;
            excluding += Excludes(cell[0], cell[1], d) ? 1 : 0;
        }
        return excluding == 8;
    }
    void NakedPass() {
        for (int d = 1; d <= 9; ++d)
            for (int c = 0; c < 9; ++c)
                for (int r = 0; r < 9; ++r)
                    if (mask[c][r] == 511 - (1 << (d - 1))) Write(c, r, d, PuzzleMaker::kByNakedSingles);
        EndPass(PuzzleMaker::kByNakedSingles);
    }
    void RowsPass() {
        for (int r = 0; r < 9; ++r) {
            int cells[9][2];
            for (int i = 0; i < 9; ++i) cells[i][0] = i, cells[i][1] = r;
            for (int tc = 0; tc < 9; ++tc)
                for (int d = 1; d <= 9; ++d)
                    if (HiddenSingle(cells, tc, r, d)) Write(tc, r, d, PuzzleMaker::kByRows);
        }
        EndPass(PuzzleMaker::kByRows);
    }
    void ColumnsPass() {
        for (int c = 0; c < 9; ++c) {
            int cells[9][2];
            for (int i = 0; i < 9; ++i) cells[i][0] = c, cells[i][1] = i;
            for (int tr = 0; tr < 9; ++tr)
                for (int d = 1; d <= 9; ++d)
                    if (HiddenSingle(cells, c, tr, d)) Write(c, tr, d, PuzzleMaker::kByColumns);
        }
        EndPass(PuzzleMaker::kByColumns);
    }
    // One box pass on the current marks; true if it placed anything.
    bool BoxPass() {
        bool placed = false;
        for (int bc = 0; bc < 9; bc += 3) {
            for (int br = 0; br < 9; br += 3) {
                int cells[9][2];
                for (int i = 0; i < 9; ++i) cells[i][0] = bc + i / 3, cells[i][1] = br + i % 3;
                for (const auto& t : cells) {
                    for (int d = 1; d <= 9; ++d) {
                        if (HiddenSingle(cells, t[0], t[1], d)) {
                            Write(t[0], t[1], d, PuzzleMaker::kByBoxes);
                            placed = true;
                        }
                    }
                }
            }
        }
        EndPass(PuzzleMaker::kByBoxes);
        return placed;
    }
    void Boxes() {
        progress = 0;
        bool again = true;
        while (again) {
            FreshMarks();
            again = BoxPass();
        }
    }
    void Start(const Grid& puzzle) {
        grid = puzzle;
        cube = {};
        placedBy = {};
        passTechniques.clear();
        passGrids.clear();
    }
    void Easy(const Grid& puzzle) {
        Start(puzzle);
        Boxes();
    }
    void Run(Level level, const Grid& puzzle) {
        if (level == Level::Easy) {
            Easy(puzzle);
        } else {
            EasyPlus(puzzle);
        }
    }
    void EasyPlus(const Grid& puzzle) {
        Start(puzzle);
        do {
            Boxes();
            progress = 0;
            FreshMarks();
            NakedPass();
            FreshMarks();
            RowsPass();
            FreshMarks();
            ColumnsPass();
        } while (progress == 1);
    }
};

const char* const kSolved = test::kSolvedGridText;

// A solution with digits relabelled, rows and columns shuffled within bands
// and stacks, then a share of its cells emptied; sometimes one or two givens
// changed to any digit.
Grid RandomBoard(std::mt19937& rng) {
    const Grid solved = GridFromText(kSolved);
    std::array<int, 9> relabel{1, 2, 3, 4, 5, 6, 7, 8, 9};
    std::shuffle(relabel.begin(), relabel.end(), rng);
    std::array<int, 9> rows{}, columns{};
    for (int band = 0; band < 3; ++band) {
        std::array<int, 3> a{0, 1, 2}, b{0, 1, 2};
        std::shuffle(a.begin(), a.end(), rng);
        std::shuffle(b.begin(), b.end(), rng);
        for (int i = 0; i < 3; ++i) rows[band * 3 + i] = band * 3 + a[i], columns[band * 3 + i] = band * 3 + b[i];
    }
    Grid g{};
    const std::uint32_t keep = 25 + rng() % 40;  // percent of cells kept
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            if (rng() % 100 < keep) g[c][r] = static_cast<Byte>(relabel[solved[columns[c]][rows[r]] - 1]);
        }
    }
    const int changes = static_cast<int>(rng() % 4) - 1;  // -1..2: mostly none
    for (int i = 0; i < changes; ++i) g[rng() % 9][rng() % 9] = static_cast<Byte>(rng() % 9 + 1);
    return g;
}

class SolverReferenceTest : public ::testing::Test {
protected:
    SeededRandomSource random{1};
    PuzzleMaker maker{random};
};

// Every pass of a level run against the rule's pass at the same place of the
// rule's run: the technique, and the grid the pass leaves. The program's log
// says which cells each pass wrote and what they hold afterwards. Over the
// boards every technique writes in every row and column at least once, so a
// pass that skips part of the grid shows.
TEST_F(SolverReferenceTest, EachPassOfTheLevelsMatchesTheRuleOnRandomBoards) {
    // [technique][column][row]: passes that wrote there.
    std::array<std::array<std::array<int, 9>, 9>, 4> reached{};
    std::mt19937 rng(2024);
    for (int n = 0; n < 2000; ++n) {
        const Grid board = RandomBoard(rng);
        for (const Level level : {Level::Easy, Level::EasyPlus}) {
            SCOPED_TRACE(std::string(level == Level::Easy ? "easy" : "easy-plus") + "\n" + GridToRows(board));
            Reference ref;
            ref.Run(level, board);
            SolveLog log;
            maker.solveLog = &log;
            maker.trialGrid = board;
            if (level == Level::Easy) {
                maker.SolveEasy();
            } else {
                maker.SolveEasyPlus();
            }
            maker.solveLog = nullptr;

            ASSERT_EQ(log.passes, ref.passGrids.size());
            Grid grid = board;
            std::size_t next = 0;
            for (std::size_t pass = 1; pass <= ref.passGrids.size(); ++pass) {
                SCOPED_TRACE("pass " + std::to_string(pass));
                for (; next < log.steps.size() && log.steps[next].pass == pass; ++next) {
                    const SolveStep& step = log.steps[next];
                    ASSERT_EQ(step.technique, ref.passTechniques[pass - 1]);
                    grid[step.column][step.row] = step.digit;
                    ++reached[step.technique][step.column][step.row];
                }
                ASSERT_EQ(GridToRows(grid), GridToRows(ref.passGrids[pass - 1]));
            }
            ASSERT_EQ(next, log.steps.size());
        }
    }
    for (int t = 0; t < 4; ++t) {
        for (int i = 0; i < 9; ++i) {
            int row = 0, column = 0;
            for (int j = 0; j < 9; ++j) row += reached[t][j][i], column += reached[t][i][j];
            EXPECT_GT(row, 0) << "technique " << t << " never wrote in row " << i;
            EXPECT_GT(column, 0) << "technique " << t << " never wrote in column " << i;
        }
    }
}

TEST_F(SolverReferenceTest, LevelsMatchTheRuleOnRandomBoards) {
    std::mt19937 rng(99);
    for (int n = 0; n < 2000; ++n) {
        const Grid board = RandomBoard(rng);
        SCOPED_TRACE(GridToRows(board));
        maker.trialGrid = board;

        Reference easy;
        easy.Easy(board);
        maker.SolveEasy();
        ASSERT_EQ(GridToRows(maker.solveGrid), GridToRows(easy.grid));
        ASSERT_EQ(maker.solverProgress, easy.progress);
        ASSERT_EQ(maker.placedBy, easy.placedBy);
        ASSERT_EQ(maker.solveExcluded, easy.cube);
        ASSERT_EQ(maker.solveExcluded.Mask(), easy.mask);

        Reference plus;
        plus.EasyPlus(board);
        maker.SolveEasyPlus();
        ASSERT_EQ(GridToRows(maker.solveGrid), GridToRows(plus.grid));
        ASSERT_EQ(maker.solverProgress, plus.progress);
        ASSERT_EQ(maker.placedBy, plus.placedBy);
        ASSERT_EQ(maker.solveExcluded, plus.cube);
        ASSERT_EQ(maker.solveExcluded.Mask(), plus.mask);
    }
}

// A probe run that stops at a dead end stops only where the rule's run could
// no longer end with a complete valid grid, and at the end of one of the
// rule's passes; a run that does not stop ends as the rule's run does.
TEST_F(SolverReferenceTest, ProbeRunsStopOnlyWhereNoValidGridCanFollow) {
    std::mt19937 rng(7);
    int stopped = 0;
    for (int n = 0; n < 2000; ++n) {
        const Grid board = RandomBoard(rng);
        for (const Level level : {Level::Easy, Level::EasyPlus}) {
            SCOPED_TRACE(std::string(level == Level::Easy ? "easy" : "easy-plus") + "\n" + GridToRows(board));
            Reference ref;
            ref.Run(level, board);
            maker.level = level;
            maker.trialGrid = board;
            maker.probeCell = 0;
            maker.trialExcluded.Clear();
            maker.TrialSet().MarkExclusions();
            if (maker.SolveProbedPuzzle(PuzzleMaker::ProbeRun::UntilDeadEnd)) {
                ASSERT_EQ(GridToRows(maker.solveGrid), GridToRows(ref.grid));
                continue;
            }
            ++stopped;
            const std::string where = GridToRows(maker.solveGrid);
            bool atAPassEnd = where == GridToRows(board);
            for (const Grid& g : ref.passGrids) atAPassEnd = atAPassEnd || GridToRows(g) == where;
            ASSERT_TRUE(atAPassEnd) << where;
            maker.solveGrid = ref.grid;
            maker.ValidateSolvedGrid();
            ASSERT_EQ(maker.invalidSolution, 1);
        }
    }
    EXPECT_GT(stopped, 0);
}

}  // namespace
}  // namespace millet
