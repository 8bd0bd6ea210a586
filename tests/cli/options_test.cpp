// SPDX-License-Identifier: MIT
// millet-gen's argument parsing, its usage text and the limits it documents.
#include "cli/options.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/progress.h"  // Grouped: figures as the manual writes them

namespace millet::cli {
namespace {

// An empty argument list is a valid command line, so this pins what the parser leaves untouched:
// level easy, count 1, no solution, no help. The error is asserted first because the options mean
// nothing on a refused line.
TEST(ParseOptions, DefaultsAreOneEasyPuzzleFromTheClock) {
    const ParseResult r = ParseOptions({});
    ASSERT_EQ(r.error, "");
    EXPECT_EQ(r.options.level, Level::Easy);
    EXPECT_EQ(r.options.count, 1u);
    // Unset is kept apart from 0, since 0 is itself a valid seed; a plain zero default could not
    // tell the two apart.
    EXPECT_FALSE(r.options.seed.has_value());
    EXPECT_FALSE(r.options.solution);
    EXPECT_FALSE(r.options.help);
}

// Runs each command line through the parser and compares the five settings the rows hold. A
// setting a row does not mention is expected at its default, so {"--seed", "18446744073709551615"}
// still expects level easy and count 1.
TEST(ParseOptions, AcceptsEveryOption) {
    struct Case {
        const char* name;
        std::vector<std::string> args;
        Level level;
        std::uint64_t count;
        std::uint64_t seed;
        bool solution, help;
    };
    // Each row gives --seed, because the loop below requires a seed to be present; a new row needs
    // one too. In "later option wins" the second --level and the second --count replace the first,
    // giving easy and 9 instead of easy-plus and 2.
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
        // Asserted, not just expected, because the next line dereferences the optional, which is
        // undefined when it is empty.
        ASSERT_TRUE(r.options.seed.has_value());
        EXPECT_EQ(*r.options.seed, c.seed);
        EXPECT_EQ(r.options.solution, c.solution);
        EXPECT_EQ(r.options.help, c.help);
    }
}

// Every bad argument gives one line that names the argument.
TEST(ParseOptions, BadArgumentsGiveOneLineNamingThem) {
    // The text in named only has to occur somewhere in the message. It is the offending value
    // where there is one to quote, and the option where the value is absent or empty or the option
    // itself does not fit.
    struct Case {
        std::vector<std::string> args;
        const char* named;
    };
    // Some rows sit one step past a limit: 18446744073709551616 is 2^64, so a parser that let the
    // number wrap would read seed 0 and accept it. Others repeat a default, such as --rate with
    // --level easy or --pdf with --format line. They are still refused, so the parser has to know
    // that an option was given and cannot judge by its final value alone.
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
        // No row has a line break inside an argument, so a break found here could only come from
        // the message's own wording.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
    }
}

// The options of the later forms, and the formats they choose.
TEST(ParseOptions, OutputsJobsRateAndStats) {
    {
        // Mixes the two ways of giving a value in one command line: --format=qbx carries its own,
        // while --jobs and --output take the next argument.
        const ParseResult r = ParseOptions({"--jobs", "8", "--stats", "--format=qbx", "--output", "out"});
        ASSERT_EQ(r.error, "");
        // An empty optional never equals a plain value, so this also proves that --jobs was
        // stored.
        EXPECT_EQ(r.options.jobs, 8u);
        EXPECT_TRUE(r.options.stats);
        EXPECT_EQ(r.options.format, Format::Qbx);
        EXPECT_EQ(r.options.outputDir, "out");
    }
    {
        // Giving --pdf is what selects Format::Pdf; --format has no such word. The count of 10000
        // is the most a sheet accepts.
        const ParseResult r = ParseOptions({"--pdf", "sheet.pdf", "--count", "10000"});
        ASSERT_EQ(r.error, "");
        EXPECT_EQ(r.options.format, Format::Pdf);
        EXPECT_EQ(r.options.pdfFile, "sheet.pdf");
        // The parser leaves jobs empty when the option is absent and does not fill in a number, so
        // later code can still tell whether the user chose one.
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
    // Progress has three states: on, off and not given. Comparing with false passes only for a
    // stored false, because an empty optional is not equal to it.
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
    // The default has to be a number that --jobs itself would take, and its least is 1.
    EXPECT_GE(DefaultJobs(), 1u);
}

// --explain reads puzzles unless something says to make them; --lang is
// Japanese unless told otherwise.
TEST(ParseOptions, ExplainReadsOrMakesAndLangChoosesTheWords) {
    // The explainInput field says whether the puzzles to explain are read from input (true) or
    // made by the program (false).
    struct Case {
        std::vector<std::string> args;
        bool explainInput;
        Format format;
        Language language;
    };
    // In these rows --seed, --count or --pdf switches --explain from reading to making, while
    // --level, --lang, --stats and --format line leave it reading. The --jobs row also has
    // --count, because --jobs and --explain alone are refused. The last row has no --explain at
    // all, so explainInput stays false there.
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

// The option table: every option takes a value or takes none, and says so
// when it is given the other way; every long option is in the usage text.
TEST(OptionTable, EachOptionTakesItsValueOrNone) {
    const std::string usage = UsageText();
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(OptionTable().empty());
    for (const OptionRule& rule : OptionTable()) {
        const std::string name(rule.name);
        SCOPED_TRACE(name);
        // The option is tried alone and then after a complete --seed 1, so a missing value must be
        // noticed at the end of a longer list too. For --output this message comes before the
        // complaint that it needs --format qbx: single arguments are checked before combinations.
        if (rule.takesValue) {
            EXPECT_EQ(ParseOptions({name}).error, "option " + name + " needs a value");
            EXPECT_EQ(ParseOptions({"--seed", "1", name}).error, "option " + name + " needs a value");
        } else if (name.starts_with("--")) {
            // Only long options are tried with '='. The short -h is left out because -h=1 is an
            // unknown argument as a whole, as checked further down.
            EXPECT_EQ(ParseOptions({name + "=1"}).error, "option " + name + " takes no value");
            // A bare '=' counts as giving a value, even though nothing follows it.
            EXPECT_EQ(ParseOptions({name + "="}).error, "option " + name + " takes no value");
        }
        if (name.starts_with("--")) {
            // The two spaces before the name and the one after it tie the match to an entry of its
            // own; a mention after a single space in running text does not count.
            EXPECT_NE(usage.find("  " + name + " "), std::string::npos) << "not in the usage";
        }
    }
    // A value is taken as it stands, even when it looks like an option.
    EXPECT_EQ(ParseOptions({"--count", "--seed"}).error,
              "invalid value '--seed' for --count (expected a whole number from 1 to 10000000)");
    // Here --pdf is swallowed as the folder name, so it selects no format and cannot clash with
    // --format qbx.
    EXPECT_EQ(ParseOptions({"--output", "--pdf", "--format", "qbx"}).options.outputDir, "--pdf");
    EXPECT_EQ(ParseOptions({"-h"}).options.help, true);
    EXPECT_EQ(ParseOptions({"--bogus"}).error, "unknown argument '--bogus'");
    EXPECT_EQ(ParseOptions({"-h=1"}).error, "unknown argument '-h=1'");
    EXPECT_EQ(ParseOptions({"count=5"}).error, "unknown argument 'count=5'");
    // The form with '=' gets the "takes no value" message even for a name the table does not hold;
    // only without '=' is --bogus called an unknown argument.
    EXPECT_EQ(ParseOptions({"--bogus=1"}).error, "option --bogus takes no value");
}

// Numbers: the least and the most are taken, one beyond either is refused
// with the range in the message.
TEST(OptionTable, NumbersAreTakenFromTheirLeastToTheirMost) {
    // The value past the most is kept as text because for --seed it is 2^64, which std::uint64_t
    // cannot hold; computing most + 1 would wrap to 0, a valid seed.
    const struct Case {
        const char* option;
        std::uint64_t least, most;
        const char* pastMost;
    } kCases[] = {
        {"--count", 1, kMaxCount, "10000001"},
        {"--jobs", 1, kMaxJobs, "1025"},
        {"--seed", 0, 18446744073709551615u, "18446744073709551616"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.option);
        // The tail shared by all refusals of one option. With the value put in front, a count of 0
        // reads: invalid value '0' for --count (expected a whole number from 1 to 10000000).
        const std::string expected =
            " for " + std::string(c.option) + " (expected a whole number from " + std::to_string(c.least) + " to " +
            std::to_string(c.most) + ")";
        for (const std::uint64_t taken : {c.least, c.most}) {
            // In the --seed row the option appears twice, and the later one must win.
            const ParseResult r = ParseOptions({"--seed", "1", c.option, std::to_string(taken)});
            ASSERT_EQ(r.error, "");
            const Options& o = r.options;
            // The fallbacks are chosen to fail the comparison: 0 is below the least --jobs takes,
            // and 1 is neither the least nor the most seed. The option is compared as std::string
            // so that the text decides and not the pointer.
            const std::uint64_t read = c.option == std::string("--count") ? o.count
                                       : c.option == std::string("--jobs") ? o.jobs.value_or(0)
                                                                           : o.seed.value_or(1);
            EXPECT_EQ(read, taken);
        }
        // Only bare decimal digits make a number: a sign, a fraction, an exponent, a space on
        // either side, a hexadecimal prefix and an empty value are each refused with the same
        // message.
        std::vector<std::string> refused = {c.pastMost, "-1", "1.5", "1e3", " 1", "1 ", "+1", "0x1", ""};
        // Skipped when the least is 0, as for --seed: the unsigned 0 - 1 would wrap to
        // 18446744073709551615, which is the largest valid seed and would be accepted.
        if (c.least > 0) refused.push_back(std::to_string(c.least - 1));
        for (const std::string& value : refused) {
            EXPECT_EQ(ParseOptions({c.option, value}).error, "invalid value '" + value + "'" + expected);
        }
    }
    // The sheet's own limit on --count.
    EXPECT_EQ(ParseOptions({"--pdf", "a.pdf", "--count", std::to_string(kMaxPdfCount)}).error, "");
    // The count comes first here, when nothing yet says that a sheet is wanted, so the sheet's
    // lower limit has to be applied after all arguments are read.
    EXPECT_EQ(ParseOptions({"--count", "10001", "--pdf", "a.pdf"}).error,
              "--count 10001 is too many for --pdf (at most 10000)");
}

// Words: each choice sets its value; any other word is refused with the
// choices in the message.
TEST(OptionTable, WordsAreOneOfTheirChoices) {
    EXPECT_EQ(ParseOptions({"--level", "easy-plus"}).options.level, Level::EasyPlus);
    EXPECT_EQ(ParseOptions({"--level", "easy-plus", "--level=easy"}).options.level, Level::Easy);
    // The folder is needed for the line to be accepted at all, since --format qbx without --output
    // is a conflict.
    EXPECT_EQ(ParseOptions({"--format", "qbx", "--output", "d"}).options.format, Format::Qbx);
    // Only the final format counts: qbx was replaced by line, so no --output is asked for.
    EXPECT_EQ(ParseOptions({"--format", "qbx", "--format", "line"}).options.format, Format::Line);
    EXPECT_EQ(ParseOptions({"--lang", "en"}).options.language, Language::English);
    EXPECT_EQ(ParseOptions({"--lang", "en", "--lang", "ja"}).options.language, Language::Japanese);
    EXPECT_EQ(ParseOptions({"--lang=ja-kids"}).options.language, Language::JapaneseKids);
    EXPECT_TRUE(ParseOptions({"--explain", "--solver-order"}).options.solverOrder);
    EXPECT_FALSE(ParseOptions({"--explain"}).options.solverOrder);
    // These compare the whole message. Words are matched with their case, so QBX is refused, and
    // an empty word is reported like any other wrong one. An empty --output or --pdf has its own
    // wording, as those take free text and have no list of choices to show.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } kRefused[] = {
        {{"--level", "hard"}, "invalid value 'hard' for --level (expected easy or easy-plus)"},
        {{"--level="}, "invalid value '' for --level (expected easy or easy-plus)"},
        {{"--format", "pdf"}, "invalid value 'pdf' for --format (expected line or qbx)"},
        {{"--format", "QBX"}, "invalid value 'QBX' for --format (expected line or qbx)"},
        {{"--lang", "de"}, "invalid value 'de' for --lang (expected ja, en or ja-kids)"},
        {{"--solver-order"}, "--solver-order needs --explain"},
        {{"--output", ""}, "option --output needs a non-empty folder"},
        {{"--pdf="}, "option --pdf needs a non-empty file name"},
    };
    for (const auto& c : kRefused) {
        SCOPED_TRACE(c.args[0]);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
}

// The sheet's layouts: 1, 2, 4 or 6 puzzles a page, six unless asked;
// nothing else, not even a number between.
TEST(OptionTable, PuzzlesPerPageAreOneOfTheLayouts) {
    EXPECT_EQ(ParseOptions({"--pdf", "a.pdf"}).options.perPage, 6);
    for (const int n : {1, 2, 4, 6}) {
        // The --pdf is needed because --per-page is refused without it, as the end of this test
        // checks.
        const ParseResult r = ParseOptions({"--pdf", "a.pdf", "--per-page", std::to_string(n)});
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.options.perPage, n);
    }
    // The numbers between the layouts (3 and 5) show that the value is matched against a list, not
    // a range; "+4" and "4 " show that it must be written exactly as the list has it.
    for (const char* value : {"0", "3", "5", "7", "12", "-4", "+4", "4 ", "", "four"}) {
        SCOPED_TRACE(value);
        EXPECT_EQ(ParseOptions({"--pdf", "a.pdf", "--per-page", value}).error,
                  "invalid value '" + std::string(value) + "' for --per-page (expected 1, 2, 4 or 6)");
    }
    EXPECT_EQ(ParseOptions({"--per-page", "4"}).error, "--per-page needs --pdf FILE");
    // Two rules are broken here, as --per-page also lacks its --pdf; the conflict with --rate is
    // the one reported.
    EXPECT_EQ(ParseOptions({"--rate", "--per-page", "4"}).error, "--rate cannot be combined with --per-page");
}

// --version, like --help, is answered whatever comes with it.
TEST(ParseOptions, VersionIsAnsweredAlone) {
    // The type is spelt out because a nested braced list has none of its own to loop over. The
    // second and third lines would be refused without --version: one has --per-page without --pdf,
    // the other joins --rate with --pdf.
    for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
             {"--version"}, {"--version", "--per-page", "4"}, {"--rate", "--pdf", "a.pdf", "--version"}}) {
        const ParseResult r = ParseOptions(args);
        EXPECT_EQ(r.error, "");
        EXPECT_TRUE(r.options.version);
    }
    // Being answered whatever comes with it does not excuse a malformed argument: --version itself
    // still may not carry a value.
    EXPECT_EQ(ParseOptions({"--version=1"}).error, "option --version takes no value");
}

// Options that do not fit together: the message of the first conflict, in
// the order the checks are made, whatever the order on the command line.
TEST(OptionTable, ConflictsAreNamedInFull) {
    // Several rows break more than one rule and so fix which is reported. With --rate, --seed 1
    // and --count 2 the message names --count although --seed comes first on the line; with --rate
    // and --output d it names the clash with --rate, not the missing --format qbx. Reordering the
    // checks in the parser changes these messages.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } kCases[] = {
        {{"--rate", "--level", "easy"}, "--rate cannot be combined with --level"},
        {{"--count", "2", "--rate"}, "--rate cannot be combined with --count"},
        {{"--rate", "--seed", "1", "--count", "2"}, "--rate cannot be combined with --count"},
        {{"--rate", "--solution"}, "--rate cannot be combined with --solution"},
        {{"--rate", "--jobs", "2"}, "--rate cannot be combined with --jobs"},
        {{"--rate", "--format", "line"}, "--rate cannot be combined with --format"},
        {{"--rate", "--output", "d"}, "--rate cannot be combined with --output"},
        {{"--rate", "--pdf", "a.pdf"}, "--rate cannot be combined with --pdf"},
        {{"--rate", "--explain"}, "--rate cannot be combined with --explain"},
        {{"--pdf", "a.pdf", "--format", "line"}, "--pdf cannot be combined with --format"},
        {{"--explain", "--seed", "1", "--format", "qbx", "--output", "d"},
         "--explain cannot be combined with --format qbx (a puzzle file has no room for the steps)"},
        {{"--explain", "--seed", "1", "--solution"},
         "--explain cannot be combined with --solution (the steps end with the solution)"},
        {{"--explain", "--jobs", "2"},
         "--jobs with --explain needs --seed, --count or --pdf (without them the puzzles are read from standard "
         "input)"},
        {{"--output", "d"}, "--output needs --format qbx"},
        {{"--format", "line", "--output", "d"}, "--output needs --format qbx"},
        {{"--format", "qbx"}, "--format qbx needs --output DIR"},
        {{"--format", "qbx", "--output", "d", "--solution"}, "--solution cannot be combined with --format qbx"},
        {{"--solution", "--pdf", "a.pdf"}, "--solution cannot be combined with --pdf (the sheet always has the solutions)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(ParseOptions(c.args).error, c.error);
    }
    // Together they are fine, and --help is answered whatever comes with it.
    EXPECT_EQ(ParseOptions({"--explain", "--count", "2", "--jobs", "2", "--pdf", "a.pdf", "--lang", "en"}).error, "");
    EXPECT_EQ(ParseOptions({"--rate", "--stats", "--no-progress"}).error, "");
    // Without --help this line would be refused, because --output needs --format qbx.
    EXPECT_EQ(ParseOptions({"--output", "d", "--help"}).error, "");
    // Asking for --help skips the checks between options but not those on single arguments, so a
    // count below 1 is still an error.
    EXPECT_EQ(ParseOptions({"--help", "--count", "0"}).error,
              "invalid value '0' for --count (expected a whole number from 1 to 10000000)");
}

TEST(UsageText, NamesEveryOption) {
    const std::string usage = UsageText();
    // Written out by hand on purpose of coverage: the table test walks OptionTable(), so an option
    // dropped from the table would go unnoticed there, while here its name must still be found.
    // The list also holds words that are not options, such as the heading for the exit status.
    for (const char* option : {"--level", "easy-plus", "--count", "--seed", "--solution", "--help", "--jobs",
                               "--format", "qbx", "--output", "--pdf", "--rate", "--stats", "--explain", "--lang",
                               "--progress", "--no-progress", "--per-page", "--version", "Exit status"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // The text closes its own last line.
    EXPECT_EQ(usage.back(), '\n');
}

// Each limit has one home, its constant; the usage text and the manual page
// are made from the constants, and the manual in docs/, written by hand, must
// agree.
TEST(Limits, TheUsageTextAndTheManualGiveTheConstants) {
    const std::string usage = UsageText();
    // The line break after the number keeps a longer figure from matching: 1 to 100000000 contains
    // 1 to 10000000 as its beginning. The space and the bracket after the numbers in the next two
    // checks do the same.
    EXPECT_NE(usage.find("1 to " + std::to_string(kMaxCount) + "\n"), std::string::npos) << usage;
    EXPECT_NE(usage.find("threads, 1 to " + std::to_string(kMaxJobs) + " "), std::string::npos) << usage;
    EXPECT_NE(usage.find("(at most " + std::to_string(kMaxPdfCount) + ")"), std::string::npos) << usage;

    // MILLET_MANUAL has to expand to the path of the manual. If the file cannot be opened the test
    // stops here, before an empty text could be mistaken for a manual that lacks the phrases.
    std::ifstream in(MILLET_MANUAL);
    ASSERT_TRUE(in) << MILLET_MANUAL;
    // Reads the file character by character with its spaces kept, which the phrases below depend
    // on; the empty braces are the end-of-stream iterator.
    const std::string manual(std::istreambuf_iterator<char>(in), {});
    // The manual writes its figures through the same grouping as Grouped(), unlike the usage text,
    // which has plain digits. Each phrase must stand there character for character, backticks
    // included, so a line wrapped in the middle of one fails the test even when the number is
    // right.
    for (const std::string& phrase : {"`--count`: 1 to " + Grouped(kMaxCount) + " puzzles",
                                      "`--jobs`: 1 to " + Grouped(kMaxJobs) + " threads",
                                      "(at most " + Grouped(kMaxPdfCount) + " puzzles)"}) {
        EXPECT_NE(manual.find(phrase), std::string::npos) << MILLET_MANUAL << " lacks: " << phrase;
    }
}

}  // namespace
}  // namespace millet::cli
