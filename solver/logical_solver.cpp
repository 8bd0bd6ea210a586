// SPDX-License-Identifier: MIT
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
// cube condensed). A filled cell has none. Cells are addressed by CellIndex,
// column * 9 + row, so the three cells of a box column, or three consecutive
// cells of a column, lie next to each other: they are read as three 16-bit
// lanes of one 64-bit word.
class Snapshot {
public:
    explicit Snapshot(const ExclusionMask& mask) { std::memcpy(masks.data(), &mask, sizeof(mask)); }

    // The digits possible at cells first, first + 1, first + 2, in lanes 0..2.
    std::uint64_t Triple(int first) const { return ~Lanes(first) & kThreeLanes; }
    // The same for four cells, in lanes 0..3.
    std::uint64_t Quad(int first) const { return ~Lanes(first) & kFourLanes; }
    unsigned At(int cell) const { return ~static_cast<unsigned>(masks[cell]) & kAllExcluded; }

private:
    static constexpr std::uint64_t kThreeLanes = 0x000001FF01FF01FFULL;
    static constexpr std::uint64_t kFourLanes = 0x01FF01FF01FF01FFULL;
    std::uint64_t Lanes(int first) const {
        std::uint64_t v = 0;
        std::memcpy(&v, masks.data() + first, sizeof(v));
        return v;
    }
    // Three spare entries so that a word read at any cell stays inside.
    std::array<std::uint16_t, kCells + 3> masks{};
};

constexpr unsigned kNineBits = kAllExcluded;

unsigned Lane(std::uint64_t word, int lane) { return static_cast<unsigned>(word >> (16 * lane)) & kNineBits; }

// Writes the digits `single` at the cells where they are possible, for the
// lanes of one word whose first lane is cell `first`. A cell that is the single
// place of two digits is written with both in ascending order, so the higher
// stays. `placed` counts the cells that were empty.
void PlaceSingles(std::uint64_t lanes, unsigned single, int first, Byte* grid, std::uint32_t& placed) {
    std::uint64_t hits = lanes & (single * 0x0001000100010001ULL);
    while (hits != 0) {
        const int lane = std::countr_zero(hits) >> 4;
        const int cell = first + lane;
        if (grid[cell] == 0) ++placed;
        grid[cell] = static_cast<Byte>(std::bit_width(Lane(hits, lane)));
        hits &= ~(std::uint64_t{0xFFFF} << (16 * lane));
    }
}

// Hidden singles of a unit whose nine cells are three runs of three
// consecutive cells (a box's three columns, or a column's three thirds), all
// digits at once: a digit possible in exactly one of the nine cells is
// excluded by the masks of the other eight, so it is a hidden single there.
// Lane by lane, `any` holds the digits possible in one of the three runs and
// `two` those possible in two of them; a digit is possible in two cells or
// more when `two` has it in some lane or `any` has it in two lanes. Returns
// true when anything qualified.
bool PlaceRunsHiddenSingles(const Snapshot& s, int first0, int first1, int first2, Byte* grid,
                            std::uint32_t& placed) {
    const std::uint64_t a = s.Triple(first0), b = s.Triple(first1), c = s.Triple(first2);
    const std::uint64_t any = a | b | c;
    const std::uint64_t two = (a & b) | (c & (a | b));
    const unsigned any0 = Lane(any, 0), any1 = Lane(any, 1), any2 = Lane(any, 2);
    const unsigned twice = Lane(two | (two >> 16) | (two >> 32), 0) | (any0 & any1) | (any2 & (any0 | any1));
    const unsigned single = (any0 | any1 | any2) & ~twice;
    if (single == 0) return false;
    PlaceSingles(a, single, first0, grid, placed);
    PlaceSingles(b, single, first1, grid, placed);
    PlaceSingles(c, single, first2, grid, placed);
    return true;
}

// Boxes with corner (bc, br), bc = 0, 3, 6 outer and br inner.
bool PlaceBoxHiddenSingles(const ExclusionMask& mask, Grid& grid, std::uint32_t& placed) {
    const Snapshot s(mask);
    Byte* cells = reinterpret_cast<Byte*>(&grid);
    bool any = false;
    for (int bc = 0; bc < kSide; bc += 3) {
        for (int br = 0; br < kSide; br += 3) {
            const int corner = CellIndex(bc, br);
            any |= PlaceRunsHiddenSingles(s, corner, corner + kSide, corner + 2 * kSide, cells, placed);
        }
    }
    return any;
}

bool PlaceColumnHiddenSingles(const ExclusionMask& mask, Grid& grid, std::uint32_t& placed) {
    const Snapshot s(mask);
    Byte* cells = reinterpret_cast<Byte*>(&grid);
    bool any = false;
    for (int c = 0; c < kSide; ++c) {
        const int top = CellIndex(c, 0);
        any |= PlaceRunsHiddenSingles(s, top, top + 3, top + 6, cells, placed);
    }
    return any;
}

// All nine rows at once: lane r of the words for rows 0..3 and 4..7 (and the
// single value for row 8) gathers, column by column, the digits possible
// somewhere in row r (`once`) and in two cells or more (`twice`).
bool PlaceRowHiddenSingles(const ExclusionMask& mask, Grid& grid, std::uint32_t& placed) {
    const Snapshot s(mask);
    Byte* cells = reinterpret_cast<Byte*>(&grid);
    std::uint64_t once0 = 0, twice0 = 0, once1 = 0, twice1 = 0;
    unsigned once8 = 0, twice8 = 0;
    for (int c = 0; c < kSide; ++c) {
        const int top = CellIndex(c, 0);
        const std::uint64_t p0 = s.Quad(top), p1 = s.Quad(top + 4);
        const unsigned p8 = s.At(top + 8);
        twice0 |= once0 & p0;
        once0 |= p0;
        twice1 |= once1 & p1;
        once1 |= p1;
        twice8 |= once8 & p8;
        once8 |= p8;
    }
    bool any = false;
    for (int r = 0; r < kSide; ++r) {
        unsigned single = 0;
        if (r < 4) {
            single = Lane(once0 & ~twice0, r);
        } else if (r < 8) {
            single = Lane(once1 & ~twice1, r - 4);
        } else {
            single = once8 & ~twice8;
        }
        if (single == 0) continue;
        any = true;
        for (int c = 0; c < kSide; ++c) {
            const int cell = CellIndex(c, r);
            const unsigned q = s.At(cell) & single;
            if (q == 0) continue;
            if (cells[cell] == 0) ++placed;
            cells[cell] = static_cast<Byte>(std::bit_width(q));
        }
    }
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
    set.AdoptMarks(TrialSet());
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
        if (PlaceBoxHiddenSingles(solveMask, solveGrid, placedBy[kByBoxes])) {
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
    const Snapshot s(solveMask);
    Byte* cells = reinterpret_cast<Byte*>(&solveGrid);
    for (int i = 0; i < kCells; ++i) {
        const unsigned p = s.At(i);
        if (p == 0 || (p & (p - 1)) != 0) continue;
        if (cells[i] == 0) ++placedBy[kByNakedSingles];
        cells[i] = static_cast<Byte>(std::countr_zero(p) + 1);
        solverProgress = 1;
    }
}

// Row hidden singles: a digit with one possible cell left in its row. When
// two digits qualify for one cell, the higher, tested later, stays.
void PuzzleMaker::PlaceHiddenSinglesInRows() {
    if (PlaceRowHiddenSingles(solveMask, solveGrid, placedBy[kByRows])) solverProgress = 1;
}

// Column hidden singles: the same within each column.
void PuzzleMaker::PlaceHiddenSinglesInColumns() {
    if (PlaceColumnHiddenSingles(solveMask, solveGrid, placedBy[kByColumns])) solverProgress = 1;
}

}  // namespace millet
