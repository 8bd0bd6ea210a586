// SPDX-License-Identifier: MIT
// Helpers for the window tests: a shown main window with its controls, a
// fixture puzzle put on the board, clicks at surface pixels, and pixel
// comparisons against the sprite sheet and the board image.
#pragma once

#include <memory>
#include <string_view>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include "ui/form1.h"
#include "ui/picture_box.h"

class QGroupBox;
class QPushButton;
class QRadioButton;

namespace millet::test {

// The puzzle the play tests put on the board, with its bottom-right cell
// left empty.
inline constexpr const char* kPlayPuzzle =
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    ".6....28."
    "...419..5"
    "....8..7.";

// Sprite-sheet rectangles, as the window draws them.
QRect GivenSprite(int digit);  // red digit, 24 x 24
QRect EntrySprite(int digit);  // black digit, 24 x 24
QRect BlankSprite();           // 24 x 24 white
// The 24 x 24 square at the cell origin of (column, row) on the board.
QRect CellSquare(int column, int row);
// The board image as stored in the resources, in the surface format.
QImage BoardImage();

// The board's screen as it should look with the keyboard frame, 2 pixels
// wide along the inside of cell (column, row), over `surface`.
QImage WithKeyboardFrame(const QImage& surface, int column, int row);
// What a picture box shows on the screen inside its border.
QImage ShownOnScreen(PictureBox* box);

// True when the w x h region of `actual` at `at` equals the region `from` of
// `expected` pixel for pixel; otherwise names the first pixel that differs.
::testing::AssertionResult RegionEquals(const QImage& actual, QPoint at, const QImage& expected, QRect from);

class FormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Puts a puzzle (81 characters, '.' empty) into the maker's trialGrid and
    // shows it as the create command does.
    void ShowFixture(std::string_view text);
    // Presses and releases a mouse button at a pixel of the board's or the
    // palette's drawing area.
    void ClickBoard(int x, int y, Qt::MouseButton button = Qt::LeftButton);
    void ClickPalette(int y, Qt::MouseButton button = Qt::LeftButton);
    // Clicks the middle of the board cell / the palette cell of the digit.
    void ClickCell(int column, int row, Qt::MouseButton button = Qt::LeftButton);
    void ChooseDigit(int digit);

    // The board cell's square shows the sprite / the plain board.
    ::testing::AssertionResult CellShows(int column, int row, QRect sprite) const;
    ::testing::AssertionResult CellIsPlain(int column, int row) const;

    const BoardState& Board() const { return form->Board(); }
    const QImage& Sheet() const { return form->SpriteSheet(); }

    std::unique_ptr<Form1> form;
    PictureBox* Picture1 = nullptr;
    PictureBox* Picture2 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
};

}  // namespace millet::test
