// SPDX-License-Identifier: MIT
// The logical solver: how far a candidate puzzle can be filled in with single
// deductions only, at the two levels "簡単" (hidden singles in boxes) and
// "簡単 +" (hidden singles in boxes, rows and columns, and naked singles).
//
// Every pass works from a snapshot: the marks are made fresh before the pass
// and not touched while it runs, so the set of (cell, digit) pairs a pass
// places is fixed when it begins. A digit placed during a pass neither
// helps nor hinders another test of the same pass. The acceptance test runs the
// solver on puzzles without a solution too, and there the outcome depends on
// exactly this rule and on the visiting orders below.
#include <array>
#include <bit>
#include <cstdint>

#include "solver/puzzle_maker.h"
#include "solver/solve_log.h"

namespace millet {
namespace {

// The passes read the snapshot as nine-bit sets of the digits still possible
// per cell: bit d - 1 is set exactly when the cube entry of digit d is 0, as
// is mask bit d - 1 (after fresh marks the mask is the cube, and a pass
// writes neither). A filled cell has none. The three cells of a box column
// are read at once, in lanes 0..2 of one word.
class Snapshot {
public:
    explicit Snapshot(const ExclusionCube& cube) : cube(cube) {}
    BoxColumn Possible(int column, int band) const { return ~cube.Cells(column, band) & (kAllExcluded * kLaneOnes); }

private:
    const ExclusionCube& cube;
};

unsigned Lane(BoxColumn word, int lane) { return static_cast<unsigned>(word >> (16 * lane)) & kAllExcluded; }

// The cells a pass filled, in the order it filled them.
struct Placements {
    std::array<std::array<Byte, 2>, kCells> cells;  // column, row; the first `count`
    int count = 0;
};

// The one place where a pass writes a digit: into the solver grid, counted for
// its technique when the cell was empty, listed for the marks made after the
// pass, and written down in the solver's log when one is kept. Every pass
// writes a cell once, with the highest of the digits that qualify for it, as
// writing them in ascending order would leave.
class Placer {
public:
    Placer(PuzzleMaker& m, PuzzleMaker::Technique technique, Placements& placed)
        : grid(m.solveGrid), count(m.placedBy[technique]), placed(placed), log(m.solveLog), technique(technique) {}
    void Place(int column, int row, int digit) {
        Byte& cell = grid[column][row];
        if (cell == 0) {
            ++count;
            placed.cells[placed.count++] = {static_cast<Byte>(column), static_cast<Byte>(row)};
        }
        cell = static_cast<Byte>(digit);
        if (log != nullptr) log->Placed(technique, column, row, cell);
    }

private:
    Grid& grid;
    std::uint32_t& count;
    Placements& placed;
    SolveLog* log;
    PuzzleMaker::Technique technique;
};

// Writes into each cell of one box column whose lane of `hits` holds digits
// the highest of them.
void PlaceHits(BoxColumn hits, int column, int band, Placer& placer) {
    while (hits != 0) {
        const int shift = std::countr_zero(hits) / 16 * 16;
        const auto digits = static_cast<unsigned>(hits >> shift) & kAllExcluded;
        placer.Place(column, 3 * band + shift / 16, std::bit_width(digits));
        hits &= ~(BoxColumn{0xFFFF} << shift);
    }
}

// Hidden singles of a unit made of three box columns (a box, or a column), all
// digits at once: a digit possible in exactly one of the nine cells is
// excluded by the masks of the other eight, so it is a hidden single there.
// Lane by lane, `any` holds the digits possible in one of the three box
// columns and `two` those possible in two of them; a digit is possible in two
// cells or more when `two` has it in some lane or `any` has it in two lanes.
// Lane 0 of the words shifted by one and two lanes meets lanes 1 and 2.
unsigned UnitSingles(BoxColumn a, BoxColumn b, BoxColumn c) {
    const BoxColumn any = a | b | c;
    const BoxColumn two = (a & b) | (c & (a | b));
    const BoxColumn any1 = any >> 16, any2 = any >> 32;
    const BoxColumn twice = two | (two >> 16) | (two >> 32) | (any & any1) | (any2 & (any | any1));
    return Lane((any | any1 | any2) & ~twice, 0);
}

// Boxes with corner (bc, br), bc = 0, 3, 6 outer and br inner. All boxes are
// judged first, then the boxes with hidden singles are filled.
void BoxPass(const Snapshot& s, Placer& placer) {
    std::array<unsigned, 9> singles{};
    unsigned found = 0;
    for (int bc = 0; bc < kSide; bc += 3) {
        for (int band = 0; band < 3; ++band) {
            const int box = bc + band;
            singles[box] = UnitSingles(s.Possible(bc, band), s.Possible(bc + 1, band), s.Possible(bc + 2, band));
            found |= static_cast<unsigned>(singles[box] != 0) << box;
        }
    }
    for (; found != 0; found &= found - 1) {
        const int box = std::countr_zero(found), bc = box / 3 * 3, band = box % 3;
        const BoxColumn single = singles[box] * kLaneOnes;
        PlaceHits(s.Possible(bc, band) & single, bc, band, placer);
        PlaceHits(s.Possible(bc + 1, band) & single, bc + 1, band, placer);
        PlaceHits(s.Possible(bc + 2, band) & single, bc + 2, band, placer);
    }
}

void ColumnPass(const Snapshot& s, Placer& placer) {
    for (int column = 0; column < kSide; ++column) {
        const BoxColumn a = s.Possible(column, 0), b = s.Possible(column, 1), c = s.Possible(column, 2);
        const unsigned single = UnitSingles(a, b, c);
        if (single == 0) continue;
        PlaceHits(a & (single * kLaneOnes), column, 0, placer);
        PlaceHits(b & (single * kLaneOnes), column, 1, placer);
        PlaceHits(c & (single * kLaneOnes), column, 2, placer);
    }
}

// The three rows of a band at once, one to a lane: column by column, `once`
// gathers the digits possible somewhere in the row and `twice` those possible
// in two cells or more.
void RowPass(const Snapshot& s, Placer& placer) {
    for (int band = 0; band < 3; ++band) {
        BoxColumn once = 0, twice = 0;
        for (int c = 0; c < kSide; ++c) {
            const BoxColumn p = s.Possible(c, band);
            twice |= once & p;
            once |= p;
        }
        const BoxColumn singles = once & ~twice;
        if (singles == 0) continue;
        for (int c = 0; c < kSide; ++c) PlaceHits(s.Possible(c, band) & singles, c, band, placer);
    }
}

// Each cell matches at most one of the nine single-digit masks, so one visit
// per cell does what a visit per digit would.
void NakedPass(const Snapshot& s, Placer& placer) {
    for (int c = 0; c < kSide; ++c) {
        for (int band = 0; band < 3; ++band) {
            const BoxColumn possible = s.Possible(c, band);
            PlaceHits(possible & OneBitLanes(possible), c, band, placer);
        }
    }
}

// The passes of a level run or of one of its steps, each from a snapshot of
// fresh marks, on a solver set whose cube holds the marks of its grid when
// they begin. After that only the cells the last pass filled are new in the
// grid, and marking them alone makes the marks fresh again. The passes read
// the cube, so the mask is built once a step's passes are done: the cube as
// its last pass began, which that pass has not changed.
class Passes {
public:
    explicit Passes(PuzzleMaker& maker) : m(maker) {}

    void Easy() { Boxes(); }
    void EasyPlus() {
        do {
            Boxes();
            Cycle();
        } while (m.solverProgress == 1);
    }
    // PlaceHiddenSinglesInBoxes.
    void Boxes() {
        m.solverProgress = 0;
        while (Run(BoxPass, PuzzleMaker::kByBoxes)) m.solverProgress = 1;
        m.SolverSet().BuildExclusionMask();
    }
    // RunSinglesCycle. The columns pass's digits are marked by the next box pass.
    void Cycle() {
        m.solverProgress = 0;
        if (Run(NakedPass, PuzzleMaker::kByNakedSingles)) m.solverProgress = 1;
        if (Run(RowPass, PuzzleMaker::kByRows)) m.solverProgress = 1;
        if (Run(ColumnPass, PuzzleMaker::kByColumns)) m.solverProgress = 1;
        m.SolverSet().BuildExclusionMask();
    }

private:
    // Fresh marks and one pass; true when the pass placed a digit.
    template <typename Pass>
    bool Run(Pass pass, PuzzleMaker::Technique technique) {
        const BoardSet set = m.SolverSet();
        for (int i = 0; i < placed.count; ++i) set.MarkCell(placed.cells[i][0], placed.cells[i][1]);
        placed.count = 0;
        if (m.solveLog != nullptr) m.solveLog->BeginPass();
        Placer placer(m, technique, placed);
        pass(Snapshot(m.solveExcluded), placer);
        return placed.count != 0;
    }

    PuzzleMaker& m;
    Placements placed;
};

// One pass on the marks as they stand, for the passes run on their own.
template <typename Pass>
void RunPass(PuzzleMaker& m, Pass pass, PuzzleMaker::Technique technique) {
    Placements placed;
    if (m.solveLog != nullptr) m.solveLog->BeginPass();
    Placer placer(m, technique, placed);
    pass(Snapshot(m.solveExcluded), placer);
    if (placed.count != 0) m.solverProgress = 1;
}

}  // namespace

// Fresh copy of the trial puzzle with an empty cube. The cube must start empty
// because marking only ever adds: marks of an earlier run would otherwise stay.
// The level runs mark it before their first pass.
void PuzzleMaker::PrepareSolverSet() {
    solveGrid = trialGrid;
    SolverSet().ClearExclusions();
    placedBy.fill(0);
    if (solveLog != nullptr) solveLog->Clear();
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
    SolverSet().MarkExclusions();
    Passes(*this).Easy();
}

// Level "簡単 +": box hidden singles to exhaustion, then one cycle of naked
// singles, row and column hidden singles; repeated while the cycle itself
// placed a digit. The box step's placements count only through the marks they
// leave for the cycle, since the cycle clears solverProgress when it starts.
// On return the grid is closed under all four techniques and solverProgress is 0.
void PuzzleMaker::SolveEasyPlus() {
    PrepareSolverSet();
    SolverSet().MarkExclusions();
    Passes(*this).EasyPlus();
}

// The marks of a grid are the marks of its digits added up, so the trial
// set's marks with the probed digit's added are the solver grid's marks.
void PuzzleMaker::SolveProbedPuzzle() {
    solveGrid = trialGrid;
    solveExcluded = trialExcluded;
    SolverSet().MarkCell(probeCell, 0);
    placedBy.fill(0);
    if (solveLog != nullptr) solveLog->Clear();
    if (level == Level::Easy) {
        Passes(*this).Easy();
    } else {
        Passes(*this).EasyPlus();
    }
}

// Box hidden singles: a digit that has one possible cell left in a box goes
// there. Boxes are visited column of boxes first (bc = 0, 3, 6, then br), and
// within a box the targets go down each column before moving right. Each pass
// makes fresh marks; the last pass is always one that placed nothing, so the
// marks agree with solveGrid on return.
void PuzzleMaker::PlaceHiddenSinglesInBoxes() {
    SolverSet().MarkExclusions();
    Passes(*this).Boxes();
}

// One cycle of the "簡単 +" techniques, each pass after fresh marks. No marks
// are made after the columns pass: the next box pass makes them.
void PuzzleMaker::RunSinglesCycle() {
    SolverSet().MarkExclusions();
    Passes(*this).Cycle();
}

// Naked singles: a cell whose mask leaves one digit gets it. A filled cell
// reads 511 and never matches. Two cells of one unit that both match the same
// digit in the snapshot both receive it; only an unsolvable puzzle gets there.
void PuzzleMaker::PlaceNakedSingles() { RunPass(*this, NakedPass, kByNakedSingles); }

// Row hidden singles: a digit with one possible cell left in its row. When
// two digits qualify for one cell, the higher, tested later, stays.
void PuzzleMaker::PlaceHiddenSinglesInRows() { RunPass(*this, RowPass, kByRows); }

// Column hidden singles: the same within each column.
void PuzzleMaker::PlaceHiddenSinglesInColumns() { RunPass(*this, ColumnPass, kByColumns); }

}  // namespace millet
