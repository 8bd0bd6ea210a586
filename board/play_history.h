// SPDX-License-Identifier: MIT
// Undo and redo of play: each board click that changed a cell is a step,
// kept with the cell's values before and after it, back to the last new
// puzzle or opened file. A refused entry, a click on a given and an erasure
// of an empty cell change nothing and are no step. Taking a step back or
// doing it again changes only that cell's three display values: the palette
// choice and the last clicked cell stay as they are. Plain values, for every
// front end.
#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "board/board_state.h"
#include "board/play.h"

namespace millet {

// One cell's display values.
struct CellValues {
    Byte digit = 0;   // boardDigits
    Byte filled = 0;  // boardFilled
    Byte given = 0;   // boardGiven
    friend bool operator==(const CellValues&, const CellValues&) = default;
};

// A change of one cell by a board click.
struct CellStep {
    int column = 0;  // 0..8
    int row = 0;     // 0..8
    CellValues before;
    CellValues after;
    friend bool operator==(const CellStep&, const CellStep&) = default;
};

class PlayHistory {
public:
    // Forgets every step: a new puzzle or an opened file starts afresh.
    void Clear();

    // A board click by the rules of play (ClickCell), recorded as a step when
    // it changed the cell; a new step drops the steps taken back before it.
    CellChange Click(BoardState& board, ClickButton button, int column, int row);

    // Puts the cell of the last step done back as it was before it and
    // returns that step; none when there is nothing to take back.
    std::optional<CellStep> Undo(BoardState& board);
    // Does the last step taken back again and returns it; none when nothing
    // has been taken back since the last new step.
    std::optional<CellStep> Redo(BoardState& board);

    bool CanUndo() const { return done > 0; }
    bool CanRedo() const { return done < steps.size(); }

private:
    std::vector<CellStep> steps;  // oldest first
    std::size_t done = 0;         // steps[0 .. done) are on the board
};

}  // namespace millet
