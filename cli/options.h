// Command-line options of millet-gen, parsed apart from main so that the error
// paths can be tested without running the program.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "solver/puzzle_maker.h"

namespace millet::cli {

struct Options {
    Level level = Level::Easy;
    std::uint64_t count = 1;
    std::optional<std::uint64_t> seed;  // none: take one from the clock
    bool solution = false;              // print solveGrid after each puzzle
    bool help = false;
};

// Either the options or a one-line error naming the offending argument.
struct ParseResult {
    Options options;
    std::string error;  // empty on success
};

// Parses the arguments after the program name. Values may follow their option
// as the next argument or after '=' (--count=5). A later option overrides an
// earlier one.
ParseResult ParseOptions(const std::vector<std::string>& args);

// The usage text printed for --help, ending in a newline.
std::string UsageText();

// One puzzle line: 81 characters, rows from the top, left to right within a
// row, '1'..'9' for digits and '.' for empty cells.
std::string GridLine(const Grid& grid);

}  // namespace millet::cli
