// SPDX-License-Identifier: MIT
// Draws the three pictures of the window pixel by pixel: the board image, the
// sprite sheet and the window icon. The glyphs are hand-made bitmaps in
// asset_drawing.cpp; no font or painter is involved, so the pictures come out
// the same on every machine. The make_assets tool saves them into assets/, and
// the asset tests compare the committed files with what these functions draw.
#pragma once

#include <array>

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

// The sizes at which desktops ask for the application icon.
inline constexpr std::array<int, 6> kAppIconSizes = {16, 32, 48, 64, 128, 256};

// The application icon, size x size for each of kAppIconSizes (a null image
// for any other size): a whole board in miniature with every line on whole
// pixels, so that no size is a blurred copy of another. At 32 it is
// DrawIcon(); at 16, too small for the cells, only the boxes; from 128 on, a
// few red givens stand in their cells as on the window's board.
QImage DrawAppIcon(int size);

}  // namespace millet::assets
