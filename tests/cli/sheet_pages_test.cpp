// SPDX-License-Identifier: MIT
// The sheet's puzzle pages as a pupil gets them: millet-gen writes the sheet
// in each layout, pdftoppm renders its first page, and the cells are measured
// on the picture from the grid lines; pdftotext reads the line for the name
// and the date, the rule and the level's name. The pages of steps are read
// for the size of the step grid's numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/file_bytes.h"
#include "tests/support/temp_folder.h"

namespace millet {
namespace {

namespace fs = std::filesystem;
using test::ExitOf;
using test::ExitStatus;
using test::Finished;
using SheetPages = test::TempFolderTest;

constexpr int kDpi = 150;
constexpr double kMmPerPixel = 25.4 / kDpi;

Finished Program(const std::vector<std::string>& words) {
    test::ChildProcess child(words, {});
    return child.Finish();
}

// A page rendered in shades of grey, 0 black; dark where below 128.
struct Picture {
    int width = 0, height = 0;
    std::string pixels;
    bool Dark(int x, int y) const { return static_cast<unsigned char>(pixels[y * width + x]) < 128; }
};

// Page `page` of `pdf` as pdftoppm renders it at kDpi, read from its PGM file.
Picture Render(const fs::path& pdf, int page, const fs::path& stem) {
    const Finished done = Program({MILLET_PDFTOPPM, "-gray", "-r", std::to_string(kDpi), "-f", std::to_string(page), "-l",
                               std::to_string(page), "-singlefile", pdf.string(), stem.string()});
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
    Picture picture;
    const std::string bytes = test::FileBytes(stem.string() + ".pgm");
    std::istringstream header(bytes);
    std::string magic;
    int depth = 0;
    header >> magic >> picture.width >> picture.height >> depth;
    EXPECT_EQ(magic, "P5");
    const std::size_t start = static_cast<std::size_t>(header.tellg()) + 1;  // one white space after the depth
    picture.pixels = bytes.substr(start);
    EXPECT_EQ(picture.pixels.size(), static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height));
    return picture;
}

// The centres of the lines that run across at least `length` pixels: along
// rows (`across`) or down columns, each a band of neighbouring rows or columns
// that hold such a run.
std::vector<double> LongLines(const Picture& p, bool across, int length) {
    const int lines = across ? p.height : p.width;
    const int along = across ? p.width : p.height;
    std::vector<double> centres;
    int bandStart = -1;
    for (int i = 0; i <= lines; ++i) {
        int longest = 0;
        for (int j = 0, run = 0; i < lines && j < along; ++j) {
            run = (across ? p.Dark(j, i) : p.Dark(i, j)) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest >= length && bandStart < 0) bandStart = i;
        if (longest < length && bandStart >= 0) {
            centres.push_back((bandStart + i - 1) / 2.0);
            bandStart = -1;
        }
    }
    return centres;
}

// The cells of the grids whose lines are `lines`, ten a grid, in millimetres;
// fails when the lines are not grids of equal cells.
std::vector<double> CellSides(const std::vector<double>& lines, std::size_t grids) {
    std::vector<double> sides;
    EXPECT_EQ(lines.size(), 10 * grids) << "the lines of " << grids << " grid(s) across the page";
    for (std::size_t g = 0; g + 9 < lines.size(); g += 10) {
        const double side = (lines[g + 9] - lines[g]) / 9;
        for (std::size_t i = g; i < g + 9; ++i) {
            EXPECT_NEAR(lines[i + 1] - lines[i], side, 2.5) << "cells of one grid differ";
        }
        sides.push_back(side * kMmPerPixel);
    }
    return sides;
}

// Each layout's first page: the number of grids across and down, the least
// cell the pupil writes in, and the page's turn. One and two a page give
// cells of 15 mm or more, the second turned sideways; four give the most the
// page's width allows two grids side by side (two of 12 mm cells would be
// 216 mm on a 210 mm page); six keep the 8 mm cells of the 72 mm grids.
TEST_F(SheetPages, EachLayoutGivesCellsOfItsSize) {
    const struct Case {
        const char* perPage;
        std::size_t across, down;
        double leastCellMm, mostCellMm;
        bool landscape;
    } kCases[] = {
        {"1", 1, 1, 19.5, 20.5, false},
        {"2", 2, 1, 15.0, 15.6, true},
        {"4", 2, 2, 10.3, 11.0, false},
        {"6", 2, 3, 7.9, 8.1, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.perPage) + " a page");
        const fs::path pdf = dir / "sheet.pdf";
        const Finished made = Program({MILLET_GEN, "--seed", "3", "--count", "6", "--per-page", c.perPage, "--pdf", pdf.string()});
        ASSERT_EQ(ExitOf(made.status), ExitStatus(0)) << made.err;
        const Picture page = Render(pdf, 1, dir / "page");
        EXPECT_EQ(page.width > page.height, c.landscape);
        // A grid's line is at least nine of the least cells long; the name's
        // line (60 mm) is shorter than any grid's.
        const int gridLength = static_cast<int>(9 * c.leastCellMm / kMmPerPixel * 0.98);
        const std::vector<double> rowLines = LongLines(page, true, gridLength);
        const std::vector<double> columnLines = LongLines(page, false, gridLength);
        // Grids side by side share their rows' lines; grids one above the
        // other share their columns'.
        for (const std::vector<double>& sides : {CellSides(rowLines, c.down), CellSides(columnLines, c.across)}) {
            for (const double side : sides) {
                EXPECT_GE(side, c.leastCellMm);
                EXPECT_LE(side, c.mostCellMm);
            }
            if (!sides.empty()) std::printf("%s a page: cells of %.2f mm\n", c.perPage, sides.front());
        }
        fs::remove(pdf);
    }
}

// The text of pages `first` to `last` of `pdf`.
std::string PageText(const fs::path& pdf, int first, int last) {
    const Finished done =
        Program({MILLET_PDFTOTEXT, "-f", std::to_string(first), "-l", std::to_string(last), pdf.string(), "-"});
    EXPECT_EQ(ExitOf(done.status), ExitStatus(0)) << done.err;
    return done.out;
}

std::size_t Count(const std::string& text, const std::string& words) {
    std::size_t n = 0;
    for (std::size_t at = text.find(words); at != std::string::npos; at = text.find(words, at + 1)) ++n;
    return n;
}

// Each puzzle page has the line for the name and the date and, once, the
// rule; the solution pages, the teacher's, have neither. The level is named
// as the window's option says it.
TEST_F(SheetPages, APuzzlePageHasTheNameLineAndTheRuleOnce) {
    const struct Case {
        const char* lang;
        const char* perPage;
        int puzzlePages;
        std::vector<std::string> nameLine;
        std::string rule;
        std::string level;
    } kCases[] = {
        {"ja", "1", 3, {"なまえ", "ひづけ"}, "1から9が1つずつ入ります。", "簡単 +"},
        {"ja", "4", 1, {"なまえ", "ひづけ"}, "1から9が1つずつ入ります。", "簡単 +"},
        {"en", "2", 2, {"Name", "Date"}, "Each row, each column and each box holds the digits 1 to 9 once.",
         "easy-plus"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.lang) + ", " + c.perPage + " a page");
        const fs::path pdf = dir / "sheet.pdf";
        const Finished made = Program({MILLET_GEN, "--level", "easy-plus", "--seed", "3", "--count", "3", "--per-page",
                                   c.perPage, "--lang", c.lang, "--pdf", pdf.string()});
        ASSERT_EQ(ExitOf(made.status), ExitStatus(0)) << made.err;
        for (int page = 1; page <= c.puzzlePages; ++page) {
            SCOPED_TRACE("page " + std::to_string(page));
            const std::string text = PageText(pdf, page, page);
            for (const std::string& word : c.nameLine) EXPECT_EQ(Count(text, word), 1u) << word << " in\n" << text;
            EXPECT_EQ(Count(text, c.rule), 1u) << text;
            EXPECT_GE(Count(text, c.level), 1u) << text;
            EXPECT_EQ(Count(text, "簡単＋"), 0u) << text;
        }
        const std::string solutions = PageText(pdf, c.puzzlePages + 1, 2 * c.puzzlePages);
        EXPECT_EQ(Count(solutions, c.nameLine[0]), 0u) << solutions;
        EXPECT_EQ(Count(solutions, c.rule), 0u) << solutions;
        fs::remove(pdf);
    }
}

// A caption stays within the width of its grid in every language, also with
// the longest seed and level name on the solution pages of six a page (grids
// of 72 mm from 24 mm and from 114 mm across the page): cut off at the
// grid's edge, the seed's last digits would be lost.
TEST_F(SheetPages, ACaptionStaysWithinItsGrid) {
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    constexpr double kPt = 72 / 25.4;  // points in a millimetre
    for (const char* lang : {"ja", "en", "ja-kids"}) {
        SCOPED_TRACE(lang);
        const fs::path pdf = dir / "sheet.pdf";
        const Finished made = Program({MILLET_GEN, "--level", "easy-plus", "--seed", "18446744073709551610", "--count",
                                   "2", "--lang", lang, "--pdf", pdf.string()});
        ASSERT_EQ(ExitOf(made.status), ExitStatus(0)) << made.err;
        const Finished read = Program({MILLET_PDFTOTEXT, "-bbox", "-f", "2", "-l", "2", pdf.string(), "-"});
        ASSERT_EQ(ExitOf(read.status), ExitStatus(0)) << read.err;
        std::size_t seeds = 0;
        std::istringstream in(read.out);
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_search(line, m, word)) continue;
            const double xMin = std::stod(m[1]) / kPt, xMax = std::stod(m[3]) / kPt;
            const double gridRight = xMin < 105 ? 96 : 186;
            EXPECT_LE(xMax, gridRight + 0.5) << m[5].str();
            if (m[5].str().find("1844674407370955161") != std::string::npos) ++seeds;
        }
        EXPECT_EQ(seeds, 2u) << read.out;
        fs::remove(pdf);
    }
}

// The step grid's numbers: read back with their boxes, each word inside the
// grid (the 72 mm square below the 12 mm heading band, inside 15 mm margins)
// is at least 7.5 points, measured against the page heading's 14 points;
// with the numbers at 5 points, as they once were, the words of the grid
// include some at half the heading's height.
TEST_F(SheetPages, TheStepGridsNumbersAreReadable) {
    const fs::path pdf = dir / "explained.pdf";
    const Finished made = Program({MILLET_GEN, "--seed", "3", "--count", "1", "--explain", "--pdf", pdf.string()});
    ASSERT_EQ(ExitOf(made.status), ExitStatus(0)) << made.err;
    const Finished read = Program({MILLET_PDFTOTEXT, "-bbox", "-f", "3", "-l", "3", pdf.string(), "-"});
    ASSERT_EQ(ExitOf(read.status), ExitStatus(0)) << read.err;
    const std::regex word(R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    constexpr double kPt = 72 / 25.4;  // points in a millimetre
    double headingHeight = 0;
    std::size_t numbers = 0;
    std::istringstream in(read.out);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (!std::regex_search(line, m, word)) continue;
        const double xMin = std::stod(m[1]), yMin = std::stod(m[2]), xMax = std::stod(m[3]), yMax = std::stod(m[4]);
        if (headingHeight == 0) {
            headingHeight = yMax - yMin;  // the page's first word heads it
            continue;
        }
        const double x = (xMin + xMax) / 2, y = (yMin + yMax) / 2;
        if (x < 15 * kPt || x > 87 * kPt || y < 27 * kPt || y > 99 * kPt) continue;
        EXPECT_GE((yMax - yMin) / headingHeight, 7.5 / 14 * 0.97) << m[5].str();
        ++numbers;
    }
    // 81 digits and the step numbers of the empty cells.
    EXPECT_GT(numbers, 81u + 30u);
}

}  // namespace
}  // namespace millet
