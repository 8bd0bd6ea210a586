// SPDX-License-Identifier: MIT
// The engine as its clients see it: make a puzzle, solve a grid. Everything
// else (PuzzleMaker, its board sets, flags and step operations) is the
// engine's inside, used only by the window's create command and the engine's
// own tests.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "model/board_set.h"
#include "platform/random_source.h"
#include "solver/engine_types.h"

namespace millet {

struct SolveLog;  // solver/solve_log.h

// An accepted puzzle, its one solution, and what it took to make it.
struct MadePuzzle {
    Grid puzzle{};
    Grid solution{};
    std::uint64_t createAttempts = 0;  // attempts, the accepted one included
    std::uint64_t gridAttempts = 0;    // solution grids begun, failed ones included
};

// Makes a puzzle at `level` with draws from `random`, attempt after attempt
// until one is accepted, as the window's create command does: the same
// random stream gives the same puzzle.
MadePuzzle MakePuzzle(Level level, RandomSource& random);

// The same, but gives up after `maxAttempts` create attempts (at least 1) and
// returns nothing then. For tests: an engine that never accepts fails them
// at once instead of running on.
std::optional<MadePuzzle> MakePuzzleWithin(Level level, RandomSource& random, std::uint64_t maxAttempts);

struct SolveResult {
    Grid grid{};  // the givens and every digit the solver placed; 0 where it stopped
    Ending ending = Ending::Stuck;
    // [Technique]: the cells each technique filled.
    std::array<std::uint32_t, 4> placedBy{};
};

// Runs the level's logical solver on `givens` (the same run the acceptance
// test makes). With a log, every digit placed goes into it, in order, with
// its technique and pass. Draws nothing.
SolveResult Solve(const Grid& givens, Level level, SolveLog* log = nullptr);

}  // namespace millet
