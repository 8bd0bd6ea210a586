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
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// The passes read the snapshot as nine-bit sets of the digits still possible
// per cell: bit d - 1 is set exactly when mask bit d - 1 is clear, that is when
// the hidden-single test's cube entry is 0 (after fresh marks the mask is the
// cube condensed). A filled cell has none.
using Snapshot = std::array<std::uint16_t, kCells>;  // [CellIndex]

void TakeSnapshot(const ExclusionMask& mask, Snapshot& possible) {
    std::array<std::int16_t, kCells> flat{};
    std::memcpy(flat.data(), &mask, sizeof(mask));
    for (int i = 0; i < kCells; ++i) possible[i] = static_cast<std::uint16_t>(~flat[i] & kAllExcluded);
}

// The units as cell indices, each in the order the passes visit its
// targets: rows left to right, columns top to bottom, and boxes (bc = 0, 3, 6
// outer, br inner) down each column of the box before moving right. Every cell
// is a target in exactly one unit of each kind, so within a pass the order of
// the units does not change what is written.
using Unit = std::array<Byte, kSide>;
using UnitTable = std::array<Unit, kSide>;

constexpr UnitTable MakeRows() {
    UnitTable t{};
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) t[r][c] = static_cast<Byte>(CellIndex(c, r));
    return t;
}
constexpr UnitTable MakeColumns() {
    UnitTable t{};
    for (int c = 0; c < kSide; ++c)
        for (int r = 0; r < kSide; ++r) t[c][r] = static_cast<Byte>(CellIndex(c, r));
    return t;
}
constexpr UnitTable MakeBoxes() {
    UnitTable t{};
    int b = 0;
    for (int bc = 0; bc < kSide; bc += 3) {
        for (int br = 0; br < kSide; br += 3, ++b) {
            for (int i = 0; i < kSide; ++i) t[b][i] = static_cast<Byte>(CellIndex(bc + i / 3, br + i % 3));
        }
    }
    return t;
}
constexpr UnitTable kRows = MakeRows();
constexpr UnitTable kColumns = MakeColumns();
constexpr UnitTable kBoxes = MakeBoxes();

// Hidden singles of one unit, all digits at once: a digit possible in exactly
// one of the nine cells is excluded by the masks of the other eight, so it is
// a hidden single there. `once` gathers the digits possible somewhere, `twice`
// those possible in two cells or more. A cell that is the single place of two
// digits is written with both in ascending order; the higher stays. Returns
// true when anything qualified; `placed` counts cells that were empty.
bool PlaceUnitHiddenSingles(const Snapshot& possible, const Unit& unit, Byte* grid, std::uint32_t& placed) {
    unsigned once = 0, twice = 0;
    for (const Byte cell : unit) {
        const unsigned p = possible[cell];
        twice |= once & p;
        once |= p;
    }
    const unsigned single = once & ~twice;
    if (single == 0) return false;
    for (const Byte cell : unit) {
        const unsigned q = possible[cell] & single;
        if (q == 0) continue;
        if (grid[cell] == 0) ++placed;
        grid[cell] = static_cast<Byte>(std::bit_width(q));
    }
    return true;
}

bool PlaceHiddenSingles(const ExclusionMask& mask, const UnitTable& units, Grid& grid, std::uint32_t& placed) {
    Snapshot possible;
    TakeSnapshot(mask, possible);
    Byte* cells = reinterpret_cast<Byte*>(&grid);
    bool any = false;
    for (const Unit& unit : units) any |= PlaceUnitHiddenSingles(possible, unit, cells, placed);
    return any;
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
        if (PlaceHiddenSingles(solveMask, kBoxes, solveGrid, placedBy[kByBoxes])) {
            solverProgress = 1;
            passFlag = 1;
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
// Each cell matches at most one of the nine values, so one visit per cell
// does what a visit per digit would.
void PuzzleMaker::PlaceNakedSingles() {
    Snapshot possible;
    TakeSnapshot(solveMask, possible);
    Byte* cells = reinterpret_cast<Byte*>(&solveGrid);
    for (int i = 0; i < kCells; ++i) {
        const unsigned p = possible[i];
        if (p == 0 || (p & (p - 1)) != 0) continue;
        if (cells[i] == 0) ++placedBy[kByNakedSingles];
        cells[i] = static_cast<Byte>(std::countr_zero(p) + 1);
        solverProgress = 1;
    }
}

// Row hidden singles: a digit with one possible cell left in its row. When
// two digits qualify for one cell, the higher, tested later, stays.
void PuzzleMaker::PlaceHiddenSinglesInRows() {
    if (PlaceHiddenSingles(solveMask, kRows, solveGrid, placedBy[kByRows])) solverProgress = 1;
}

// Column hidden singles: the same within each column.
void PuzzleMaker::PlaceHiddenSinglesInColumns() {
    if (PlaceHiddenSingles(solveMask, kColumns, solveGrid, placedBy[kByColumns])) solverProgress = 1;
}

}  // namespace millet
