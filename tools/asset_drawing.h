// SPDX-License-Identifier: MIT
// Draws the three pictures of the window pixel by pixel: the board image, the
// sprite sheet and the window icon. The glyphs are hand-made bitmaps in
// asset_drawing.cpp; no font or painter is involved, so the pictures come out
// the same on every machine. The make_assets tool saves them into assets/, and
// the asset tests compare the committed files with what these functions draw.
#pragma once

#include <QImage>

namespace millet::assets {

// 270 x 270, white, black grid lines: 1-pixel lines between the cells of a
// box, 2-pixel lines around the board and between the boxes.
QImage DrawBoardImage();

// 90 x 300: three columns of ten 30 x 30 framed cells. Column 0 holds the
// black digits 1..9, column 1 the red digits 1..9, column 2 four green
// symbols; the last cell of each column is empty.
QImage DrawSpriteSheet();

// 32 x 32: a small black grid on white.
QImage DrawIcon();

}  // namespace millet::assets
