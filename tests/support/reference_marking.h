// SPDX-License-Identifier: MIT
// The marking rule written out entry by entry, without any of the program's
// shortcuts, to check the program's marking and solver against.
#pragma once

#include "model/board_set.h"

namespace millet::test {

// Marks every filled cell into `cube`, adding to what it holds: the cell
// excludes every digit, and its digit is excluded in its row, its column and
// its box. An emptied cell's earlier marks stay.
void ReferenceMark(const Grid& grid, ExclusionCube& cube);

// The mask of every cell: bit k - 1 set where digit k is excluded.
void ReferenceMask(const ExclusionCube& cube, ExclusionMask& mask);

}  // namespace millet::test
