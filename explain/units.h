// SPDX-License-Identifier: MIT
// The board's units as the explanations speak of them: the nine rows, the
// nine columns and the nine boxes, and the cells each holds.
#pragma once

#include <array>
#include <utility>

#include "model/board_set.h"

namespace millet::explain {

enum class UnitKind { Row, Column, Box };

using Cell = std::pair<int, int>;  // column, row; 0..8 each

// The box (0..8, left to right and then down) that holds (column, row).
constexpr int BoxOf(int column, int row) { return (row / 3) * 3 + column / 3; }

// Whether (column, row) lies in row, column or box `index`.
constexpr bool InUnit(UnitKind kind, int index, int column, int row) {
    switch (kind) {
        case UnitKind::Row: return row == index;
        case UnitKind::Column: return column == index;
        case UnitKind::Box: return BoxOf(column, row) == index;
    }
    return false;
}

// The unit's nine cells: a row left to right, a column top to bottom, a box
// row by row.
constexpr std::array<Cell, kSide> UnitCells(UnitKind kind, int index) {
    std::array<Cell, kSide> cells{};
    for (int i = 0; i < kSide; ++i) {
        switch (kind) {
            case UnitKind::Row: cells[i] = {i, index}; break;
            case UnitKind::Column: cells[i] = {index, i}; break;
            case UnitKind::Box: cells[i] = {(index % 3) * 3 + i % 3, (index / 3) * 3 + i / 3}; break;
        }
    }
    return cells;
}

// Whether two different cells share a row, a column or a box.
constexpr bool Peers(Cell a, Cell b) {
    return a != b && (a.first == b.first || a.second == b.second || BoxOf(a.first, a.second) == BoxOf(b.first, b.second));
}

}  // namespace millet::explain
