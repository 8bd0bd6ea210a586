// SPDX-License-Identifier: MIT
// Test-only solution counter: plain bitmask backtracking, most constrained cell first.
#include "tests/support/solution_counter.h"

#include <bit>
#include <cstdint>

namespace millet::test {
namespace {

// Counts solutions by depth-first search over 9-bit masks, where bit d-1 stands for digit d.
// CountSolutions loads the givens through Set, refusing a clash, and then Run fills one empty cell
// per level of recursion. Set and Clear change the grid and its three masks together, so the masks
// always match the digits placed. IsValidSolution uses none of this and checks a finished grid
// afresh.
struct Search {
    std::uint16_t rowUsed[9]{}, colUsed[9]{}, boxUsed[9]{};
    Grid grid{};
    int limit = 2;
    int found = 0;
    Grid* first = nullptr;

    static int Box(int c, int r) { return (r / 3) * 3 + c / 3; }

    void Run() {
        if (found >= limit) return;
        int bestC = -1, bestR = -1, bestCount = 10;
        std::uint16_t bestFree = 0;
        for (int c = 0; c < 9; ++c) {
            for (int r = 0; r < 9; ++r) {
                if (grid[c][r] != 0) continue;
                // With 1 and 2 used around the cell, the masks join to 0x003, free is 0x1FC and n
                // is 7.
                const std::uint16_t free =
                    static_cast<std::uint16_t>(~(rowUsed[r] | colUsed[c] | boxUsed[Box(c, r)]) & 0x1FF);
                const int n = std::popcount(free);
                // A cell with no free digit wins with n = 0, so the loop below places nothing and
                // this branch ends at once.
                if (n < bestCount) {
                    bestCount = n; bestC = c; bestR = r; bestFree = free;
                }
            }
        }
        if (bestC < 0) {
            // Copied now, because the callers' Clear calls empty the grid again as the recursion
            // unwinds.
            if (found == 0 && first != nullptr) *first = grid;
            ++found;
            return;
        }
        for (int d = 1; d <= 9 && found < limit; ++d) {
            const std::uint16_t bit = static_cast<std::uint16_t>(1u << (d - 1));
            if ((bestFree & bit) == 0) continue;
            Set(bestC, bestR, d, bit);
            Run();
            Clear(bestC, bestR, bit);
        }
    }
    void Set(int c, int r, int d, std::uint16_t bit) {
        grid[c][r] = static_cast<Byte>(d);
        rowUsed[r] |= bit; colUsed[c] |= bit; boxUsed[Box(c, r)] |= bit;
    }
    void Clear(int c, int r, std::uint16_t bit) {
        grid[c][r] = 0;
        rowUsed[r] &= static_cast<std::uint16_t>(~bit);
        colUsed[c] &= static_cast<std::uint16_t>(~bit);
        boxUsed[Box(c, r)] &= static_cast<std::uint16_t>(~bit);
    }
};

}  // namespace

int CountSolutions(const Grid& puzzle, int limit, Grid* firstSolution) {
    Search s;
    s.limit = limit;
    s.first = firstSolution;
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            const int d = puzzle[c][r];
            if (d == 0) continue;
            if (d > 9) return 0;
            const std::uint16_t bit = static_cast<std::uint16_t>(1u << (d - 1));
            // Must come before Set: OR-ing a repeated digit into a mask would leave no trace of
            // the clash.
            if ((s.rowUsed[r] | s.colUsed[c] | s.boxUsed[Search::Box(c, r)]) & bit) return 0;
            s.Set(c, r, d, bit);
        }
    }
    s.Run();
    return s.found;
}

bool IsValidSolution(const Grid& grid) {
    for (int i = 0; i < 9; ++i) {
        std::uint16_t row = 0, col = 0, box = 0;
        for (int j = 0; j < 9; ++j) {
            const int a = grid[j][i], b = grid[i][j];
            // Box i, cell j: i = 5, j = 7 gives column 7, row 5.
            const int bc = (i % 3) * 3 + j % 3, br = (i / 3) * 3 + j / 3;
            const int e = grid[bc][br];
            if (a < 1 || a > 9 || b < 1 || b > 9 || e < 1 || e > 9) return false;
            row |= static_cast<std::uint16_t>(1u << (a - 1));
            col |= static_cast<std::uint16_t>(1u << (b - 1));
            box |= static_cast<std::uint16_t>(1u << (e - 1));
        }
        // Nine digits fill all nine bits only if none repeats.
        if (row != 0x1FF || col != 0x1FF || box != 0x1FF) return false;
    }
    return true;
}

}  // namespace millet::test
