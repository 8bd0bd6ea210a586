// SPDX-License-Identifier: MIT
// What the board shows and what play needs: the display arrays, the palette
// choice and the last clicked cell. The sprite-sheet position of the chosen
// digit's sprite belongs to the window's drawing and stays there (ui/form1.h). Plain C++, so the batch tool can use it
// without a window; board/board_file.h turns it into a puzzle file's values
// and back.
#pragma once

#include <cstdint>

#include "model/board_set.h"
#include "model/board_values.h"

namespace millet {

// The header and the three display arrays (boardDigits, boardFilled,
// boardGiven) are the board's values (model/board_values.h), which a puzzle
// file holds.
struct BoardState : BoardValues {
    // The digit chosen on the palette: 0 until the first palette click, then 1..9.
    Byte selectedDigit = 0;
    // Cell of the last board click, 0..8 each.
    std::int32_t clickedColumn = 0;
    std::int32_t clickedRow = 0;
    // Set by CheckEntryConflict when the entry repeats a digit; 0 whenever no click runs.
    Byte entryConflict = 0;

    // Records a newly accepted puzzle: boardDigits becomes trialGrid, and the
    // givens are exactly its non-zero cells. Entries made earlier are dropped.
    void LoadNewPuzzle(const Grid& trialGrid);
    // Sets entryConflict when the entry at (clickedColumn, clickedRow) makes a
    // repeat; never clears it.
    void CheckEntryConflict();
};

}  // namespace millet
