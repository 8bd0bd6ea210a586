// SPDX-License-Identifier: MIT
// Rating puzzles: how far the logical solver of each level gets with a puzzle
// read from a line of text.
#pragma once

#include <array>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "model/board_set.h"

namespace millet::cli {

// How one level's solver fared: whether it filled every cell with a valid
// solution, and the cells each technique filled (PuzzleMaker::placedBy).
struct LevelRating {
    bool finished = false;
    std::array<std::uint32_t, 4> placedBy{};
};

struct PuzzleRating {
    LevelRating easy;
    LevelRating easyPlus;
};

// A puzzle line: exactly 81 characters, rows from the top, '1'..'9' for a
// given and '.' or '0' for an empty cell. Otherwise nothing, with the reason
// in `why`.
std::optional<Grid> ParsePuzzleLine(std::string_view line, std::string& why);

// Runs SolveEasy and SolveEasyPlus on the puzzle.
PuzzleRating RatePuzzle(const Grid& puzzle);

// "<puzzle> easy=yes boxes=B easy-plus=no boxes=B naked=N rows=R columns=C",
// the puzzle in the line format, without a newline.
std::string RatingLine(const Grid& puzzle, const PuzzleRating& rating);

struct RateTotals {
    std::uint64_t rated = 0;
    std::uint64_t malformed = 0;
    bool outputFailed = false;
};

// Rates every line of `in` (a CR before the line end is dropped), printing a
// rating line per puzzle to `out` and a message naming the line number for
// each malformed line to `err`, and goes on after a malformed line.
RateTotals RateStream(std::istream& in, std::ostream& out, std::ostream& err);

}  // namespace millet::cli
