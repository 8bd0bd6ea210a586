// SPDX-License-Identifier: MIT
// The create command's exact output for fixed seeds at both levels, recorded
// from the straightforward array-by-array implementation. The engine computes
// its marks, masks and passes in faster ways; these cases make sure it still
// draws the same numbers in the same order and accepts the same puzzles: the
// puzzle, its solution, the attempt counts and the per-technique counts.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/random_source.h"
#include "solver/engine.h"
#include "solver/puzzle_maker.h"
#include "tests/support/attempt_cap.h"
#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridToText;

struct PinnedPuzzle {
    Level level;
    std::uint64_t seed;
    const char* puzzle;
    const char* solution;
    std::uint64_t createAttempts;
    std::uint64_t gridAttempts;
    std::array<std::uint32_t, 4> placedBy;  // boxes, naked singles, rows, columns
};

// Seed 42 at "簡単 +" is accepted through a changed top-row given (4 where
// the generated grid has 8); seed 65537 at "簡単" needs 22 create attempts.
const PinnedPuzzle kPinned[] = {
    {Level::Easy, 1u, "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..", "798413562235678491146925783982146357361257849457839126574362918619784235823591674", 6, 6, {48, 0, 0, 0}},
    {Level::Easy, 2u, "..38176..4.......3..6...9...39.2.75.2..386..4.14.9.38...2...8..5.......9..86415..", "923817645487569213156432978839124756275386194614795382742953861561278439398641527", 1, 1, {48, 0, 0, 0}},
    {Level::Easy, 7u, "..4...9...6.498.3.8.......5..32571...5.1.4.2...13694..9.......4.7.931.6...5...7..", "314625978567498231892713645643257189759184326281369457936572814478931562125846793", 16, 19, {49, 0, 0, 0}},
    {Level::Easy, 42u, "8...6...596.....43..1...9....95714..7..683..1..82943....4...1..21.....343...4...7", "823469715965817243471325968639571482742683591158294376584736129217958634396142857", 3, 3, {48, 0, 0, 0}},
    {Level::Easy, 1000u, "69..7..25...8.4.....4...8..9.6.8.5.11..697..84.7.1.6.9..5...3.....7.8...83..5..14", "698371425572864193314925867926483571153697248487512639765149382241738956839256714", 7, 9, {48, 0, 0, 0}},
    {Level::Easy, 65537u, "..5.8.7...7.4.9.1.2..6.1..9.1..3..5.7..8.4..1.4..1..6.4..5.8..3.8.7.3.2...9.4.8..", "195382746678459312234671589916237458752864931843915267467528193581793624329146875", 22, 30, {49, 0, 0, 0}},
    {Level::Easy, 123456789u, "42.....85..7.5.6.....7.1....7.624.9..9.137.6..1.598.4....2.5.....5.1.9..28.....54", "421369785837452619956781432378624591594137268612598347169245873745813926283976154", 2, 2, {48, 0, 0, 0}},
    {Level::Easy, 18446744073709551615u, "..7.8.1...93...27.8..7.3..5...829...9..135..7...467...4..6.2..1.21...78...9.1.5..", "547286193693541278812793465176829354984135627235467819458672931321954786769318542", 4, 7, {48, 0, 0, 0}},
    {Level::EasyPlus, 1u, "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..", "798413562235678491146925783982146357361257849457839126574362918619784235823591674", 6, 6, {48, 0, 0, 0}},
    {Level::EasyPlus, 2u, "..38176..4.......3..6...9...39.2.75.2..386..4.14.9.38...2...8..5.......9..86415..", "923817645487569213156432978839124756275386194614795382742953861561278439398641527", 1, 1, {48, 0, 0, 0}},
    {Level::EasyPlus, 7u, "...6.2...34..5..12..28317...9.....6..36...59..8.....3...32851..87..1..23...3.7...", "719642385348759612652831749291573468436128597587964231963285174875416923124397856", 5, 6, {41, 2, 2, 4}},
    {Level::EasyPlus, 42u, "4...6...596.....43..1...9....95714..7..683..1..82943....4...1..21.....343...4...7", "483962715967815243521437968639571482742683591158294376874326159216759834395148627", 3, 3, {39, 2, 3, 4}},
    {Level::EasyPlus, 1000u, "69..7..25...8.4.....4...8..9.6.8.5.11..697..84.7.1.6.9..5...3.....7.8...83..5..14", "698371425572864193314925867926483571153697248487512639765149382241738956839256714", 7, 9, {48, 0, 0, 0}},
    {Level::EasyPlus, 65537u, "..32.85...9..3..2...49.78..9...4...2.1.6.2.4.4...9...6..51.46...4..5..3...93.64..", "173268594896435127524917863967541382318672945452893716235184679641759238789326451", 13, 18, {41, 1, 2, 5}},
    {Level::EasyPlus, 123456789u, "1..826..3...9.1.....5.3.8..63.....297.4...3.121.....45..1.8.9.....7.3...5..694..8", "147826593382951467965437812638145729754269381219378645471582936896713254523694178", 7, 8, {36, 3, 5, 5}},
    {Level::EasyPlus, 18446744073709551615u, "..7.8.1...93...27.8..7.3..5...829...9..135..7...467...4..6.2..1.21...78...9.1.5..", "547286193693541278812793465176829354984135627235467819458672931321954786769318542", 4, 7, {48, 0, 0, 0}},
};

TEST(MakePuzzlePinned, SeedFixesPuzzleSolutionAndCounts) {
    for (const PinnedPuzzle& p : kPinned) {
        SCOPED_TRACE(std::string(p.level == Level::Easy ? "easy" : "easy-plus") + " seed " +
                     std::to_string(p.seed));
        SeededRandomSource random(p.seed);
        PuzzleMaker maker(random);
        maker.attemptLimit = test::kAttemptCap;
        ASSERT_TRUE(maker.MakePuzzle(p.level));
        EXPECT_EQ(GridToText(maker.trialGrid), p.puzzle);
        EXPECT_EQ(GridToText(maker.solveGrid), p.solution);
        EXPECT_EQ(maker.createAttempts, p.createAttempts);
        EXPECT_EQ(maker.gridAttempts, p.gridAttempts);
        EXPECT_EQ(maker.placedBy, p.placedBy);
    }
}

// The same pins through the engine's door: MakePuzzle for the puzzle, its
// solution and the counts, and Solve of the puzzle for what each technique placed.
TEST(MakePuzzlePinned, TheDoorGivesThePinnedPuzzles) {
    for (const PinnedPuzzle& p : kPinned) {
        SCOPED_TRACE(std::string(p.level == Level::Easy ? "easy" : "easy-plus") + " seed " +
                     std::to_string(p.seed));
        SeededRandomSource random(p.seed);
        const std::optional<MadePuzzle> within = MakePuzzleWithin(p.level, random, test::kAttemptCap);
        ASSERT_TRUE(within.has_value());
        const MadePuzzle& made = *within;
        EXPECT_EQ(GridToText(made.puzzle), p.puzzle);
        EXPECT_EQ(GridToText(made.solution), p.solution);
        EXPECT_EQ(made.createAttempts, p.createAttempts);
        EXPECT_EQ(made.gridAttempts, p.gridAttempts);
        const SolveResult solved = Solve(made.puzzle, p.level);
        EXPECT_EQ(solved.ending, Ending::Solved);
        EXPECT_EQ(solved.grid, made.solution);
        EXPECT_EQ(solved.placedBy, p.placedBy);
    }
}

// One maker making puzzle after puzzle, as the window does: whatever each
// command leaves behind in the board sets must not change the next one.
TEST(MakePuzzlePinned, ReusedMakerGivesTheSameSequence) {
    struct Case {
        Level level;
        const char* puzzle;
        const char* solution;
        std::uint64_t createAttempts;
        std::uint64_t gridAttempts;
    };
    const Case kCases[] = {
        {Level::Easy, "..5.4.2..1..8.7..963..9..482.......15.9.2.8.37.......445..3..879..5.4..2..2.1.4..",
         "895143276124867539637295148263489751549721863718356924451932687986574312372618495", 64, 76},
        {Level::EasyPlus, "..29517.....6.8...1.......552..4..864..5.2..931..6..522.......7...1.7.....34952..",
         "832951764754638921196274835529743186468512379317869452241386597985127643673495218", 25, 29},
    };
    for (const Case& c : kCases) {
        SeededRandomSource random(99);
        PuzzleMaker maker(random);
        maker.attemptLimit = test::kAttemptCap;
        for (int i = 0; i < 5; ++i) ASSERT_TRUE(maker.MakePuzzle(c.level));
        EXPECT_EQ(GridToText(maker.trialGrid), c.puzzle);
        EXPECT_EQ(GridToText(maker.solveGrid), c.solution);
        EXPECT_EQ(maker.createAttempts, c.createAttempts);
        EXPECT_EQ(maker.gridAttempts, c.gridAttempts);
    }
}

}  // namespace
}  // namespace millet
