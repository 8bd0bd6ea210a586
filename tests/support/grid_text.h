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
