// Parsing of millet-gen's command line and the text form of a grid.
#include "cli/options.h"

#include <charconv>
#include <system_error>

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

}  // namespace

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& options = result.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const std::size_t eq = name.find('='); name.starts_with("--") && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name.resize(eq);
        }

        const bool takesValue = name == "--level" || name == "--count" || name == "--seed";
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
        } else if (name == "--level") {
            if (value == "easy") {
                options.level = Level::Easy;
            } else if (value == "easy-plus") {
                options.level = Level::EasyPlus;
            } else {
                result.error = "invalid value '" + value + "' for --level (expected easy or easy-plus)";
                return result;
            }
        } else if (name == "--count") {
            const std::optional<std::uint64_t> count = ParseUnsigned(value);
            if (!count) {
                result.error = "invalid value '" + value + "' for --count (expected a whole number)";
                return result;
            }
            options.count = *count;
        } else if (name == "--seed") {
            const std::optional<std::uint64_t> seed = ParseUnsigned(value);
            if (!seed) {
                result.error = "invalid value '" + value +
                               "' for --seed (expected a whole number from 0 to 18446744073709551615)";
                return result;
            }
            options.seed = *seed;
        } else {
            result.error = "unknown argument '" + args[i] + "'";
            return result;
        }
    }
    return result;
}

std::string UsageText() {
    return "usage: millet-gen [--level easy|easy-plus] [--count N] [--seed S] [--solution]\n"
           "\n"
           "Makes N puzzles (default 1) and prints each as one line of 81 characters,\n"
           "rows from the top, '.' for an empty cell.\n"
           "\n"
           "  --level easy       hidden singles in boxes only (\"簡単\", the default)\n"
           "  --level easy-plus  also naked singles and hidden singles in rows and\n"
           "                     columns (\"簡単 +\")\n"
           "  --count N          number of puzzles to make\n"
           "  --seed S           puzzle i is made from seed S + i, so any one puzzle can\n"
           "                     be made again alone; without it S comes from the clock\n"
           "                     and is printed to standard error as 'seed: S'\n"
           "  --solution         follow each puzzle with a space and its solution\n"
           "  --help             print this text\n";
}

std::string GridLine(const Grid& grid) {
    std::string line(81, '.');
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const Byte d = grid[c][r];
            if (d != 0) line[r * kSide + c] = static_cast<char>('0' + d);
        }
    }
    return line;
}

}  // namespace millet::cli
