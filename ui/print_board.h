// SPDX-License-Identifier: MIT
// The board on paper: Ctrl+P prints the board as it stands, one puzzle
// large on the page under a line for the pupil's name and the date and the
// rule, the givens in bold and the entries in a lighter face of their own,
// through the platform's print dialog (with printing to a PDF file where
// the platform offers it).
#pragma once

class QPagedPaintDevice;

namespace millet {

struct BoardState;

// Draws `board` on the first page of `device`, a printer or a PDF writer:
// the heading, the name and date line and the rule at the top, the grid
// below as large as the page's width and the rest of its height allow.
// A given is a cell flagged given with a digit 1..9, an entry a cell
// flagged not given with such a digit, as the window draws them. False when
// the device cannot be painted on.
bool PrintBoard(QPagedPaintDevice& device, const BoardState& board);

}  // namespace millet
