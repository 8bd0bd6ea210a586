// The logical solver: how far a candidate puzzle can be filled in with single
// deductions only, at the two levels "簡単" (hidden singles in boxes) and
// "簡単 +" (hidden singles in boxes, rows and columns, and naked singles).
//
// Every pass works from a snapshot: the marks and masks are made fresh before
// the pass and not touched while it runs, so the set of (cell, digit) pairs a
// pass places is fixed when it begins. A digit placed during a pass neither
// helps nor hinders another test of the same pass. The acceptance test runs the
// solver on puzzles without a solution too, and there the outcome depends on
// exactly this rule and on the visiting orders below.
#include <cstdint>

#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// True when the mask rules out digit d: bit d - 1, weight 2^(d - 1), is set.
// Masks lie in 0..511, so the shift reads the same bit as dividing by the
// weight and taking the remainder modulo 2.
constexpr bool Excludes(std::int16_t mask, int d) {
    return ((mask >> (d - 1)) & 1) == 1;
}

}  // namespace

// Fresh copy of the trial puzzle with an empty cube. The cube must start empty
// because marking only ever adds: marks of an earlier run would otherwise stay.
// The first box pass makes the marks and the mask.
void PuzzleMaker::PrepareSolverSet() {
    solveGrid = trialGrid;
    SolverSet().ClearExclusions();
    placedBy.fill(0);
}

void PuzzleMaker::MakeFreshMarks() {
    const BoardSet set = SolverSet();
    set.MarkExclusions();
    set.BuildExclusionMask();
}

// Level "簡単": box hidden singles until a pass places nothing. Leaves
// solverProgress 1 exactly when some digit was placed.
void PuzzleMaker::SolveEasy() {
    PrepareSolverSet();
    PlaceHiddenSinglesInBoxes();
}

// Level "簡単 +": box hidden singles to exhaustion, then one cycle of naked
// singles, row and column hidden singles; repeated while the cycle itself
// placed a digit. The box step's placements count only through the marks they
// leave for the cycle, since the cycle clears solverProgress when it starts.
// On return the grid is closed under all four techniques and solverProgress is 0.
void PuzzleMaker::SolveEasyPlus() {
    PrepareSolverSet();
    do {
        PlaceHiddenSinglesInBoxes();
        RunSinglesCycle();
    } while (solverProgress == 1);
}

// Box hidden singles: a digit that has one possible cell left in a box goes
// there. Boxes are visited column of boxes first (bc = 0, 3, 6, then br), and
// within a box the targets go down each column before moving right. Each pass
// makes fresh marks; the last pass is always one that placed nothing, so the
// marks agree with solveGrid on return.
void PuzzleMaker::PlaceHiddenSinglesInBoxes() {
    solverProgress = 0;
    Byte passFlag = 0;
    do {
        passFlag = 0;
        MakeFreshMarks();
        for (int bc = 0; bc < kSide; bc += 3) {
            for (int br = 0; br < kSide; br += 3) {
                for (int tc = bc; tc < bc + 3; ++tc) {
                    for (int tr = br; tr < br + 3; ++tr) {
                        for (int d = 1; d <= kSide; ++d) {
                            if (solveExcluded[d - 1][tc][tr] != 0) continue;
                            // The other eight cells of the box must all rule d out.
                            int excluding = 0;
                            for (int i = 0; i < kSide; ++i) {
                                const int c = bc + i / 3, r = br + i % 3;
                                if (c == tc && r == tr) continue;
                                if (!Excludes(solveMask[c][r], d)) break;
                                ++excluding;
                            }
                            if (excluding == 8) {
                                if (solveGrid[tc][tr] == 0) ++placedBy[kByBoxes];
                                solveGrid[tc][tr] = static_cast<Byte>(d);
                                solverProgress = 1;
                                passFlag = 1;
                            }
                        }
                    }
                }
            }
        }
    } while (passFlag == 1);
}

// One cycle of the "簡単 +" techniques, each pass after fresh marks. No marks
// are made after the columns pass: the next box pass makes them.
void PuzzleMaker::RunSinglesCycle() {
    solverProgress = 0;
    MakeFreshMarks();
    PlaceNakedSingles();
    MakeFreshMarks();
    PlaceHiddenSinglesInRows();
    MakeFreshMarks();
    PlaceHiddenSinglesInColumns();
}

// Naked singles: a cell whose mask leaves one digit gets it. A filled cell
// reads 511 and never matches. Two cells of one unit that both match the same
// digit in the snapshot both receive it; only an unsolvable puzzle gets there.
void PuzzleMaker::PlaceNakedSingles() {
    for (int d = 1; d <= kSide; ++d) {
        const std::int16_t only = OnlyDigitMask(d);
        for (int c = 0; c < kSide; ++c) {
            for (int r = 0; r < kSide; ++r) {
                if (solveMask[c][r] == only) {
                    if (solveGrid[c][r] == 0) ++placedBy[kByNakedSingles];
                    solveGrid[c][r] = static_cast<Byte>(d);
                    solverProgress = 1;
                }
            }
        }
    }
}

// Row hidden singles: a digit with one possible cell left in its row. When
// two digits qualify for one cell, the higher, tested later, stays.
void PuzzleMaker::PlaceHiddenSinglesInRows() {
    for (int r = 0; r < kSide; ++r) {
        for (int tc = 0; tc < kSide; ++tc) {
            for (int d = 1; d <= kSide; ++d) {
                if (solveExcluded[d - 1][tc][r] != 0) continue;
                int excluding = 0;
                for (int c = 0; c < kSide; ++c) {
                    if (c == tc) continue;
                    if (!Excludes(solveMask[c][r], d)) break;
                    ++excluding;
                }
                if (excluding == 8) {
                    if (solveGrid[tc][r] == 0) ++placedBy[kByRows];
                    solveGrid[tc][r] = static_cast<Byte>(d);
                    solverProgress = 1;
                }
            }
        }
    }
}

// Column hidden singles: the same within each column.
void PuzzleMaker::PlaceHiddenSinglesInColumns() {
    for (int c = 0; c < kSide; ++c) {
        for (int tr = 0; tr < kSide; ++tr) {
            for (int d = 1; d <= kSide; ++d) {
                if (solveExcluded[d - 1][c][tr] != 0) continue;
                int excluding = 0;
                for (int r = 0; r < kSide; ++r) {
                    if (r == tr) continue;
                    if (!Excludes(solveMask[c][r], d)) break;
                    ++excluding;
                }
                if (excluding == 8) {
                    if (solveGrid[c][tr] == 0) ++placedBy[kByColumns];
                    solveGrid[c][tr] = static_cast<Byte>(d);
                    solverProgress = 1;
                }
            }
        }
    }
}

}  // namespace millet
