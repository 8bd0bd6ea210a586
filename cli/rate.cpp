// SPDX-License-Identifier: MIT
// The --rate mode of millet-gen.
#include "cli/rate.h"

#include <unistd.h>

#include <cerrno>
#include <ostream>

#include "cli/interrupt.h"
#include "cli/output.h"
#include "explain/words.h"
#include "solver/engine.h"
#include "texts/texts.h"

namespace millet::cli {
namespace {

// Turns lines of puzzle text into one-line ratings. RateStream passes ForEachPuzzleLine a writer,
// and ForEachPuzzleLine pulls lines through the given read function, parses each into a grid and
// calls that writer, which solves the grid once per level and prints the figures. Bad lines go to
// the error stream and are counted without stopping the run; a failed read or a failed output
// stream ends it, and the returned totals tell which.
LevelRating Rate(const Grid& puzzle, Level level) {
    const SolveResult result = Solve(puzzle, level);
    return {result.ending == millet::Ending::Solved, result.placedBy};
}

}  // namespace

// The messages are whole patterns that Fill completes at run time, not
// pieces the compiler copies inline (see cli/options.cpp).
std::optional<Grid> ParsePuzzleLine(std::string_view line, std::string& why) {
    if (line.size() != 81) {
        why = Fill("expected 81 characters, got {1}", {std::to_string(line.size())});
        return std::nullopt;
    }
    Grid grid{};
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch >= '1' && ch <= '9') {
            // The grid is indexed column first: character 10 (counting from 0) lands in
            // grid[1][1], the second cell of the second row. Empty cells keep the 0 they were
            // initialised with.
            grid[i % kSide][i / kSide] = static_cast<Byte>(ch - '0');
        } else if (ch != '.' && ch != '0') {
            // Going through unsigned char keeps a byte above 127 in the range 128 to 255 where
            // char is signed.
            const unsigned code = static_cast<unsigned char>(ch);
            why = Fill("character {1} is not 1-9, '.' or '0' (byte {2})",
                                {std::to_string(i + 1), std::to_string(code)});
            return std::nullopt;
        }
    }
    return grid;
}

// Both levels start from the same unsolved grid, so the easy-plus counts are not additions to the
// easy ones.
PuzzleRating RatePuzzle(const Grid& puzzle) { return {Rate(puzzle, Level::Easy), Rate(puzzle, Level::EasyPlus)}; }

std::string RatingLine(const Grid& puzzle, const PuzzleRating& rating) {
    const auto& easy = rating.easy.placedBy;
    const auto& plus = rating.easyPlus.placedBy;
    auto n = [](std::uint32_t v) { return std::to_string(v); };
    return GridLine(puzzle) + " easy=" + (rating.easy.finished ? "yes" : "no") +
           " boxes=" + n(easy[kByBoxes]) + " easy-plus=" + (rating.easyPlus.finished ? "yes" : "no") +
           " boxes=" + n(plus[kByBoxes]) + " naked=" + n(plus[kByNakedSingles]) +
           " rows=" + n(plus[kByRows]) + " columns=" + n(plus[kByColumns]);
}

ReadBytes ReadDescriptor(int fd) {
    return [fd](char* buffer, std::size_t size) -> std::ptrdiff_t {
        for (;;) {
            // An interrupt ends the reading, also one that came while the
            // last line was rated.
            if (InterruptSignal() != 0) {
                // No read has failed at this point, so errno is set by hand for the caller to find
                // a reason beside the -1.
                errno = EINTR;
                return -1;
            }
            const ssize_t n = ::read(fd, buffer, size);
            // A read cut short by a signal loops back to the interrupt check, and is tried again
            // if that reports nothing.
            if (n >= 0 || errno != EINTR) return n;
        }
    };
}

RateTotals ForEachPuzzleLine(const ReadBytes& read, std::ostream& out, std::ostream& err,
                             const PuzzleWriter& write) {
    RateTotals totals;
    LineReader reader(read);
    InputLine line;
    std::string why;
    while (reader.Next(line)) {
        if (line.blank) continue;
        std::optional<Grid> puzzle;
        // When the two differ, `text` is not the whole line, so it is not parsed and the message
        // gives `length`.
        if (line.length == line.text.size()) {
            puzzle = ParsePuzzleLine(line.text, why);
        } else {
            why = Fill("expected 81 characters, got {1}", {std::to_string(line.length)});
        }
        if (!puzzle) {
            ++totals.malformed;
            err << "millet-gen: line " << line.number << ": " << why << '\n';
            continue;
        }
        write(*puzzle, line.number);
        ++totals.rated;
        // Tested after the count, so a puzzle whose write failed is still included in `rated`.
        if (!out) {
            totals.outputFailed = true;
            break;
        }
    }
    totals.readError = reader.Error();
    // Buffered output may fail only when flushed, hence the second test of `out`.
    out.flush();
    if (!out) totals.outputFailed = true;
    return totals;
}

RateTotals RateStream(const ReadBytes& read, std::ostream& out, std::ostream& err) {
    return ForEachPuzzleLine(read, out, err, [&out](const Grid& puzzle, std::uint64_t) {
        out << RatingLine(puzzle, RatePuzzle(puzzle)) << '\n';
    });
}

}  // namespace millet::cli
