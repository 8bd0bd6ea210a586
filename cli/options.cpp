// SPDX-License-Identifier: MIT
// Parsing of millet-gen's command line, and its usage text.
#include "cli/options.h"

#include <charconv>
#include <system_error>
#include <thread>

namespace millet::cli {
namespace {

// A whole decimal number without sign, spaces or trailing characters.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool TakesValue(const std::string& name) {
    return name == "--level" || name == "--count" || name == "--seed" || name == "--jobs" ||
           name == "--format" || name == "--output" || name == "--pdf" || name == "--lang";
}

// Which options appeared, for the checks of how they combine.
struct Seen {
    bool level = false, count = false, seed = false, solution = false, jobs = false, format = false,
         output = false, pdf = false, explain = false;
};

// What --explain does not go with: an output that has no room for the steps,
// and --jobs when there is nothing to make.
std::string CheckExplain(const Options& options, const Seen& seen) {
    if (!options.explain) return "";
    if (options.format == Format::Qbx) {
        return "--explain cannot be combined with --format qbx (a puzzle file has no room for the steps)";
    }
    if (options.solution) return "--explain cannot be combined with --solution (the steps end with the solution)";
    if (options.explainInput && seen.jobs) {
        return "--jobs with --explain needs --seed, --count or --pdf (without them the puzzles are read from "
               "standard input)";
    }
    return "";
}

// The first combination of options that does not make sense, or "".
std::string CheckCombination(const Options& options, const Seen& seen) {
    if (options.rate) {
        const std::pair<bool, const char*> kMaking[] = {
            {seen.level, "--level"},   {seen.count, "--count"},   {seen.seed, "--seed"},
            {seen.solution, "--solution"}, {seen.jobs, "--jobs"}, {seen.format, "--format"},
            {seen.output, "--output"}, {seen.pdf, "--pdf"},       {seen.explain, "--explain"},
        };
        for (const auto& [given, name] : kMaking) {
            if (given) return std::string("--rate cannot be combined with ") + name;
        }
        return "";
    }
    if (seen.pdf && seen.format) return "--pdf cannot be combined with --format";
    if (const std::string problem = CheckExplain(options, seen); !problem.empty()) return problem;
    if (seen.output && options.format != Format::Qbx) return "--output needs --format qbx";
    if (options.format == Format::Qbx && !seen.output) return "--format qbx needs --output DIR";
    if (options.solution && options.format == Format::Qbx) {
        return "--solution cannot be combined with --format qbx";
    }
    if (options.solution && seen.pdf) {
        return "--solution cannot be combined with --pdf (the sheet always has the solutions)";
    }
    if (seen.pdf && options.count > kMaxPdfCount) {
        return "--count " + std::to_string(options.count) + " is too many for --pdf (at most " +
               std::to_string(kMaxPdfCount) + ")";
    }
    return "";
}

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    Seen seen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }

        const bool takesValue = TakesValue(name);
        if (!takesValue && inlineValue) {
            result.error = "option " + name + " takes no value";
            return result;
        }
        std::string value;
        if (takesValue) {
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < args.size()) {
                value = args[++i];
            } else {
                result.error = "option " + name + " needs a value";
                return result;
            }
        }

        if (name == "--help" || name == "-h") {
            options.help = true;
        } else if (name == "--solution") {
            options.solution = true;
            seen.solution = true;
        } else if (name == "--rate") {
            options.rate = true;
        } else if (name == "--stats") {
            options.stats = true;
        } else if (name == "--progress" || name == "--no-progress") {
            options.progress = name == "--progress";
        } else if (name == "--explain") {
            options.explain = true;
            seen.explain = true;
        } else if (name == "--lang") {
            if (value == "ja") {
                options.language = Language::Japanese;
            } else if (value == "en") {
                options.language = Language::English;
            } else {
                result.error = "invalid value '" + value + "' for --lang (expected ja or en)";
                return result;
            }
        } else if (name == "--level") {
            if (value == "easy") {
                options.level = Level::Easy;
            } else if (value == "easy-plus") {
                options.level = Level::EasyPlus;
            } else {
                result.error = "invalid value '" + value + "' for --level (expected easy or easy-plus)";
                return result;
            }
            seen.level = true;
        } else if (name == "--count") {
            const std::optional<std::uint64_t> count = ParseUnsigned(value);
            if (!count || *count == 0 || *count > kMaxCount) {
                result.error = "invalid value '" + value + "' for --count (expected a whole number from 1 to " +
                               std::to_string(kMaxCount) + ")";
                return result;
            }
            options.count = *count;
            seen.count = true;
        } else if (name == "--seed") {
            const std::optional<std::uint64_t> seed = ParseUnsigned(value);
            if (!seed) {
                result.error = "invalid value '" + value +
                               "' for --seed (expected a whole number from 0 to 18446744073709551615)";
                return result;
            }
            options.seed = *seed;
            seen.seed = true;
        } else if (name == "--jobs") {
            const std::optional<std::uint64_t> jobs = ParseUnsigned(value);
            if (!jobs || *jobs == 0 || *jobs > kMaxJobs) {
                result.error = "invalid value '" + value + "' for --jobs (expected a whole number from 1 to " +
                               std::to_string(kMaxJobs) + ")";
                return result;
            }
            options.jobs = static_cast<unsigned>(*jobs);
            seen.jobs = true;
        } else if (name == "--format") {
            if (value == "line") {
                options.format = Format::Line;
            } else if (value == "qbx") {
                options.format = Format::Qbx;
            } else {
                result.error = "invalid value '" + value + "' for --format (expected line or qbx)";
                return result;
            }
            seen.format = true;
        } else if (name == "--output" || name == "--pdf") {
            if (value.empty()) {
                result.error = "option " + name + " needs a non-empty " + (name == "--pdf" ? "file name" : "folder");
                return result;
            }
            if (name == "--output") {
                options.outputDir = value;
                seen.output = true;
            } else {
                options.pdfFile = value;
                seen.pdf = true;
            }
        } else {
            result.error = "unknown argument '" + args[i] + "'";
            return result;
        }
    }
    if (seen.pdf && !seen.format) options.format = Format::Pdf;
    options.explainInput = options.explain && !options.rate && !seen.seed && !seen.count && !seen.pdf;
    if (!options.help) result.error = CheckCombination(options, seen);
    return result;
}

std::string UsageText() {
    // The limits come from their constants, as in the manual page.
    const std::string maxCount = std::to_string(kMaxCount);
    const std::string maxJobs = std::to_string(kMaxJobs);
    const std::string maxPdfCount = std::to_string(kMaxPdfCount);
    return "usage: millet-gen [--level easy|easy-plus] [--count N] [--seed S] [--jobs J]\n"
           "                  [--solution | --format qbx --output DIR | --pdf FILE]\n"
           "                  [--explain] [--lang ja|en] [--stats] [--progress | --no-progress]\n"
           "       millet-gen --rate [--stats] [--progress | --no-progress] < PUZZLES\n"
           "       millet-gen --explain [--level L] [--lang ja|en] [--stats] < PUZZLES\n"
           "       millet-gen --help\n"
           "\n"
           "Makes N puzzles (default 1) and prints each as one line of 81 characters,\n"
           "rows from the top, '.' for an empty cell.\n"
           "\n"
           "  --level easy       hidden singles in boxes only (\"簡単\", the default)\n"
           "  --level easy-plus  also naked singles and hidden singles in rows and\n"
           "                     columns (\"簡単 +\")\n"
           "  --count N          number of puzzles to make, 1 to " + maxCount + "\n"
           "  --seed S           puzzle i is made from seed S + i, so any one puzzle can\n"
           "                     be made again alone; without it S comes from the clock\n"
           "                     and is printed to standard error as 'seed: S'\n"
           "  --jobs J           make puzzles on J threads, 1 to " + maxJobs + " (default: the\n"
           "                     processor cores); the output is the same whatever J is\n"
           "  --solution         follow each puzzle line with a space and its solution\n"
           "  --format line      one line per puzzle on standard output (the default)\n"
           "  --format qbx       one puzzle file per puzzle, DIR/<level>-<seed>.qbx, as\n"
           "                     the window saves it; needs --output DIR\n"
           "  --output DIR       existing folder for --format qbx\n"
           "  --pdf FILE         a printable A4 sheet instead of lines: six puzzles to a\n"
           "                     page, the solutions on the pages after (at most " + maxPdfCount + ")\n"
           "  --explain          print the steps by which the level's solver fills in\n"
           "                     each puzzle, one a line with its reason; with --pdf, a\n"
           "                     page of steps per puzzle after the solutions. Without\n"
           "                     --seed, --count or --pdf the puzzles are read from\n"
           "                     standard input as for --rate\n"
           "  --lang ja|en       the language of the explanations and of the sheet's\n"
           "                     captions: Japanese (the default) or English\n"
           "  --rate             read puzzles (81 characters, '.' or '0' empty, one a\n"
           "                     line) from standard input and print for each whether\n"
           "                     level easy and level easy-plus finish it and how many\n"
           "                     digits each technique placed\n"
           "  --stats            after the run print puzzles, attempts, seconds and\n"
           "                     puzzles per second to standard error\n"
           "  --progress         show a progress line on standard error, also when it is\n"
           "                     not a terminal (shown by default on a terminal when a\n"
           "                     run takes more than about a second)\n"
           "  --no-progress      never show the progress line\n"
           "  --help             print this text\n"
           "\n"
           "Exit status: 0 success; 1 --rate or --explain met a malformed line; 2 a bad\n"
           "argument, an input that cannot be read or an output that cannot be written;\n"
           "128 + N when stopped by signal N (Ctrl-C: 130).\n";
}

unsigned DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    if (cores == 0) return 1;
    return cores > kMaxJobs ? kMaxJobs : cores;
}

}  // namespace millet::cli
