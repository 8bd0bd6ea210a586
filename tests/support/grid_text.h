// SPDX-License-Identifier: MIT
// Grid fixtures written as 81-character strings, top row first, left to right
// within a row; '.' or '0' is an empty cell.
#pragma once

#include <string>
#include <string_view>

#include "model/board_set.h"

namespace millet::test {

// A complete valid grid: every row, column and box holds 1..9 once.
inline constexpr const char* kSolvedGridText =
    "534678912" "672195348" "198342567"
    "859761423" "426853791" "713924856"
    "961537284" "287419635" "345286179";

// The puzzle made at level easy from seed 1, and its solution.
inline constexpr const char* kEasySeed1Text =
    "..84.35...3..7..9...6.2.7..98.....57.61.5.84.45.....26..4.6.9...1..8..3...35.16..";
inline constexpr const char* kEasySeed1SolutionText =
    "798413562235678491146925783982146357361257849457839126574362918619784235823591674";
// One solution; box hidden singles alone get stuck, the easy-plus level finishes.
inline constexpr const char* kEasyPlusOnlyText =
    "..61.73..8...2...9.2..6..1.4.9...7.8.82...59.1.3...2.6.3..5..8.6...3...2..84.21..";

// Character i goes to [i % 9][i / 9]. Whitespace is skipped, so a fixture can
// be written as nine rows of nine.
Grid GridFromText(std::string_view text);
// The same layout back, '.' for empty cells.
std::string GridToText(const Grid& grid);
// Nine lines of nine characters, for readable failure messages.
std::string GridToRows(const Grid& grid);

// `grid` with the cell at (column, row) set to `digit`.
inline Grid WithCell(Grid grid, int column, int row, Byte digit) {
    grid[column][row] = digit;
    return grid;
}

}  // namespace millet::test
