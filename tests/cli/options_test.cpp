// millet-gen's argument parsing and the text form of a puzzle line.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/grid_text.h"

namespace millet::cli {
namespace {

TEST(ParseOptions, DefaultsAreOneEasyPuzzleFromTheClock) {
    const ParseResult r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, Level::Easy);
    EXPECT_EQ(r.options.count, 1u);
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.solution);
    EXPECT_FALSE(r.options.help);
}

TEST(ParseOptions, AcceptsEveryOption) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Level level;
        std::uint64_t count;
        std::uint64_t seed;
        bool solution, help;
    };
    const Case kCases[] = {
        {"all, separate values", {"--level", "easy-plus", "--count", "25", "--seed", "7", "--solution"},
         Level::EasyPlus, 25, 7, true, false},
        {"values after '='", {"--level=easy", "--count=3", "--seed=0"}, Level::Easy, 3, 0, false, false},
        {"largest seed", {"--seed", "18446744073709551615"}, Level::Easy, 1, 18446744073709551615u, false,
         false},
        {"later option wins", {"--level", "easy-plus", "--level", "easy", "--count", "2", "--count", "9",
                               "--seed", "1"},
         Level::Easy, 9, 1, false, false},
        {"help", {"--help", "--seed", "5"}, Level::Easy, 1, 5, false, true},
        {"count zero", {"--count", "0", "--seed", "5"}, Level::Easy, 0, 5, false, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const ParseResult r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.level, c.level);
        EXPECT_EQ(r.options.count, c.count);
        ASSERT_TRUE(r.options.seed.has_value());
        EXPECT_EQ(*r.options.seed, c.seed);
        EXPECT_EQ(r.options.solution, c.solution);
        EXPECT_EQ(r.options.help, c.help);
    }
}

// Every bad argument gives one line that names the argument.
TEST(ParseOptions, BadArgumentsGiveOneLineNamingThem) {
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    const Case kCases[] = {
        {{"--level", "hard"}, "hard"},
        {{"--level", "EASY"}, "EASY"},
        {{"--level"}, "--level"},
        {{"--count"}, "--count"},
        {{"--seed"}, "--seed"},
        {{"--count", "-1"}, "-1"},
        {{"--count", "+3"}, "+3"},
        {{"--count", "3x"}, "3x"},
        {{"--count", ""}, "--count"},
        {{"--count", " 3"}, "--count"},
        {{"--seed", "18446744073709551616"}, "18446744073709551616"},
        {{"--seed", "0x10"}, "0x10"},
        {{"--solution=yes"}, "--solution"},
        {{"--bogus"}, "--bogus"},
        {{"puzzles"}, "puzzles"},
        {{"--seed", "1", "-x"}, "-x"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.named);
        const ParseResult r = ParseOptions(c.args);
        EXPECT_NE(r.error, "");
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

TEST(UsageText, NamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--level", "easy-plus", "--count", "--seed", "--solution", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(usage.back(), '\n');
}

// Rows from the top, left to right within a row; grids are indexed [column][row].
TEST(GridLine, WritesRowsFromTheTopWithDotsForEmptyCells) {
    Grid grid{};
    grid[1][0] = 7;  // second character
    grid[0][1] = 3;  // tenth character
    grid[8][8] = 9;  // last character
    const std::string line = GridLine(grid);
    ASSERT_EQ(line.size(), 81u);
    EXPECT_EQ(line, std::string(".7.......3") + std::string(70, '.') + "9");

    const char* const kPuzzle =
        "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
    EXPECT_EQ(GridLine(test::GridFromText(kPuzzle)), kPuzzle);
}

}  // namespace
}  // namespace millet::cli
