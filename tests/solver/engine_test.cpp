// SPDX-License-Identifier: MIT
// The engine's door (solver/engine.h): what MakePuzzle and Solve hand their
// callers, and the attempt cap of MakePuzzleWithin.
#include "solver/engine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "solver/solve_log.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridFromText;
using test::kEasyPlusOnlyText;
using test::kEasySeed1SolutionText;
using test::kEasySeed1Text;

// MakePuzzle is the create command's loop on a maker of its own: the same
// puzzle, solution and counts as PuzzleMaker gives from the same seed.
TEST(EngineDoor, MakePuzzleGivesWhatTheCreateCommandMakes) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        for (std::uint64_t seed = 0; seed < 40; ++seed) {
            SCOPED_TRACE("seed " + std::to_string(seed));
            SeededRandomSource a(seed), b(seed);
            PuzzleMaker maker(a);
            maker.attemptLimit = test::kAttemptCap;
            ASSERT_TRUE(maker.MakePuzzle(level));
            const MadePuzzle made = MakePuzzle(level, b);
            EXPECT_EQ(made.puzzle, maker.trialGrid);
            EXPECT_EQ(made.solution, maker.solveGrid);
            EXPECT_EQ(made.createAttempts, maker.createAttempts);
            EXPECT_EQ(made.gridAttempts, maker.gridAttempts);
        }
    }
}

// How a run ends, and what it placed, for each level.
TEST(EngineDoor, SolveSaysHowTheRunEnded) {
    Grid broken = GridFromText(test::kSolvedGridText);
    std::swap(broken[0][0], broken[1][0]);
    const struct Case {
        const char* name;
        Grid givens;
        Level level;
        Ending ending;
    } kCases[] = {
        {"easy puzzle, easy", GridFromText(kEasySeed1Text), Level::Easy, Ending::Solved},
        {"easy puzzle, easy-plus", GridFromText(kEasySeed1Text), Level::EasyPlus, Ending::Solved},
        {"easy-plus puzzle, easy", GridFromText(kEasyPlusOnlyText), Level::Easy, Ending::Stuck},
        {"easy-plus puzzle, easy-plus", GridFromText(kEasyPlusOnlyText), Level::EasyPlus, Ending::Solved},
        {"empty grid", Grid{}, Level::EasyPlus, Ending::Stuck},
        {"full grid with repeats", broken, Level::EasyPlus, Ending::Broken},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        SolveLog log;
        const SolveResult result = Solve(c.givens, c.level, &log);
        EXPECT_EQ(result.ending, c.ending);
        // The log replays the run: every step fills a cell empty so far, and
        // the steps end in the solver's grid; each technique's count is its steps'.
        Grid replayed = c.givens;
        std::array<std::uint32_t, 4> counted{};
        for (const SolveStep& step : log.steps) {
            EXPECT_EQ(replayed[step.column][step.row], 0);
            replayed[step.column][step.row] = step.digit;
            ++counted[step.technique];
        }
        EXPECT_EQ(replayed, result.grid);
        EXPECT_EQ(counted, result.placedBy);
        if (c.level == Level::Easy) {
            EXPECT_EQ(result.placedBy[kByBoxes], log.steps.size());
        }
        // Without a log the run is the same.
        const SolveResult quiet = Solve(c.givens, c.level);
        EXPECT_EQ(quiet.grid, result.grid);
        EXPECT_EQ(quiet.ending, result.ending);
        EXPECT_EQ(quiet.placedBy, result.placedBy);
    }
    EXPECT_EQ(test::GridToText(Solve(GridFromText(kEasySeed1Text), Level::Easy).grid), kEasySeed1SolutionText);
}

// A cap at or above the attempts a seed needs changes nothing; below it, the
// maker gives up after exactly that many attempts.
TEST(EngineDoor, MakePuzzleWithinStopsAtItsCap) {
    SeededRandomSource reference(65537);
    PuzzleMaker maker(reference);
    maker.attemptLimit = test::kAttemptCap;
    ASSERT_TRUE(maker.MakePuzzle(Level::Easy));
    const MadePuzzle made{maker.trialGrid, maker.solveGrid, maker.createAttempts, maker.gridAttempts};
    ASSERT_EQ(made.createAttempts, 22u);

    for (const std::uint64_t cap : {22u, 23u, 1000u}) {
        SeededRandomSource random(65537);
        const std::optional<MadePuzzle> within = MakePuzzleWithin(Level::Easy, random, cap);
        ASSERT_TRUE(within.has_value()) << cap;
        EXPECT_EQ(within->puzzle, made.puzzle);
        EXPECT_EQ(within->solution, made.solution);
        EXPECT_EQ(within->createAttempts, made.createAttempts);
    }
    for (const std::uint64_t cap : {1u, 21u}) {
        SeededRandomSource random(65537);
        EXPECT_FALSE(MakePuzzleWithin(Level::Easy, random, cap).has_value()) << cap;
        SeededRandomSource again(65537);
        PuzzleMaker maker(again);
        maker.attemptLimit = cap;
        EXPECT_FALSE(maker.MakePuzzle(Level::Easy));
        EXPECT_EQ(maker.createAttempts, cap);
    }
    // A cap of 0 is taken as 1, not as the maker's "no limit".
    SeededRandomSource random(65537);
    EXPECT_FALSE(MakePuzzleWithin(Level::Easy, random, 0).has_value());
}

}  // namespace
}  // namespace millet
