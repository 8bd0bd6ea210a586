// SPDX-License-Identifier: MIT
// The geometry of the board, the palette and the sprite sheet: where each
// cell lies, where its sprites are taken from and where they are drawn. Every
// drawing step of the window takes its numbers from here.
#pragma once

namespace millet {

// Board cells are 30 x 30 pixels: cell (column, row) covers x = 30 * column
// to 30 * column + 29 and y = 30 * row to 30 * row + 29. Sprites are drawn
// at the cell origin, 2 pixels in from the cell's top-left corner, where a
// 24 x 24 square touches no grid line.
inline constexpr int kCellSize = 30;
inline constexpr int kCellInset = 2;
inline constexpr int kSpriteSize = 24;
// The palette highlight: the chosen digit's black sprite with the red frame
// around it left standing.
inline constexpr int kHighlightSize = 26;

// The sprite sheet: black entry digits in column 0, red given digits in
// column 1 (also the palette strip), the blank sprite at the foot of column 0.
inline constexpr int kEntrySpriteX = 2;
inline constexpr int kGivenSpriteX = 32;
inline constexpr int kBlankSpriteX = 2;
inline constexpr int kBlankSpriteY = 270;
// The palette strip is taller than the sheet; only its top 270 pixels land
// in the palette.
inline constexpr int kPaletteStripX = 30;
inline constexpr int kPaletteStripWidth = 30;
inline constexpr int kPaletteStripHeight = 360;

// The palette's drawing area, inside a one-pixel border.
inline constexpr int kPaletteWidth = 30;
inline constexpr int kPaletteHeight = 270;
inline constexpr int kPaletteBorder = 1;

// Sprite-sheet y of digit d's sprite (1..9) in either digit column; also the
// y of its highlight in the palette.
constexpr int DigitSpriteY(int d) { return kCellSize * (d - 1) + kCellInset; }

// Board x and y of the cell origin of a column or row (0..8).
constexpr int CellOriginX(int column) { return kCellSize * column + kCellInset; }
constexpr int CellOriginY(int row) { return kCellSize * row + kCellInset; }

}  // namespace millet
