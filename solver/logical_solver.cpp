// SPDX-License-Identifier: MIT
// The logical solver: how far a candidate puzzle can be filled in with single
// deductions only, at the two levels "簡単" (hidden singles in boxes) and
// "簡単 +" (hidden singles in boxes, rows and columns, and naked singles).
//
// Every pass works from a snapshot: it judges every target on the marks as
// they stood when it began, before it writes a digit or adds a mark, so the
// set of (cell, digit) pairs a pass places is fixed when it begins. A digit
// placed during a pass neither helps nor hinders another test of the same
// pass. The acceptance test runs the
// solver on puzzles without a solution too, and there the outcome depends on
// exactly this rule and on the visiting orders below.
#include <array>
#include <bit>
#include <cstdint>

#include "solver/puzzle_maker.h"
#include "solver/singles.h"
#include "solver/solve_log.h"

namespace millet {
namespace {

using singles::AloneInBoxes;
using singles::AloneInColumns;
using singles::AloneInRows;
using singles::HiddenSingles;
using singles::Hits;
using singles::NakedSingles;

bool Contains(CellSet cells, int column, int row) { return !(cells & OneCell(column, row)).Empty(); }

// The order in which a pass visits its targets, and so the order of its steps
// in the solver's log: boxes column of boxes first, then down each column of
// the box; rows band by band, column by column, the band's three rows in
// turn; columns and cells column by column.
template <typename Visit>
void InPassOrder(PuzzleMaker::Technique technique, Visit visit) {
    if (technique == PuzzleMaker::kByBoxes) {
        for (int bc = 0; bc < kSide; bc += 3)
            for (int br = 0; br < kSide; br += 3)
                for (int c = bc; c < bc + 3; ++c)
                    for (int r = br; r < br + 3; ++r) visit(c, r);
    } else if (technique == PuzzleMaker::kByRows) {
        for (int br = 0; br < kSide; br += 3)
            for (int c = 0; c < kSide; ++c)
                for (int r = br; r < br + 3; ++r) visit(c, r);
    } else {
        for (int c = 0; c < kSide; ++c)
            for (int r = 0; r < kSide; ++r) visit(c, r);
    }
}

// Writes a pass's cells into the log in the order the pass visits them.
[[gnu::noinline]] void Log(const Grid& grid, CellSet written, PuzzleMaker::Technique technique, SolveLog& log) {
    log.BeginPass();
    InPassOrder(technique, [&](int c, int r) {
        if (Contains(written, c, r)) log.Placed(technique, c, r, grid[c][r]);
    });
}

// The one place where a pass writes its digits: each cell that qualifies gets
// the highest of the digits that qualify for it, as writing them in ascending
// order would leave; a cell that was empty counts for the technique and, when
// `marks` is given, has its digit's marks added there (the hits were all
// judged before, so the pass still works from its snapshot); the log, when
// one is kept, gets every cell written, in the pass's order. Returns whether
// the pass filled a cell that was empty. On fresh marks a filled cell never
// qualifies, so that is whether it wrote any digit; should the marks ever miss
// a filled cell, a pass that only rewrites it still ends the level's loops,
// which fill one cell at least each time round and so end within 81 rounds.
bool Place(PuzzleMaker& m, const Hits& hits, PuzzleMaker::Technique technique, ExclusionCube* marks) {
    CellSet written{}, twice{};
    ForNineDigits([&](int k) MILLET_ALWAYS_INLINE {
        twice |= written & hits[k];
        written |= hits[k];
    });
    if (written.Empty()) {
        if (m.solveLog != nullptr) m.solveLog->BeginPass();
        return false;
    }
    std::uint32_t filled = 0;
    const auto write = [&](int c, int r, int digit) {
        Byte& cell = m.solveGrid[c][r];
        if (cell == 0) {
            ++filled;
            if (marks != nullptr) marks->MarkDigit(digit, c, r);
        }
        cell = static_cast<Byte>(digit);
    };
    if (twice.Empty()) {
        ForEachCellDigit(hits, write);
    } else {
        CellSet done{};
        for (int k = kSide - 1; k >= 0; --k) {
            ForEachCell(Without(hits[k], done), [&](int c, int r) { write(c, r, k + 1); });
            done |= hits[k];
        }
    }
    m.placedBy[technique] += filled;
    if (m.solveLog != nullptr) Log(m.solveGrid, written, technique, *m.solveLog);
    return filled != 0;
}

// The passes of the two levels, on a solver set whose cube holds the marks of
// its grid when they begin. Each pass marks the digits it places as it places
// them, which makes the marks fresh for the next pass.
//
// With `stopAtDeadEnd` a run ends at the first box pass whose cube shows that
// the grid can no longer end complete and valid (BoxSinglesAndDeadEnds), and
// `stopped` says so; the grid is then left as that pass found it.
class Passes {
public:
    Passes(PuzzleMaker& maker, bool stopAtDeadEnd) : m(maker), stopAtDeadEnd(stopAtDeadEnd) {}

    void Easy() { Boxes(); }
    void EasyPlus() {
        do {
            Boxes();
            if (stopped) return;
            Cycle();
        } while (m.solverProgress == 1);
    }

    bool stopped = false;

private:
    // PlaceHiddenSinglesInBoxes. Box hidden singles: a digit that has one
    // possible cell left in a box goes there. Boxes are visited column of
    // boxes first (bc = 0, 3, 6, then br), and within a box the targets go
    // down each column before moving right. Passes repeat until one places
    // nothing, so the marks agree with solveGrid at the end.
    void Boxes() {
        m.solverProgress = 0;
        while (BoxPass()) m.solverProgress = 1;
    }
    bool BoxPass() {
        if (!stopAtDeadEnd) return Run(HiddenSingles<AloneInBoxes>, PuzzleMaker::kByBoxes);
        const singles::BoxJudgement j = singles::BoxSinglesAndDeadEnds(m.solveExcluded);
        if (j.deadEnd) {
            stopped = true;
            return false;
        }
        return Place(m, j.hits, PuzzleMaker::kByBoxes, &m.solveExcluded);
    }
    // RunSinglesCycle: PlaceNakedSingles, PlaceHiddenSinglesInRows and
    // PlaceHiddenSinglesInColumns, each on the marks the one before left; a
    // pass only ever sets solverProgress. Naked singles: a cell whose marks
    // leave one digit gets it (a filled cell has none left); two cells of one
    // unit that both match the same digit both receive it, which only a puzzle
    // without a solution gets to. Row and column hidden singles: a digit with
    // one possible cell left in its row or column; when two digits qualify for
    // one cell, the higher, tested later, stays. The columns pass marks its
    // digits too, where the box pass that follows it in the level would.
    void Cycle() {
        m.solverProgress = 0;
        if (Run(NakedSingles, PuzzleMaker::kByNakedSingles)) m.solverProgress = 1;
        if (Run(HiddenSingles<AloneInRows>, PuzzleMaker::kByRows)) m.solverProgress = 1;
        if (Run(HiddenSingles<AloneInColumns>, PuzzleMaker::kByColumns)) m.solverProgress = 1;
    }

    // One pass; true when it placed a digit.
    template <typename Singles>
    bool Run(Singles singles, PuzzleMaker::Technique technique) {
        return Place(m, singles(m.solveExcluded), technique, &m.solveExcluded);
    }

    PuzzleMaker& m;
    const bool stopAtDeadEnd;
};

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

// Level "簡単": box hidden singles until a pass places nothing. Leaves
// solverProgress 1 exactly when some digit was placed.
void PuzzleMaker::SolveEasy() {
    PrepareSolverSet();
    SolverSet().MarkExclusions();
    Passes(*this, false).Easy();
}

// Level "簡単 +": box hidden singles to exhaustion, then one cycle of naked
// singles, row and column hidden singles; repeated while the cycle itself
// placed a digit. The box step's placements count only through the marks they
// leave for the cycle, since the cycle clears solverProgress when it starts.
// On return the grid is closed under all four techniques and solverProgress is 0.
void PuzzleMaker::SolveEasyPlus() {
    PrepareSolverSet();
    SolverSet().MarkExclusions();
    Passes(*this, false).EasyPlus();
}

// The marks of a grid are the marks of its digits added up, so the trial
// set's marks with the probed digit's added are the solver grid's marks.
bool PuzzleMaker::SolveProbedPuzzle(ProbeRun run) {
    solveGrid = trialGrid;
    solveExcluded = trialExcluded;
    SolverSet().MarkCell(probeCell, 0);
    placedBy.fill(0);
    if (solveLog != nullptr) solveLog->Clear();
    Passes passes(*this, run == ProbeRun::UntilDeadEnd);
    if (level == Level::Easy) {
        passes.Easy();
    } else {
        passes.EasyPlus();
    }
    return !passes.stopped;
}

}  // namespace millet
