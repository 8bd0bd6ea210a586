// SPDX-License-Identifier: MIT
// millet-gen's argument parsing, its usage text and the limits it documents.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/progress.h"  // Grouped: figures as the README writes them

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
        {"largest count", {"--count", "10000000", "--seed", "5"}, Level::Easy, 10'000'000, 5, false, false},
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
        {{"--count", "0"}, "--count"},
        {{"--count", "10000001"}, "10000001"},
        {{"--jobs", "0"}, "--jobs"},
        {{"--jobs", "1025"}, "1025"},
        {{"--jobs", "two"}, "two"},
        {{"--jobs"}, "--jobs"},
        {{"--format", "pdf"}, "pdf"},
        {{"--format"}, "--format"},
        {{"--output"}, "--output"},
        {{"--output="}, "--output"},
        {{"--pdf", ""}, "--pdf"},
        {{"--rate=1"}, "--rate"},
        {{"--stats=yes"}, "--stats"},
        // Options that do not fit together name the option that conflicts.
        {{"--output", "dir"}, "--output"},
        {{"--format", "line", "--output", "dir"}, "--output"},
        {{"--format", "qbx"}, "--format qbx"},
        {{"--format", "qbx", "--output", "dir", "--solution"}, "--solution"},
        {{"--pdf", "a.pdf", "--solution"}, "--solution"},
        {{"--pdf", "a.pdf", "--format", "line"}, "--format"},
        {{"--pdf", "a.pdf", "--format", "qbx", "--output", "dir"}, "--format"},
        {{"--pdf", "a.pdf", "--count", "10001"}, "10001"},
        {{"--rate", "--count", "3"}, "--count"},
        {{"--rate", "--seed", "3"}, "--seed"},
        {{"--rate", "--level", "easy"}, "--level"},
        {{"--rate", "--jobs", "2"}, "--jobs"},
        {{"--rate", "--solution"}, "--solution"},
        {{"--rate", "--pdf", "a.pdf"}, "--pdf"},
        {{"--format", "qbx", "--output", "dir", "--rate"}, "--format"},
        {{"--lang", "fr"}, "fr"},
        {{"--lang"}, "--lang"},
        {{"--explain=1"}, "--explain"},
        {{"--rate", "--explain"}, "--explain"},
        {{"--explain", "--seed", "1", "--format", "qbx", "--output", "dir"}, "--format qbx"},
        {{"--explain", "--format", "qbx"}, "--format qbx"},
        {{"--explain", "--seed", "1", "--solution"}, "--solution"},
        {{"--explain", "--jobs", "2"}, "--jobs"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.named);
        const ParseResult r = ParseOptions(c.args);
        EXPECT_NE(r.error, "");
        EXPECT_NE(r.error.find(c.named), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

// The options of the later forms, and the formats they choose.
TEST(ParseOptions, OutputsJobsRateAndStats) {
    {
        const ParseResult r = ParseOptions({"--jobs", "8", "--stats", "--format=qbx", "--output", "out"});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.jobs, 8u);
        EXPECT_TRUE(r.options.stats);
        EXPECT_EQ(r.options.format, Format::Qbx);
        EXPECT_EQ(r.options.outputDir, "out");
    }
    {
        const ParseResult r = ParseOptions({"--pdf", "sheet.pdf", "--count", "10000"});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.format, Format::Pdf);
        EXPECT_EQ(r.options.pdfFile, "sheet.pdf");
        EXPECT_FALSE(r.options.jobs.has_value());
    }
    {
        const ParseResult r = ParseOptions({"--rate", "--stats"});
        ASSERT_EQ(r.error, "");
        EXPECT_TRUE(r.options.rate);
        EXPECT_TRUE(r.options.stats);
        EXPECT_FALSE(r.options.progress.has_value());  // decided by the terminal
    }
    // The progress line: asked for or away, the later choice winning, with
    // making and with rating alike.
    EXPECT_EQ(ParseOptions({"--progress"}).options.progress, true);
    EXPECT_EQ(ParseOptions({"--rate", "--no-progress"}).options.progress, false);
    EXPECT_EQ(ParseOptions({"--no-progress", "--count", "5", "--progress"}).options.progress, true);
    EXPECT_EQ(ParseOptions({"--progress=yes"}).error, "option --progress takes no value");
    {
        const ParseResult r = ParseOptions({"--format", "line", "--solution"});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.format, Format::Line);
    }
    // --help is answered even when the other options would not fit together.
    EXPECT_EQ(ParseOptions({"--explain", "--format", "qbx", "--help"}).error, "");
    EXPECT_EQ(ParseOptions({"--rate", "--count", "3", "--help"}).error, "");
    EXPECT_GE(DefaultJobs(), 1u);
}

// --explain reads puzzles unless something says to make them; --lang is
// Japanese unless told otherwise.
TEST(ParseOptions, ExplainReadsOrMakesAndLangChoosesTheWords) {
    struct Case {
        std::vector<std::string> args;
        bool explainInput;
        Format format;
        Language language;
    };
    const Case kCases[] = {
        {{"--explain"}, true, Format::Line, Language::Japanese},
        {{"--explain", "--level", "easy-plus", "--lang", "en", "--stats"}, true, Format::Line, Language::English},
        {{"--explain", "--format", "line"}, true, Format::Line, Language::Japanese},
        {{"--explain", "--seed", "4"}, false, Format::Line, Language::Japanese},
        {{"--explain", "--count", "3", "--jobs", "2"}, false, Format::Line, Language::Japanese},
        {{"--explain", "--pdf", "a.pdf", "--lang=en", "--lang=ja"}, false, Format::Pdf, Language::Japanese},
        {{"--pdf", "a.pdf", "--lang", "en"}, false, Format::Pdf, Language::English},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.args[0] + " ... " + c.args.back());
        const ParseResult r = ParseOptions(c.args);
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.explainInput, c.explainInput);
        EXPECT_EQ(r.options.format, c.format);
        EXPECT_EQ(r.options.language, c.language);
    }
    EXPECT_FALSE(ParseOptions({"--pdf", "a.pdf"}).options.explain);
}

TEST(UsageText, NamesEveryOption) {
    const std::string usage = UsageText();
    for (const char* option : {"--level", "easy-plus", "--count", "--seed", "--solution", "--help", "--jobs",
                               "--format", "qbx", "--output", "--pdf", "--rate", "--stats", "--explain", "--lang",
                               "--progress", "--no-progress", "Exit status"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    EXPECT_EQ(usage.back(), '\n');
}

// Each limit has one home, its constant; the usage text and the manual page
// are made from the constants, and the README, written by hand, must agree.
TEST(Limits, TheUsageTextAndTheReadmeGiveTheConstants) {
    const std::string usage = UsageText();
    EXPECT_NE(usage.find("1 to " + std::to_string(kMaxCount) + "\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("threads, 1 to " + std::to_string(kMaxJobs) + " "), std::string::npos) << usage;
    EXPECT_NE(usage.find("(at most " + std::to_string(kMaxPdfCount) + ")"), std::string::npos) << usage;

    std::ifstream in(MILLET_README);
    ASSERT_TRUE(in) << MILLET_README;
    const std::string readme(std::istreambuf_iterator<char>(in), {});
    for (const std::string& phrase : {"`--count`: 1 to " + Grouped(kMaxCount) + " puzzles",
                                      "`--jobs`: 1 to " + Grouped(kMaxJobs) + " threads",
                                      "(at most " + Grouped(kMaxPdfCount) + " puzzles)"}) {
        EXPECT_NE(readme.find(phrase), std::string::npos) << "README.md lacks: " << phrase;
    }
}

}  // namespace
}  // namespace millet::cli
