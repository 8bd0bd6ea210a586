// SPDX-License-Identifier: MIT
// Command-line options of millet-gen, parsed apart from main so that the error
// paths can be tested without running the program.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "texts/language.h"
#include "solver/engine.h"

namespace millet::cli {

// Largest --count; a run beyond it is almost certainly a typing mistake.
constexpr std::uint64_t kMaxCount = 10'000'000;
// Largest --count with --pdf: the sheet holds every puzzle and solution in memory
// and a thicker document is of no use on paper.
constexpr std::uint64_t kMaxPdfCount = 10'000;
// Largest --jobs.
constexpr unsigned kMaxJobs = 1024;

// How the puzzles of a run are written.
enum class Format {
    Line,  // one line per puzzle on standard output
    Qbx,   // one puzzle file per puzzle in the --output folder
    Pdf,   // one printable sheet, the --pdf file
};

struct Options {
    Level level = Level::Easy;
    std::uint64_t count = 1;
    std::optional<std::uint64_t> seed;  // none: take one from the clock
    bool solution = false;              // line format: print solveGrid after each puzzle
    bool help = false;
    bool version = false;  // print the program's name and version and exit
    std::optional<unsigned> jobs;  // none: one thread per processor core
    Format format = Format::Line;
    std::string outputDir;  // --format qbx
    std::string pdfFile;    // --pdf
    int perPage = 6;        // --per-page: puzzles on a page of the sheet, 1, 2, 4 or 6
    bool rate = false;      // rate puzzles from standard input instead of making any
    bool stats = false;     // print the run's figures to standard error
    // --progress / --no-progress; none: a progress line when standard error
    // is a terminal and the run takes more than about a second.
    std::optional<bool> progress;
    Language language = Language::Japanese;  // --lang: the sheet's captions and the explanations
    // --explain: the steps by which the level's techniques finish each
    // puzzle, the easiest first (or the solver's order with --solver-order).
    // With --seed, --count or --pdf the puzzles made are explained (on the
    // sheet with --pdf); otherwise puzzles are read from standard input.
    bool explain = false;
    bool explainInput = false;  // --explain reading standard input
    bool solverOrder = false;   // --solver-order: the explanations' steps in the solver's order
};

// Either the options or a one-line error naming the offending argument.
struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

// One option of the command line: its name, whether a value follows it, and
// how it sets the options from that value (the value is "" for an option
// without one). `apply` returns the one-line error for a bad value, or "".
struct OptionRule {
    std::string_view name;
    bool takesValue;
    std::string (*apply)(Options& options, const std::string& value);
};

// Every option the parser knows, in the order of the usage text.
std::span<const OptionRule> OptionTable();

// Parses the arguments after the program name and checks that they fit
// together. Values may follow their option as the next argument or after '='
// (--count=5). A later option overrides an earlier one. With --help or
// --version nothing but the single arguments is checked.
[[nodiscard]] ParseResult ParseOptions(const std::vector<std::string>& args);

// The usage text printed for --help, ending in a newline.
std::string UsageText();

// The number of threads when --jobs is not given: the processor cores, at
// least 1 and at most kMaxJobs.
unsigned DefaultJobs();

}  // namespace millet::cli
