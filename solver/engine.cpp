// SPDX-License-Identifier: MIT
// The engine's public operations, on a PuzzleMaker of their own.
#include "solver/engine.h"

#include <cstdlib>

#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// Each operation runs a PuzzleMaker of its own and copies the grids and counters out of it, so
// nothing carries over between calls but the position of the caller's random source.
MadePuzzle Made(const PuzzleMaker& maker) {
    return {maker.trialGrid, maker.solveGrid, maker.createAttempts, maker.gridAttempts};
}

// The solver draws nothing; a draw would be a fault of the engine.
class NoDraws final : public RandomSource {
public:
    double NextUniform() override { std::abort(); }
};

}  // namespace

MadePuzzle MakePuzzle(Level level, RandomSource& random) {
    PuzzleMaker maker(random);
    maker.MakePuzzle(level);
    return Made(maker);
}

std::optional<MadePuzzle> MakePuzzleWithin(Level level, RandomSource& random, std::uint64_t maxAttempts) {
    PuzzleMaker maker(random);
    maker.attemptLimit = maxAttempts == 0 ? 1 : maxAttempts;
    if (!maker.MakePuzzle(level)) return std::nullopt;
    return Made(maker);
}

SolveResult Solve(const Grid& givens, Level level, SolveLog* log) {
    NoDraws none;
    PuzzleMaker maker(none);
    maker.solveLog = log;
    // Both level runs begin by copying trialGrid into solveGrid, so the givens must be in place
    // before either is called.
    maker.trialGrid = givens;
    if (level == Level::Easy) {
        maker.SolveEasy();
    } else {
        maker.SolveEasyPlus();
    }

    SolveResult result;
    result.grid = maker.solveGrid;
    result.placedBy = maker.placedBy;
    bool full = true;
    for (const auto& column : maker.solveGrid) {
        for (const Byte cell : column) full = full && cell != 0;
    }
    // One empty cell is enough to keep the default ending, Stuck, even if digits already placed
    // clash: a grid with 80 cells filled is not validated.
    if (full) {
        maker.ValidateSolvedGrid();
        result.ending = maker.invalidSolution == 0 ? Ending::Solved : Ending::Broken;
    }
    return result;
}

}  // namespace millet
