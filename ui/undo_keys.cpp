// SPDX-License-Identifier: MIT
// Undo and redo in the window: the keys take a step of the play history
// (board/play_history.h) back or do it again, and the step's cell is drawn
// afresh. Nothing else changes: the palette choice, the keyboard cursor and
// the rest of the board stay as they are.
#include "ui/form1.h"

#include <optional>

#include "ui/board_geometry.h"
#include "ui/picture_box.h"

namespace millet {

void Form1::UndoStep() {
    if (const std::optional<CellStep> step = history.Undo(board)) {
        RedrawCell(step->column, step->row);
        DescribeBoardAndPalette();
    }
}

void Form1::RedoStep() {
    if (const std::optional<CellStep> step = history.Redo(board)) {
        RedrawCell(step->column, step->row);
        DescribeBoardAndPalette();
    }
}

// A given shows its red sprite, an entered digit its black one, any other
// cell the blank sprite, as an erasure leaves it.
void Form1::RedrawCell(int column, int row) {
    const int d = board.boardDigits[column][row];
    const Byte given = board.boardGiven[column][row];
    if (d >= 1 && d <= 9 && given <= 1) {
        DrawDigit(column, row, d, given == 1 ? DigitKind::Given : DigitKind::Entry);
    } else {
        CopySprite(Picture1, kBlankSpriteX, kBlankSpriteY, kSpriteSize, kSpriteSize, CellOriginX(column),
                   CellOriginY(row));
    }
    Picture1->Refresh();
}

}  // namespace millet
