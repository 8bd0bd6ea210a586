// SPDX-License-Identifier: MIT
// Rating puzzles: how far the logical solver of each level gets with a puzzle
// read from a line of text.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "io/line_reader.h"
#include "model/board_set.h"

namespace millet::cli {

// How one level's solver fared: whether it filled every cell with a valid
// solution, and the cells each technique filled (SolveResult::placedBy).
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

// Runs the solver of each level on the puzzle.
PuzzleRating RatePuzzle(const Grid& puzzle);

// "<puzzle> easy=yes boxes=B easy-plus=no boxes=B naked=N rows=R columns=C",
// the puzzle in the line format, without a newline.
std::string RatingLine(const Grid& puzzle, const PuzzleRating& rating);

// Reads the open file `fd` with read(2); after an interrupt (InterruptSignal)
// a read fails with EINTR.
ReadBytes ReadDescriptor(int fd);

struct RateTotals {
    std::uint64_t rated = 0;
    std::uint64_t malformed = 0;
    bool outputFailed = false;
    int readError = 0;  // the errno of a failed read of the input, or 0
};

// What ForEachPuzzleLine does with a puzzle read from line `line`: print it
// to the run's output.
using PuzzleWriter = std::function<void(const Grid& puzzle, std::uint64_t line)>;

// Reads the input line by line for RateStream and ExplainStream: blank lines
// are skipped, a malformed line is counted and reported on `err` with its
// number and the run goes on, and each puzzle goes to `write` and counts as
// rated. Once `out` has failed after a puzzle the run ends with outputFailed
// set; a failed read ends it with readError set.
RateTotals ForEachPuzzleLine(const ReadBytes& read, std::ostream& out, std::ostream& err,
                             const PuzzleWriter& write);

// Rates every line of the input, printing a rating line per puzzle to `out`
// and a message naming the line number for each malformed line to `err`, and
// goes on after a malformed line. Blank lines are skipped. A failed read ends
// the run with readError set.
RateTotals RateStream(const ReadBytes& read, std::ostream& out, std::ostream& err);

}  // namespace millet::cli
