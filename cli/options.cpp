// SPDX-License-Identifier: MIT
// Parsing of millet-gen's command line, and its usage text.
#include "cli/options.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "texts/texts.h"

namespace millet::cli {
namespace {

// A whole decimal number without sign, spaces or trailing characters.
std::optional<std::uint64_t> ParseUnsigned(const std::string& text) {
    // The empty test has to come first, because front() on an empty string is undefined.
    if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Two different failures meet here: ec reports a number too large for 64 bits, such as
    // 18446744073709551616, and ptr short of end reports trailing characters, as in "12x", where
    // reading stops at the x.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// One accepted spelling and the value it stands for. The tables below also feed the error message
// of Choose, so the order of their entries is the order in which a user sees the words.
template <typename T>
struct Choice {
    const char* word;
    T value;
};

constexpr Choice<Level> kLevelWords[] = {{"easy", Level::Easy}, {"easy-plus", Level::EasyPlus}};
constexpr Choice<Format> kFormatWords[] = {{"line", Format::Line}, {"qbx", Format::Qbx}};
constexpr Choice<Language> kLanguageWords[] = {
    {"ja", Language::Japanese}, {"en", Language::English}, {"ja-kids", Language::JapaneseKids}};

// `value` as one of the words of `choices`, into `into`; or the error,
// which names them as "a or b" or "a, b or c".
template <typename T, std::size_t N>
std::string Choose(const std::string& value, std::string_view option, const Choice<T> (&choices)[N], T& into) {
    // Only an exact match counts, so "Easy" is refused. Without a match `into` is left untouched.
    for (const Choice<T>& choice : choices) {
        if (value == choice.word) {
            into = choice.value;
            return "";
        }
    }
    // N is the size of the table and known at compile time, so only the fitting branch is compiled
    // and choices[2] is never read from a table of two words.
    if constexpr (N == 2) {
        return Fill("invalid value '{1}' for {2} (expected {3} or {4})",
                    {value, option, choices[0].word, choices[1].word});
    } else {
        // A table with a fourth word stops the build here until a message pattern for that size is
        // added.
        static_assert(N == 3, "one pattern per number of words");
        return Fill("invalid value '{1}' for {2} (expected {3}, {4} or {5})",
                    {value, option, choices[0].word, choices[1].word, choices[2].word});
    }
}

// `value` as a whole number from `least` to `most`; or the error.
std::string Number(const std::string& value, std::string_view option, std::uint64_t least, std::uint64_t most,
                   std::uint64_t& into) {
    const std::optional<std::uint64_t> number = ParseUnsigned(value);
    // The test for a missing number must stay in front, since the other two read through the
    // optional. Both limits are inclusive: --count 0 fails against a least of 1, while --count
    // 10000000 passes. On failure `into` keeps its old value.
    if (!number || *number < least || *number > most) {
        return Fill("invalid value '{1}' for {2} (expected a whole number from {3} to {4})",
                    {value, option, std::to_string(least), std::to_string(most)});
    }
    into = *number;
    return "";
}

// `value` as a path that is not empty; or the error, which calls it `what`.
std::string Path(const std::string& value, std::string_view option, const char* what, std::string& into) {
    // An empty value can really arrive, from --pdf= or from an empty quoted argument. Nothing else
    // about the path is looked at here, not even whether it exists.
    if (value.empty()) return Fill("option {1} needs a non-empty {2}", {option, what});
    into = value;
    return "";
}

// Number writes a 64-bit integer while o.jobs is an optional unsigned, so the value goes through a
// local and o.jobs stays unset when the value is bad.
std::string Jobs(Options& o, const std::string& value) {
    std::uint64_t jobs = 0;
    std::string error = Number(value, "--jobs", 1, kMaxJobs, jobs);
    // The cast loses nothing, because Number has already held the value to kMaxJobs, 1024.
    if (error.empty()) o.jobs = static_cast<unsigned>(jobs);
    return error;
}

// The sheet's layouts: the puzzles a page can hold at a size to write in.
std::string PerPage(Options& o, const std::string& value) {
    const std::optional<std::uint64_t> number = ParseUnsigned(value);
    // Text that is no number matches none of the layouts and so falls through to the same message
    // as a wrong number. The comparison is by value: "04" is accepted as 4, "3" and "5" are
    // refused.
    for (const int n : {1, 2, 4, 6}) {
        if (number && *number == static_cast<std::uint64_t>(n)) {
            o.perPage = n;
            return "";
        }
    }
    return Fill("invalid value '{1}' for --per-page (expected 1, 2, 4 or 6)", {value});
}

// The range is the whole of 64 bits, so only text that is not a number or overflows is refused.
// Seed 0 is valid, and the optional keeps it apart from no seed at all.
std::string Seed(Options& o, const std::string& value) {
    std::uint64_t seed = 0;
    std::string error = Number(value, "--seed", 0, std::numeric_limits<std::uint64_t>::max(), seed);
    if (error.empty()) o.seed = seed;
    return error;
}

using Value = const std::string&;

// An option without a value: sets `member` to `to`.
template <auto member, auto to>
std::string Set(Options& o, Value) {
    // Member and value are template arguments, so each instance is a plain function that fits the
    // pointer OptionRule::apply. For the optional `progress`, storing false differs from leaving
    // it unset: --no-progress is a decision, no option leaves the choice open.
    o.*member = to;
    return "";
}

// Every option, in the order of the usage text. A later option overrides an
// earlier one.
constexpr OptionRule kOptions[] = {
    {"--level", true, [](Options& o, Value v) { return Choose(v, "--level", kLevelWords, o.level); }},
    {"--count", true, [](Options& o, Value v) { return Number(v, "--count", 1, kMaxCount, o.count); }},
    {"--seed", true, Seed},
    {"--jobs", true, Jobs},
    {"--solution", false, Set<&Options::solution, true>},
    {"--format", true, [](Options& o, Value v) { return Choose(v, "--format", kFormatWords, o.format); }},
    {"--output", true, [](Options& o, Value v) { return Path(v, "--output", "folder", o.outputDir); }},
    {"--pdf", true, [](Options& o, Value v) { return Path(v, "--pdf", "file name", o.pdfFile); }},
    {"--per-page", true, PerPage},
    {"--explain", false, Set<&Options::explain, true>},
    {"--solver-order", false, Set<&Options::solverOrder, true>},
    {"--lang", true, [](Options& o, Value v) { return Choose(v, "--lang", kLanguageWords, o.language); }},
    {"--rate", false, Set<&Options::rate, true>},
    {"--stats", false, Set<&Options::stats, true>},
    {"--progress", false, Set<&Options::progress, true>},
    {"--no-progress", false, Set<&Options::progress, false>},
    {"--help", false, Set<&Options::help, true>},
    {"-h", false, Set<&Options::help, true>},  // the short spelling of --help
    {"--version", false, Set<&Options::version, true>},
};

// Compares whole names, so abbreviations such as --sol are not found. The pointer leads into the
// constant table and stays valid for the whole run; null means that no option has this name.
const OptionRule* FindOption(std::string_view name) {
    for (const OptionRule& rule : kOptions) {
        if (rule.name == name) return &rule;
    }
    return nullptr;
}

// The options given on the command line, by name.
class Given {
public:
    // Stores a view and not a copy, so the caller must pass a name that outlives this object. A
    // repeated option is stored twice, which does no harm because only presence is ever asked.
    void Add(std::string_view name) { names.push_back(name); }
    bool operator()(std::string_view name) const {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

private:
    std::vector<std::string_view> names;
};

// What --rate does not go with: everything that makes puzzles.
std::string CheckRate(const Given& given) {
    // Presence counts and not the value, so --rate --count 1 is refused although 1 is the default.
    // The message names the first match in the order of this list, not of the command line: --seed
    // 5 --count 2 --rate complains about --count.
    for (const char* making :
         {"--level", "--count", "--seed", "--solution", "--jobs", "--format", "--output", "--pdf", "--per-page",
          "--explain"}) {
        if (given(making)) return Fill("--rate cannot be combined with {1}", {making});
    }
    return "";
}

// What --explain does not go with: an output that has no room for the steps,
// and --jobs when there is nothing to make.
std::string CheckExplain(const Options& options, const Given& given) {
    // Without --explain the only thing left to object to is a --solver-order that would have
    // nothing to order.
    if (!options.explain) return given("--solver-order") ? Fill("--solver-order needs --explain") : "";
    // This looks at the final format and not at what was typed, so --format qbx --format line
    // passes.
    if (options.format == Format::Qbx) {
        return Fill("--explain cannot be combined with --format qbx (a puzzle file has no room for the steps)");
    }
    if (options.solution) {
        return Fill("--explain cannot be combined with --solution (the steps end with the solution)");
    }
    // Relies on explainInput, which ParseOptions works out before the checks. With --explain
    // --count 5 --jobs 4 it is false and --jobs is allowed.
    if (options.explainInput && given("--jobs")) {
        return Fill("--jobs with --explain needs --seed, --count or --pdf (without them the puzzles are read from "
                    "standard input)");
    }
    return "";
}

// The first combination of options that does not make sense, or "".
std::string CheckCombination(const Options& options, const Given& given) {
    // Returning here skips all later checks; CheckRate has its own list of what to refuse.
    if (options.rate) return CheckRate(given);
    // Asks what was typed, because ParseOptions sets the format to Pdf for a lone --pdf and
    // options.format alone could not show a conflict. Past this line, --pdf given means that the
    // format is Pdf.
    if (given("--pdf") && given("--format")) return Fill("--pdf cannot be combined with --format");
    if (const std::string problem = CheckExplain(options, given); !problem.empty()) return problem;
    // This also catches --output together with --pdf, since the format is then Pdf.
    if (given("--output") && options.format != Format::Qbx) return Fill("--output needs --format qbx");
    if (options.format == Format::Qbx && !given("--output")) return Fill("--format qbx needs --output DIR");
    if (options.solution && options.format == Format::Qbx) {
        return Fill("--solution cannot be combined with --format qbx");
    }
    if (options.solution && given("--pdf")) {
        return Fill("--solution cannot be combined with --pdf (the sheet always has the solutions)");
    }
    if (given("--per-page") && !given("--pdf")) return Fill("--per-page needs --pdf FILE");
    // Number lets --count go up to kMaxCount because it cannot know about --pdf, so the lower
    // limit is applied here, once all options are read: 20000 puzzles are fine as lines but too
    // many for a sheet.
    if (given("--pdf") && options.count > kMaxPdfCount) {
        return Fill("--count {1} is too many for --pdf (at most {2})",
                    {std::to_string(options.count), std::to_string(kMaxPdfCount)});
    }
    return "";
}

// Reads the option at args[i] and its value (moving i past a value given as
// the next argument) into `options`; the error, or "".
std::string ReadOption(const std::vector<std::string>& args, std::size_t& i, Options& options, Given& given) {
    // A copy, since the part from '=' on is cut off below, while the message for an unknown
    // argument still shows args[i] whole.
    std::string name = args[i];
    std::optional<std::string> inlineValue;
    // The first '=' splits, so --pdf=a=b.pdf gives the file name a=b.pdf. Only names with two
    // dashes are split; -h=1 stays whole and is unknown.
    if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
        inlineValue = name.substr(eq + 1);
        name.resize(eq);
    }
    const OptionRule* rule = FindOption(name);
    const bool takesValue = rule && rule->takesValue;
    if (!takesValue && inlineValue) return Fill("option {1} takes no value", {name});
    // A stray word such as puzzles.txt ends here too, as there are no positional arguments.
    if (!rule) return Fill("unknown argument '{1}'", {args[i]});
    std::string value;
    if (takesValue) {
        // The optional tells --seed= from --seed: the first has an empty value, which Number then
        // refuses, and does not swallow the next argument.
        if (inlineValue) {
            value = *inlineValue;
        } else if (i + 1 < args.size()) {
            // Advancing i here keeps the loop in ParseOptions from reading the value as an option.
            // The next argument is taken whatever it looks like: --output --stats names a folder
            // called --stats.
            value = args[++i];
        } else {
            return Fill("option {1} needs a value", {name});
        }
    }
    // Given keeps only a view, so it gets the name from the table; the local `name` is gone when
    // this function returns.
    given.Add(rule->name);
    return rule->apply(options, value);
}

}  // namespace

std::span<const OptionRule> OptionTable() { return kOptions; }

// Works in three steps whose order matters: read each argument, derive the settings that depend on
// several options, then check the combination. The first error ends the reading, and the options
// set before it remain in the result.
ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    Given given;
    for (std::size_t i = 0; i < args.size(); ++i) {
        result.error = ReadOption(args, i, options, given);
        if (!result.error.empty()) return result;
    }
    // Must come before CheckCombination, which relies on the format. An explicit --format is left
    // alone so that the conflict with --pdf can be reported.
    if (given("--pdf") && !given("--format")) options.format = Format::Pdf;
    // Depends on which options were typed, so it has to wait until all are read. --explain --level
    // easy-plus reads puzzles from standard input; --explain --seed 5 makes one instead, even
    // though count is still 1.
    options.explainInput = options.explain && !options.rate && !given("--seed") && !given("--count") && !given("--pdf");
    if (!options.help && !options.version) result.error = CheckCombination(options, given);
    return result;
}

// The usage text: how the program is called, then a line (or a few) per
// option, the option and its value in the first 21 columns. {count}, {jobs}
// and {pdf} stand for the limits, which come from their constants, as in
// the manual page.
constexpr const char* kUsageForms =
    "usage: millet-gen [--level easy|easy-plus] [--count N] [--seed S] [--jobs J]\n"
    "                  [--solution | --format qbx --output DIR | --pdf FILE [--per-page P]]\n"
    "                  [--explain [--solver-order]] [--lang ja|en|ja-kids] [--stats]\n"
    "                  [--progress | --no-progress]\n"
    "       millet-gen --rate [--stats] [--progress | --no-progress] < PUZZLES\n"
    "       millet-gen --explain [--solver-order] [--level L] [--lang ja|en|ja-kids]\n"
    "                  [--stats] < PUZZLES\n"
    "       millet-gen --help | --version\n"
    "\n"
    "Makes N puzzles (default 1) and prints each as one line of 81 characters,\n"
    "rows from the top, '.' for an empty cell.\n"
    "\n";

// `lines` does not own its array. The array lives as long as the table because the entries are
// initialised in place at namespace scope; an entry copied out of a local one would be left
// pointing at a dead array.
struct UsageEntry {
    const char* option;
    std::initializer_list<const char*> lines;
};

// Written by hand and not derived from kOptions, so a new option needs an entry in both. The two
// do not match one to one: --level and --format have an entry per word, and -h has none.
const UsageEntry kUsageEntries[] = {
    {"--level easy", {"hidden singles in boxes only (\"簡単\", the default)"}},
    {"--level easy-plus", {"also naked singles and hidden singles in rows and", "columns (\"簡単 +\")"}},
    {"--count N", {"number of puzzles to make, 1 to {count}"}},
    {"--seed S",
     {"puzzle i is made from seed S + i, so any one puzzle can", "be made again alone; without it S comes from the clock",
      "and is printed to standard error as 'seed: S'"}},
    {"--jobs J",
     {"make puzzles on J threads, 1 to {jobs} (default: the", "processor cores); the output is the same whatever J is"}},
    {"--solution", {"follow each puzzle line with a space and its solution"}},
    {"--format line", {"one line per puzzle on standard output (the default)"}},
    {"--format qbx",
     {"one puzzle file per puzzle, DIR/<level>-<seed>.qbx, as", "the window saves it; needs --output DIR"}},
    {"--output DIR", {"existing folder for --format qbx"}},
    {"--pdf FILE",
     {"a printable A4 sheet instead of lines: six puzzles to a", "page, the solutions on the pages after (at most {pdf})"}},
    {"--per-page P",
     {"puzzles on a page of the sheet: 1 or 2 (cells of 15 mm", "or more), 4 or 6 (the default)"}},
    {"--explain",
     {"print the steps by which the level's techniques fill in", "each puzzle, one a line with its reason, the easiest",
      "step the board allows first; with --pdf, a puzzle's", "pages of steps after the solutions. Without --seed,",
      "--count or --pdf the puzzles are read from standard", "input as for --rate"}},
    {"--solver-order",
     {"with --explain: the steps in the order the level's", "solver takes them, pass by pass"}},
    {"--lang ja|en|ja-kids",
     {"the language of the explanations and of the sheet's", "captions: Japanese (the default), English, or the",
      "window's hint words for a beginning pupil (ja-kids)"}},
    {"--rate",
     {"read puzzles (81 characters, '.' or '0' empty, one a", "line) from standard input and print for each whether",
      "level easy and level easy-plus finish it and how many", "digits each technique placed"}},
    {"--stats", {"after the run print puzzles, attempts, seconds and", "puzzles per second to standard error"}},
    {"--progress",
     {"show a progress line on standard error, also when it is", "not a terminal (shown by default on a terminal when a",
      "run takes more than about a second)"}},
    {"--no-progress", {"never show the progress line"}},
    {"--help", {"print this text"}},
    {"--version", {"print the version"}},
};

// Appended as it stands, without WithLimits, so a {name} written here would be printed literally.
constexpr const char* kUsageExit =
    "\n"
    "Exit status: 0 success; 1 --rate or --explain met a malformed line; 2 a bad\n"
    "argument, an input that cannot be read or an output that cannot be written;\n"
    "128 + N when stopped by signal N (Ctrl-C: 130).\n";

// `line` with each {name} replaced by its limit.
std::string WithLimits(std::string line) {
    const std::pair<const char*, std::uint64_t> kLimits[] = {
        {"{count}", kMaxCount}, {"{jobs}", kMaxJobs}, {"{pdf}", kMaxPdfCount}};
    for (const auto& [name, limit] : kLimits) {
        // Only the first occurrence of each name in a line is replaced, and a line without any
        // comes back unchanged. "1 to {count}" becomes "1 to 10000000".
        if (const std::size_t at = line.find(name); at != std::string::npos) {
            line.replace(at, std::string_view(name).size(), std::to_string(limit));
        }
    }
    return line;
}

std::string UsageText() {
    constexpr std::size_t kColumn = 21;
    std::string usage = kUsageForms;
    for (const UsageEntry& entry : kUsageEntries) {
        std::string left = "  " + std::string(entry.option);
        for (const char* line : entry.lines) {
            left.resize(kColumn, ' ');
            usage += left + WithLimits(line) + "\n";
            // With `left` emptied, the next resize yields nothing but spaces, which indents the
            // entry's further lines to the text column.
            left.clear();
        }
    }
    return usage + kUsageExit;
}

unsigned DefaultJobs() {
    const unsigned cores = std::thread::hardware_concurrency();
    // hardware_concurrency returns 0 when the number of cores cannot be determined.
    if (cores == 0) return 1;
    return cores > kMaxJobs ? kMaxJobs : cores;
}

}  // namespace millet::cli
