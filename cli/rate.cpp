// SPDX-License-Identifier: MIT
// The --rate mode of millet-gen.
#include "cli/rate.h"

#include <istream>
#include <ostream>

#include "cli/options.h"
#include "platform/random_source.h"
#include "solver/puzzle_maker.h"

namespace millet::cli {
namespace {

// Solved: no empty cell and a valid grid.
bool Finished(PuzzleMaker& maker) {
    for (const auto& column : maker.solveGrid) {
        for (const Byte cell : column) {
            if (cell == 0) return false;
        }
    }
    maker.ValidateSolvedGrid();
    return maker.invalidSolution == 0;
}

}  // namespace

std::optional<Grid> ParsePuzzleLine(std::string_view line, std::string& why) {
    if (line.size() != 81) {
        why = "expected 81 characters, got " + std::to_string(line.size());
        return std::nullopt;
    }
    Grid grid{};
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char ch = line[i];
        if (ch >= '1' && ch <= '9') {
            grid[i % kSide][i / kSide] = static_cast<Byte>(ch - '0');
        } else if (ch != '.' && ch != '0') {
            const unsigned code = static_cast<unsigned char>(ch);
            why = "character " + std::to_string(i + 1) + " is not 1-9, '.' or '0' (byte " +
                  std::to_string(code) + ")";
            return std::nullopt;
        }
    }
    return grid;
}

PuzzleRating RatePuzzle(const Grid& puzzle) {
    SeededRandomSource unused;  // the solver draws nothing
    PuzzleMaker maker(unused);
    PuzzleRating rating;

    maker.trialGrid = puzzle;
    maker.SolveEasy();
    rating.easy.finished = Finished(maker);
    rating.easy.placedBy = maker.placedBy;

    maker.trialGrid = puzzle;
    maker.SolveEasyPlus();
    rating.easyPlus.finished = Finished(maker);
    rating.easyPlus.placedBy = maker.placedBy;
    return rating;
}

std::string RatingLine(const Grid& puzzle, const PuzzleRating& rating) {
    const auto& easy = rating.easy.placedBy;
    const auto& plus = rating.easyPlus.placedBy;
    auto n = [](std::uint32_t v) { return std::to_string(v); };
    return GridLine(puzzle) + " easy=" + (rating.easy.finished ? "yes" : "no") +
           " boxes=" + n(easy[PuzzleMaker::kByBoxes]) + " easy-plus=" + (rating.easyPlus.finished ? "yes" : "no") +
           " boxes=" + n(plus[PuzzleMaker::kByBoxes]) + " naked=" + n(plus[PuzzleMaker::kByNakedSingles]) +
           " rows=" + n(plus[PuzzleMaker::kByRows]) + " columns=" + n(plus[PuzzleMaker::kByColumns]);
}

RateTotals RateStream(std::istream& in, std::ostream& out, std::ostream& err) {
    RateTotals totals;
    std::string line;
    std::string why;
    for (std::uint64_t number = 1; std::getline(in, line); ++number) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::optional<Grid> puzzle = ParsePuzzleLine(line, why);
        if (!puzzle) {
            ++totals.malformed;
            err << "millet-gen: line " << number << ": " << why << '\n';
            continue;
        }
        out << RatingLine(*puzzle, RatePuzzle(*puzzle)) << '\n';
        ++totals.rated;
        if (!out) {
            totals.outputFailed = true;
            break;
        }
    }
    out.flush();
    if (!out) totals.outputFailed = true;
    return totals;
}

}  // namespace millet::cli
