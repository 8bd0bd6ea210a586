// SPDX-License-Identifier: MIT
// The board's values: what a puzzle file holds and what the board shows, one
// definition for both. The puzzle file reads and writes them as they stand
// (io/puzzle_file.h); the board's state holds them with what play needs
// besides (board/board_state.h).
#pragma once

#include "model/board_set.h"

namespace millet {

struct BoardValues {
    // The first value of a puzzle file: written as 1, read as it stands.
    Byte fileHeader = 0;
    // [column][row]; the digit shown in each cell, 0 = none.
    Grid boardDigits{};
    // [column][row]; 1 where the cell shows a digit, given or entered.
    Grid boardFilled{};
    // [column][row]; 1 where the cell shows a given.
    Grid boardGiven{};
    // A file's values are taken as read, 0..255 each: nothing checks them.
};

}  // namespace millet
