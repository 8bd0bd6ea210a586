// SPDX-License-Identifier: MIT
// Grid fixtures from and to 81-character strings.
#include "tests/support/grid_text.h"

#include <cctype>
#include <stdexcept>

namespace millet::test {

// Turns fixture text into a grid and back. Reading counts only cells, not whitespace, and throws
// std::invalid_argument on a wrong character or any count but 81. GridToRows builds on GridToText,
// so both show cells in the same order.
Grid GridFromText(std::string_view text) {
    Grid grid{};
    int i = 0;
    for (char ch : text) {
        if (std::isspace(static_cast<unsigned char>(ch))) continue;
        if (i >= 81) throw std::invalid_argument("grid text longer than 81 cells");
        Byte value = 0;
        if (ch >= '1' && ch <= '9') {
            value = static_cast<Byte>(ch - '0');
        } else if (ch != '.' && ch != '0') {
            throw std::invalid_argument("grid text holds a character other than 1-9, '.' and '0'");
        }
        // Column first, then row: character 10 goes to [1][1], the second cell of the second row.
        grid[i % 9][i / 9] = value;
        ++i;
    }
    if (i != 81) throw std::invalid_argument("grid text shorter than 81 cells");
    return grid;
}

std::string GridToText(const Grid& grid) {
    std::string text;
    text.reserve(81);
    for (int r = 0; r < kSide; ++r) {
        for (int c = 0; c < kSide; ++c) {
            const int d = grid[c][r];
            // A value outside 1 to 9 also shows as '.', so the text stays 81 characters long.
            text.push_back(d >= 1 && d <= 9 ? static_cast<char>('0' + d) : '.');
        }
    }
    return text;
}

std::string GridToRows(const Grid& grid) {
    const std::string flat = GridToText(grid);
    std::string rows;
    for (int r = 0; r < kSide; ++r) {
        rows += flat.substr(static_cast<std::size_t>(r) * 9, 9);
        rows += '\n';
    }
    return rows;
}

}  // namespace millet::test
