// SPDX-License-Identifier: MIT
// Rating puzzles read as text: which levels finish them and what each
// technique placed, and how malformed lines are reported.
#include "cli/rate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "solver/engine.h"
#include "tests/support/grid_text.h"
#include "tests/support/text_input.h"

namespace millet::cli {
namespace {

using test::FromText;
using test::GridFromText;
using test::kEasyPlusOnlyText;
using test::kEasySeed1SolutionText;
using test::kEasySeed1Text;

int EmptyCells(const char* text) {
    return static_cast<int>(std::count(text, text + 81, '.'));
}

std::uint32_t Sum(const LevelRating& r) {
    return r.placedBy[0] + r.placedBy[1] + r.placedBy[2] + r.placedBy[3];
}

TEST(RatePuzzle, WhichLevelsFinishAndWhatEachTechniquePlaced) {
    const PuzzleRating easy = RatePuzzle(GridFromText(kEasySeed1Text));
    EXPECT_TRUE(easy.easy.finished);
    EXPECT_EQ(easy.easy.placedBy[kByBoxes], static_cast<std::uint32_t>(EmptyCells(kEasySeed1Text)));
    EXPECT_EQ(Sum(easy.easy), easy.easy.placedBy[kByBoxes]);  // the easy level uses boxes only
    EXPECT_TRUE(easy.easyPlus.finished);
    EXPECT_EQ(Sum(easy.easyPlus), static_cast<std::uint32_t>(EmptyCells(kEasySeed1Text)));

    const PuzzleRating plus = RatePuzzle(GridFromText(kEasyPlusOnlyText));
    EXPECT_FALSE(plus.easy.finished);
    EXPECT_GT(plus.easy.placedBy[kByBoxes], 0u);
    EXPECT_LT(Sum(plus.easy), static_cast<std::uint32_t>(EmptyCells(kEasyPlusOnlyText)));
    EXPECT_TRUE(plus.easyPlus.finished);
    EXPECT_EQ(Sum(plus.easyPlus), static_cast<std::uint32_t>(EmptyCells(kEasyPlusOnlyText)));
    EXPECT_GT(plus.easyPlus.placedBy[kByNakedSingles] + plus.easyPlus.placedBy[kByRows] +
                  plus.easyPlus.placedBy[kByColumns],
              0u);

    const PuzzleRating empty = RatePuzzle(Grid{});
    EXPECT_FALSE(empty.easy.finished);
    EXPECT_FALSE(empty.easyPlus.finished);
    EXPECT_EQ(Sum(empty.easyPlus), 0u);

    // A full grid is finished with nothing placed; a full grid with two cells
    // swapped is full but not a solution.
    const PuzzleRating full = RatePuzzle(GridFromText(kEasySeed1SolutionText));
    EXPECT_TRUE(full.easy.finished);
    EXPECT_TRUE(full.easyPlus.finished);
    EXPECT_EQ(Sum(full.easyPlus), 0u);
    std::string swapped = kEasySeed1SolutionText;
    std::swap(swapped[0], swapped[1]);
    const PuzzleRating broken = RatePuzzle(GridFromText(swapped));
    EXPECT_FALSE(broken.easy.finished);
    EXPECT_FALSE(broken.easyPlus.finished);
}

TEST(ParsePuzzleLine, DotsOrZerosForEmptyCellsAndReasonsOtherwise) {
    std::string why;
    std::string zeros = kEasySeed1Text;
    std::replace(zeros.begin(), zeros.end(), '.', '0');
    const std::optional<Grid> fromZeros = ParsePuzzleLine(zeros, why);
    ASSERT_TRUE(fromZeros);
    EXPECT_EQ(*fromZeros, GridFromText(kEasySeed1Text));

    // The puzzle with one character changed.
    auto with = [](std::size_t at, char ch) {
        std::string line = kEasySeed1Text;
        line[at] = ch;
        return line;
    };
    struct Case {
        std::string line;
        const char* says;
    };
    const Case kCases[] = {
        {std::string(kEasySeed1Text, 80), "got 80"},
        {std::string(kEasySeed1Text).append("."), "got 82"},
        {"", "got 0"},
        {with(0, 'x'), "character 1 "},
        {with(80, ' '), "character 81 "},
        {with(40, '\0'), "character 41 "},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.line);
        EXPECT_FALSE(ParsePuzzleLine(c.line, why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;
    }
}

// Each count of the rating line under its own technique's name: the puzzle
// seed 10 makes at "簡単 +" takes different numbers of cells by each.
TEST(RatingLine, NamesEachTechniquesCount) {
    const char* const kPuzzle = "9.2.3.1.7..3...4...64.5.82....3.1...6.1.2.3.8...4.8....35.1.78...6...2..2.7.4.6.1";
    const Grid puzzle = GridFromText(kPuzzle);
    EXPECT_EQ(RatingLine(puzzle, RatePuzzle(puzzle)),
              std::string(kPuzzle) + " easy=no boxes=4 easy-plus=yes boxes=31 naked=5 rows=4 columns=8");
}

// A malformed line is reported with its number and the run goes on; CR LF
// line ends are read like LF.
TEST(RateStream, ReportsMalformedLinesByNumberAndGoesOn) {
    std::ostringstream out, err;
    const RateTotals totals = RateStream(FromText(std::string(kEasySeed1Text) + "\r\n" + "not a puzzle\n" + kEasyPlusOnlyText +
                                                  "\n" + std::string(81, '0') + "\n"),
                                         out, err);
    EXPECT_EQ(totals.rated, 3u);
    EXPECT_EQ(totals.malformed, 1u);
    EXPECT_FALSE(totals.outputFailed);
    EXPECT_EQ(totals.readError, 0);
    EXPECT_EQ(err.str(), "millet-gen: line 2: expected 81 characters, got 12\n");

    EXPECT_EQ(out.str(),
              std::string(kEasySeed1Text) + " easy=yes boxes=48 easy-plus=yes boxes=48 naked=0 rows=0 columns=0\n" +
                  kEasyPlusOnlyText + " easy=no boxes=15 easy-plus=yes boxes=46 naked=1 rows=1 columns=1\n" +
                  std::string(81, '.') + " easy=no boxes=0 easy-plus=no boxes=0 naked=0 rows=0 columns=0\n");
    EXPECT_EQ(RatingLine(GridFromText(kEasyPlusOnlyText), RatePuzzle(GridFromText(kEasyPlusOnlyText))),
              std::string(kEasyPlusOnlyText) + " easy=no boxes=15 easy-plus=yes boxes=46 naked=1 rows=1 columns=1");
}

// What surrounds the puzzles does not change what is rated or how lines are
// counted, whatever pieces the input arrives in: a byte-order mark at the
// start is skipped, blank lines (also spaces, tabs, a CR alone) are skipped
// but counted, a last line without a line end is read, and a byte-order mark
// anywhere else is a malformed line's first character.
TEST(RateStream, SkipsAByteOrderMarkAndBlankLinesInAnyPieces) {
    const std::string text = "\xEF\xBB\xBF" + std::string(kEasySeed1Text) + "\r\n\n  \t\r\n\r\n" + "\xEF\xBB\xBF" + kEasySeed1Text +
                             "\n" + kEasyPlusOnlyText;
    const std::string expected = RatingLine(GridFromText(kEasySeed1Text), RatePuzzle(GridFromText(kEasySeed1Text))) + "\n" +
                                 RatingLine(GridFromText(kEasyPlusOnlyText), RatePuzzle(GridFromText(kEasyPlusOnlyText))) +
                                 "\n";
    for (const std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, std::size_t{4096}}) {
        SCOPED_TRACE(testing::Message() << "pieces of " << piece);
        std::ostringstream out, err;
        const RateTotals totals = RateStream(FromText(text, piece), out, err);
        EXPECT_EQ(out.str(), expected);
        EXPECT_EQ(err.str(), "millet-gen: line 5: expected 81 characters, got 84\n");
        EXPECT_EQ(totals.rated, 2u);
        EXPECT_EQ(totals.malformed, 1u);
    }
    std::ostringstream out, err;
    const RateTotals none = RateStream(FromText("\xEF\xBB\xBF"), out, err);
    EXPECT_EQ(none.rated + none.malformed, 0u);
    EXPECT_EQ(out.str() + err.str(), "");
}

// A line far longer than any puzzle is reported with its length but never
// held: the reader keeps only its first bytes, here of a line of 50 million
// bytes handed out by a source that holds none of it, and rates the lines
// after it.
TEST(RateStream, AnOverlongLineIsReportedByLengthAndTheRunGoesOn) {
    constexpr std::uint64_t kLong = 50'000'000;
    std::uint64_t sent = 0;
    const std::string after = std::string("\n") + kEasySeed1Text + "\n";
    std::size_t afterSent = 0;
    const ReadBytes read = [&](char* buffer, std::size_t size) -> std::ptrdiff_t {
        if (sent < kLong) {
            const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(size, kLong - sent));
            std::memset(buffer, '7', n);
            sent += n;
            return static_cast<std::ptrdiff_t>(n);
        }
        const std::size_t n = std::min(size, after.size() - afterSent);
        std::memcpy(buffer, after.data() + afterSent, n);
        afterSent += n;
        return static_cast<std::ptrdiff_t>(n);
    };
    std::ostringstream out, err;
    const RateTotals totals = RateStream(read, out, err);
    EXPECT_EQ(err.str(), "millet-gen: line 1: expected 81 characters, got 50000000\n");
    EXPECT_EQ(out.str(), RatingLine(GridFromText(kEasySeed1Text), RatePuzzle(GridFromText(kEasySeed1Text))) + "\n");
    EXPECT_EQ(totals.malformed, 1u);
    EXPECT_EQ(totals.rated, 1u);

    // Lines around the kept length: one byte short of it, exactly it, one
    // over, with and without a CR.
    for (const std::size_t length : {LineReader::kKept - 1, LineReader::kKept, LineReader::kKept + 1}) {
        for (const char* end : {"\n", "\r\n"}) {
            std::ostringstream o, e;
            RateStream(FromText(std::string(length, '1') + end, 7), o, e);
            EXPECT_EQ(e.str(), "millet-gen: line 1: expected 81 characters, got " + std::to_string(length) + "\n");
        }
    }
}

// A failed read ends the run with its reason; what was rated before it stays
// printed.
TEST(RateStream, AReadErrorEndsTheRunWithItsReason) {
    std::ostringstream out, err;
    const RateTotals totals = RateStream(FromText(std::string(kEasySeed1Text) + "\n" + kEasySeed1Text, 4096, EIO), out, err);
    EXPECT_EQ(totals.readError, EIO);
    EXPECT_EQ(totals.rated, 1u);  // the unfinished last line is not rated
    EXPECT_EQ(out.str(), RatingLine(GridFromText(kEasySeed1Text), RatePuzzle(GridFromText(kEasySeed1Text))) + "\n");
    EXPECT_EQ(err.str(), "");

    std::ostringstream out2, err2;
    EXPECT_EQ(RateStream(FromText("", 1, EISDIR), out2, err2).readError, EISDIR);
}

}  // namespace
}  // namespace millet::cli
