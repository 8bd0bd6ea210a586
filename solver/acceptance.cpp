// SPDX-License-Identifier: MIT
// Acceptance test of a candidate puzzle: the generated grid's digits at the
// given cells, tested by probing one given of the top row with the logical
// solver of the chosen level.
#include <array>
#include <bit>
#include <cstdint>

#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// The trial marks of every given but the probed one, whose cell must be
// empty: those of the givens below row 0, made once an attempt, and those of
// row 0. A cube's marks are those of its digits added up, in any order.
void MarkTrialGivens(PuzzleMaker& m) {
    m.trialExcluded = m.belowRowZeroMarks;
    const BoardSet trial = m.TrialSet();
    for (int c = 0; c < kSide; ++c) trial.MarkCell(c, 0);
}

}  // namespace

// Forms the candidate puzzle in trialGrid and probes the top-row givens from
// left to right until one probe stops at a solver grid adding up to 405. A
// pattern without a given in row 0 is rejected: nothing gets probed.
//
// The givens below row 0 stay as they are through every probe of the attempt,
// so their marks are made once, here; each probe adds those of row 0.
void PuzzleMaker::TestCandidatePuzzle() {
    // Worked on copies, which nothing else can reach, and without a branch
    // on each cell: the compiler can then take many cells at a time.
    const Grid gen = genGrid, pattern = givenPattern;
    Grid trial;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) trial[c][r] = static_cast<Byte>(gen[c][r] & (0U - (pattern[c][r] == 1 ? 1U : 0U)));
    }
    trialGrid = trial;
    for (int c = 0; c < kSide; ++c) rowZeroGivens[c] = givenPattern[c][0];

    Grid belowRowZero = trialGrid;
    for (auto& column : belowRowZero) column[0] = 0;
    const BoardSet givens{belowRowZero, belowRowZeroMarks};
    givens.ClearExclusions();
    givens.MarkExclusions();

    probeCell = 0;
    probeFailed = 1;
    generatedPuzzleTried = 0;
    stoppedRunCount = 0;
    for (int c = 0; c < kSide; ++c) {
        if (rowZeroGivens[c] != 1) continue;
        probeCell = static_cast<Byte>(c);
        ProbeTopRowGiven();
        if (probeFailed == 0) return;
    }
}

// Empties the given at (probeCell, 0) and tries the digits the other givens
// leave possible there, lowest first. The first whose solver grid adds up to
// 405 decides: it stays in the puzzle, whatever the validation finds, and the
// remaining candidates are not tried. When none gets there the given gets its
// digit back.
//
// The probe is what makes an accepted puzzle unique: the solver only places
// digits forced by the givens, so a valid full grid from it is the one solution.
//
// Two kinds of run are cut short without changing which attempts are
// accepted, nor anything of an accepted one:
// - The puzzle as generated comes back in every probe, as the probed given's
//   own digit. The probe that first tried it went on, so it did not reach
//   405; a later probe would get the same grid from it, and skips it.
// - A run whose grid can no longer end complete and valid stops there
//   (SolveProbedPuzzle). It matters only if it would have added up to 405,
//   for then the probe would have stopped at it and the attempt been
//   rejected. So it is taken as not reaching 405 and noted, and only when a
//   later run gives a valid grid are the noted runs replayed whole, in order
//   (ReplayStoppedRuns). A rejected attempt may therefore end with probeFailed
//   1 where a noted run would have stopped the probe with invalidSolution 1:
//   rejected either way, and nothing of a rejected attempt is used.
void PuzzleMaker::ProbeTopRowGiven() {
    Byte& target = trialGrid[probeCell][0];
    const Byte remembered = target;
    target = 0;

    MarkTrialGivens(*this);
    // The candidate list: bit d - 1 set for each digit d that is a candidate.
    const unsigned candidates = ~static_cast<unsigned>(trialExcluded.ExcludedDigits(probeCell, 0)) & kAllExcluded;

    for (unsigned left = candidates; left != 0; left &= left - 1) {
        const int d = std::countr_zero(left) + 1;
        if (d == remembered) {
            if (generatedPuzzleTried == 1) continue;
            generatedPuzzleTried = 1;
        }
        target = static_cast<Byte>(d);
        if (!SolveProbedPuzzle(ProbeRun::UntilDeadEnd)) {
            stoppedRuns[stoppedRunCount++] = {probeCell, static_cast<Byte>(d)};
            continue;
        }
        if (GridSum(solveGrid) == 405) {
            ValidateSolvedGrid();
            probeFailed = 0;
            if (invalidSolution == 0 && stoppedRunCount > 0) ReplayStoppedRuns();
            return;
        }
    }
    target = remembered;
    probeFailed = 1;
}

// The probe has just stopped at a valid grid, and earlier runs of this
// attempt stopped at a dead end. Each is run again whole, on its own puzzle
// as the probe had it then: its column holding the digit it tried, the
// columns probed before holding their generated digits again, and the trial
// marks without its column. The first of them to add up to 405 is where the
// probe really stopped: its grid cannot be valid, and the state is left as
// that probe would have left it. When none does, the valid grid stands, and
// the probe's state is put back as it was.
void PuzzleMaker::ReplayStoppedRuns() {
    const Byte acceptedCell = probeCell;
    const Byte acceptedDigit = trialGrid[acceptedCell][0];
    const Grid solved = solveGrid;
    const ExclusionCube solvedMarks = solveExcluded;
    const ExclusionCube trialMarks = trialExcluded;
    const std::array<std::uint32_t, 4> placed = placedBy;
    const Byte progress = solverProgress;

    trialGrid[acceptedCell][0] = genGrid[acceptedCell][0];
    for (int i = 0; i < stoppedRunCount; ++i) {
        const Byte column = stoppedRuns[i][0];
        probeCell = column;
        trialGrid[column][0] = 0;
        MarkTrialGivens(*this);
        trialGrid[column][0] = stoppedRuns[i][1];
        SolveProbedPuzzle();
        if (GridSum(solveGrid) == 405) {
            ValidateSolvedGrid();
            return;
        }
        trialGrid[column][0] = genGrid[column][0];
    }

    probeCell = acceptedCell;
    trialGrid[acceptedCell][0] = acceptedDigit;
    solveGrid = solved;
    solveExcluded = solvedMarks;
    trialExcluded = trialMarks;
    placedBy = placed;
    solverProgress = progress;
    invalidSolution = 0;
}

// Sets invalidSolution when solveGrid is not a complete valid grid: some digit
// not held nine times, a row or column not holding each digit once, or a box
// holding a digit twice. Every check runs; the flag is only ever raised.
void PuzzleMaker::ValidateSolvedGrid() {
    invalidSolution = 0;

    std::array<int, kSide + 1> total{};  // [digit]; index 0 counts empty cells
    for (const auto& column : solveGrid) {
        for (const Byte cell : column) ++total[cell];
    }
    for (int d = 1; d <= kSide; ++d) {
        if (total[d] != 9) invalidSolution = 1;
    }

    for (int r = 0; r < kSide; ++r) {
        std::array<int, kSide + 1> count{};
        for (int c = 0; c < kSide; ++c) ++count[solveGrid[c][r]];
        for (int d = 1; d <= kSide; ++d) {
            if (count[d] != 1) invalidSolution = 1;
        }
    }

    for (int c = 0; c < kSide; ++c) {
        std::array<int, kSide + 1> count{};
        for (int r = 0; r < kSide; ++r) ++count[solveGrid[c][r]];
        for (int d = 1; d <= kSide; ++d) {
            if (count[d] != 1) invalidSolution = 1;
        }
    }

    for (int bc = 0; bc < kSide; bc += 3) {
        for (int br = 0; br < kSide; br += 3) {
            std::array<int, kSide + 1> count{};
            for (int c = bc; c < bc + 3; ++c) {
                for (int r = br; r < br + 3; ++r) ++count[solveGrid[c][r]];
            }
            for (int d = 1; d <= kSide; ++d) {
                if (count[d] >= 2) invalidSolution = 1;
            }
        }
    }
}

}  // namespace millet
