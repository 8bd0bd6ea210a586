// SPDX-License-Identifier: MIT
// Everything a create command works on: the generation, trial and solver board
// sets, the given pattern, the flags through which the operations report to one
// another, and the operations themselves. The operations live in files by
// subsystem: generator/solution_grid.cpp, generator/given_pattern.cpp,
// solver/logical_solver.cpp and solver/acceptance.cpp.
#pragma once

#include <array>
#include <cstdint>

#include "model/board_set.h"
#include "platform/random_source.h"
#include "solver/engine_types.h"

namespace millet {

struct SolveLog;  // solver/solve_log.h

class PuzzleMaker {
public:
    explicit PuzzleMaker(RandomSource& random) : draws(random) {}

    // The create command's attempt loop: builds a solution grid and a given
    // pattern and tests the candidate, until an attempt is accepted. Leaves the
    // accepted puzzle in trialGrid and its solution in solveGrid. Returns
    // false only when attemptLimit ran out first.
    bool MakePuzzle(Level level);

    // --- Solution grid generator (generator/solution_grid.cpp) ---
    void BuildSolutionGrid();
    void PlaceRandomDigit(int column, int row);
    void CompleteRow1Count4();
    void CompleteRow1Count5();
    void CompleteRow1Count6();
    void CompleteRow1FromColumn4();
    void FillGenerationSingles();
    void FinishMiddleLeftBox();
    void FillMiddleBand();
    void FillBottomBand();
    // The steps of one grid attempt, in order, so that each can be driven and
    // checked on its own. BuildSolutionGridAttempt runs all of them up to the
    // completeness test; TestGridCompleteness sets gridRetry.
    void BuildSolutionGridAttempt();
    void StartGridAttempt();      // empty grid and cube, deadEnd cleared
    void FillRow0();              // a random permutation of 1..9
    void StartRow1();             // (0..2, 1) drawn
    // Finishes row 1 when (0..2, 1) hold row 0's middle-box digits ((3, 1) has
    // 3 exclusions): rules out a0..a2 in row 1's middle box, so they go right.
    void CompleteRow1SteeringA0ToA2Right();
    void FillRow2();
    void CopyShiftedRow3();       // (0..2, 3) copied from the top band, columns shifted
    void StartRow4();             // (0..2, 4) drawn
    void TestGridCompleteness();
    // The band fill's recounts and guess scan, steps the create command runs
    // only inside the fill, are declared in generator/band_fill.h.

    // --- Given pattern generator (generator/given_pattern.cpp) ---
    void BuildGivenPattern();
    void BuildPatternNoCentre();
    void BuildPatternWithCentre();
    void MirrorPattern();

    // --- Logical solver (solver/logical_solver.cpp) ---
    // The two levels. Their passes (PlaceHiddenSinglesInBoxes, RunSinglesCycle
    // with PlaceNakedSingles, PlaceHiddenSinglesInRows and
    // PlaceHiddenSinglesInColumns) run only inside them.
    void SolveEasy();
    void SolveEasyPlus();
    // Copies trialGrid into solveGrid and clears solveExcluded.
    void PrepareSolverSet();
    // SolveEasy or SolveEasyPlus by `level`, for the probe: the trial set's
    // cube must hold the marks of trialGrid without the probed cell
    // (probeCell, 0), as the probe leaves it, and the solver starts from them.
    // With ProbeRun::UntilDeadEnd the run stops as soon as its grid can no
    // longer end complete and valid, and then returns false; solveGrid is left
    // part-way. Otherwise it runs the level to its end and returns true.
    enum class ProbeRun { Whole, UntilDeadEnd };
    bool SolveProbedPuzzle(ProbeRun run = ProbeRun::Whole);

    // --- Acceptance test (solver/acceptance.cpp) ---
    void TestCandidatePuzzle();
    void ProbeTopRowGiven();
    void ValidateSolvedGrid();
    // Runs again, whole and in their order, the probe runs of this attempt
    // that stopped at a dead end, once a later run has given a valid grid;
    // see acceptance.cpp.
    void ReplayStoppedRuns();

    // The level the solver runs at; MakePuzzle copies it in once per command.
    Level level = Level::Easy;

    // Generation set: the solution grid under construction.
    Grid genGrid{};
    ExclusionCube genExcluded{};
    // [column][row]; excluded digits per cell at the last recount, written only
    // in the middle band window (rows 3..5 x columns 3..8) and the bottom band
    // window (rows 6..8 x columns 1..8); 0 everywhere else.
    Grid genExcludedCount{};
    // 1 when PlaceRandomDigit met a cell with no possible digit; the attempt is
    // then abandoned at the completeness test.
    Byte deadEnd = 0;
    // 1 when the last grid attempt failed the completeness test.
    Byte gridRetry = 0;

    // [column][row]; 1 = the cell is a given.
    Grid givenPattern{};

    // Trial set: the candidate puzzle, and after acceptance the accepted puzzle.
    Grid trialGrid{};
    ExclusionCube trialExcluded{};

    // Solver set: the solver's working copy of trialGrid.
    Grid solveGrid{};
    ExclusionCube solveExcluded{};

    // Acceptance test state.
    std::array<Byte, kSide> rowZeroGivens{};  // [column]; row 0 of givenPattern
    Byte probeCell = 0;                       // column of the probed top-row given
    // The marks of the candidate puzzle's givens below row 0, which every
    // probe of the attempt shares.
    ExclusionCube belowRowZeroMarks{};
    // 1 once this attempt has run the level on the candidate puzzle as
    // generated (a probed given holding its own digit).
    Byte generatedPuzzleTried = 0;
    // This attempt's probe runs that stopped at a dead end, in the order they
    // ran: the probed column and the digit tried there. A row holds at most
    // nine givens with nine candidates each.
    std::array<std::array<Byte, 2>, kCells> stoppedRuns{};
    int stoppedRunCount = 0;

    // Flags, 1 = set.
    Byte solverProgress = 0;
    // Cells filled by each technique in the last level run (a cell written
    // twice in one pass counts once): indices kByBoxes, kByNakedSingles,
    // kByRows, kByColumns. Reset when the solver set is prepared.
    using Technique = millet::Technique;
    static constexpr Technique kByBoxes = millet::kByBoxes;
    static constexpr Technique kByNakedSingles = millet::kByNakedSingles;
    static constexpr Technique kByRows = millet::kByRows;
    static constexpr Technique kByColumns = millet::kByColumns;
    std::array<std::uint32_t, 4> placedBy{};
    Byte probeFailed = 0;
    Byte invalidSolution = 0;
    // When set, each level run writes into it every digit it places, with the
    // technique and the pass (solver/solve_log.h). Null while making puzzles.
    SolveLog* solveLog = nullptr;

    // Running totals for statistics: create attempts, solution-grid attempts.
    std::uint64_t createAttempts = 0;
    std::uint64_t gridAttempts = 0;
    // Create attempts after which MakePuzzle gives up; 0 = no limit, as the
    // window and the batch tool run. Tests set one, so that an engine that
    // never accepts fails them at once.
    std::uint64_t attemptLimit = 0;

    BoardSet GenerationSet() { return {genGrid, genExcluded}; }
    BoardSet TrialSet() { return {trialGrid, trialExcluded}; }
    BoardSet SolverSet() { return {solveGrid, solveExcluded}; }

private:
    // Every draw of the generators goes through here.
    Draws draws;
};

}  // namespace millet
