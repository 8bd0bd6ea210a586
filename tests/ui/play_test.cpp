// SPDX-License-Identifier: MIT
// Play with the mouse: choosing a digit on the palette, placing it on the
// board, refused entries and erasing. Clicks go to the real widgets at pixel
// positions; results are checked in the display arrays and in the drawn pixels
// against the sprite sheet.
#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/grid_text.h"
#include "tests/ui/form_test_support.h"

namespace millet::test {
namespace {

// The solution of kPlayPuzzle with only (4, 4) empty: that cell is the one
// empty cell of its row and of its column.
constexpr const char* kAlmostSolved =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "4268.3791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

class Play : public FormTest {
protected:
    // The palette shows digit `chosen` highlighted (0: none) and every other
    // digit as the red strip.
    void ExpectPaletteHighlights(int chosen) {
        const QImage& palette = Picture2->Surface();
        for (int i = 0; i < kSide; ++i) {
            SCOPED_TRACE(::testing::Message() << "palette cell " << i);
            const QRect cell(0, 30 * i, 30, 30);
            const QRect highlight(2, 30 * i + 2, 26, 26);
            for (int y = cell.top(); y <= cell.bottom(); ++y) {
                for (int x = cell.left(); x <= cell.right(); ++x) {
                    const bool black = i == chosen - 1 && highlight.contains(x, y);
                    const QRgb expected = black ? Sheet().pixel(x, y) : Sheet().pixel(30 + x, y);
                    ASSERT_EQ(palette.pixel(x, y), expected) << "at (" << x << ", " << y << ")";
                }
            }
        }
        // And the screen shows it, inside the border.
        const QImage shown = Picture2->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(shown.copy(1, 1, 30, 270), palette);
    }

    void ExpectCellEmpty(int column, int row) {
        EXPECT_EQ(Board().boardDigits[column][row], 0);
        EXPECT_EQ(Board().boardFilled[column][row], 0);
        EXPECT_EQ(Board().boardGiven[column][row], 0);
        EXPECT_TRUE(CellIsPlain(column, row));
    }

    void ExpectEntered(int column, int row, int digit) {
        EXPECT_EQ(Board().boardDigits[column][row], digit);
        EXPECT_EQ(Board().boardFilled[column][row], 1);
        EXPECT_EQ(Board().boardGiven[column][row], 0);
        EXPECT_TRUE(CellShows(column, row, EntrySprite(digit)));
    }

    // Arrays and board pixels, to show that a click changed nothing.
    struct Snapshot {
        Grid digits, filled, given;
        QImage surface;
        bool operator==(const Snapshot&) const = default;
    };
    Snapshot Take() const {
        return {Board().boardDigits, Board().boardFilled, Board().boardGiven, Picture1->Surface().copy()};
    }
};

TEST_F(Play, PaletteClickSelectsTheDigitUnderThePointer) {
    struct Case {
        int y;
        Qt::MouseButton button;
        int digit;
    };
    const Case cases[] = {
        {0, Qt::LeftButton, 1},    {29, Qt::LeftButton, 1},    {30, Qt::LeftButton, 2},
        {135, Qt::RightButton, 5}, {239, Qt::MiddleButton, 8}, {240, Qt::LeftButton, 9},
        {269, Qt::LeftButton, 9},  {269, Qt::RightButton, 9},  {100, Qt::RightButton, 4},
    };
    ExpectPaletteHighlights(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "y = " << c.y << ", button " << c.button);
        ClickPalette(c.y, c.button);
        EXPECT_EQ(Board().selectedDigit, c.digit);
        EXPECT_EQ(form->PaletteSpriteX(), 2);
        EXPECT_EQ(form->PaletteSpriteY(), 30 * (c.digit - 1) + 2);
        ExpectPaletteHighlights(c.digit);
    }
}

// A new puzzle removes every entry from the screen and the arrays; the chosen
// digit and its highlight stay through placing, erasing and the new puzzle.
TEST_F(Play, PaletteChoiceSurvivesPlacingErasingAndANewPuzzle) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    ClickCell(2, 0);
    ClickCell(5, 3);
    ExpectEntered(2, 0, 4);
    ExpectEntered(5, 3, 4);
    ClickCell(5, 3, Qt::RightButton);
    ExpectCellEmpty(5, 3);
    EXPECT_EQ(Board().selectedDigit, 4);
    ExpectPaletteHighlights(4);

    ShowFixture(kPlayPuzzle);
    ExpectCellEmpty(2, 0);
    EXPECT_EQ(Board().boardDigits, GridFromText(kPlayPuzzle));
    EXPECT_EQ(Board().selectedDigit, 4);
    ExpectPaletteHighlights(4);
    ClickCell(2, 0);
    ExpectEntered(2, 0, 4);
}

TEST_F(Play, LegalDigitShowsBlackAtItsCellOrigin) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    const Snapshot before = Take();
    ClickCell(2, 0);
    ExpectEntered(2, 0, 4);
    EXPECT_EQ(Board().entryConflict, 0);
    // Nothing else on the board changed.
    QImage expected = before.surface;
    QPainter(&expected).drawImage(CellSquare(2, 0).topLeft(), Sheet(), EntrySprite(4));
    EXPECT_EQ(Picture1->Surface(), expected);
    const QImage shown = Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, Picture1->Surface());
}

// At (3, 0): 3 stands in its row only, 4 and 8 in its column only, 9 in its
// box only. Each is refused without a trace, and a legal digit goes in at once.
TEST_F(Play, RepeatedDigitIsRefusedAndTheCellStaysFree) {
    struct Case {
        const char* name;
        int digit;
    };
    const Case cases[] = {{"row", 3}, {"column", 4}, {"column", 8}, {"box", 9}};
    ShowFixture(kPlayPuzzle);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChooseDigit(c.digit);
        const Snapshot before = Take();
        ClickCell(3, 0);
        EXPECT_EQ(Take(), before);
        ExpectCellEmpty(3, 0);
        EXPECT_EQ(Board().entryConflict, 0);
        EXPECT_EQ(Board().clickedColumn, 3);
        EXPECT_EQ(Board().clickedRow, 0);
    }
    ChooseDigit(6);
    ClickCell(3, 0);
    ExpectEntered(3, 0, 6);
}

TEST_F(Play, EnteredDigitsCountAsMuchAsGivens) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    ClickCell(2, 0);
    // (5, 3) shares no row, column or box with (2, 0): accepted again.
    ClickCell(5, 3);
    ExpectEntered(2, 0, 4);
    ExpectEntered(5, 3, 4);
    // (2, 1) shares the box and the column with the entered 4: refused.
    ClickCell(2, 1);
    ExpectCellEmpty(2, 1);
}

TEST_F(Play, ClickLandsInTheCellUnderThePointer) {
    struct Case {
        int x, y, column, row;
    };
    const Case cases[] = {
        {1, 0, 0, 0},   {0, 1, 0, 0},   {29, 29, 0, 0},   {30, 30, 1, 1},    {59, 0, 1, 0},
        {0, 89, 0, 2},  {90, 90, 3, 3},   {239, 240, 7, 8}, {269, 269, 8, 8},
    };
    ShowFixture(kPlayPuzzle);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "(" << c.x << ", " << c.y << ")");
        ClickBoard(c.x, c.y, Qt::RightButton);
        EXPECT_EQ(Board().clickedColumn, c.column);
        EXPECT_EQ(Board().clickedRow, c.row);
    }
    ChooseDigit(9);
    QTest::mouseClick(Picture1, Qt::LeftButton, {}, QPoint(269, 269));
    ExpectEntered(8, 8, 9);
}

TEST_F(Play, LeftClickOnAFilledCellChangesNothing) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    ClickCell(2, 0);
    ChooseDigit(1);
    // The given 5 at (0, 0), and the entered 4 at (2, 0), where 1 would be legal.
    for (const auto& [column, row] : {std::pair{0, 0}, std::pair{2, 0}}) {
        SCOPED_TRACE(::testing::Message() << "(" << column << ", " << row << ")");
        const Snapshot before = Take();
        ClickCell(column, row);
        EXPECT_EQ(Take(), before);
    }
    EXPECT_EQ(Board().boardGiven[0][0], 1);
    ExpectEntered(2, 0, 4);
}

// Before any palette choice there is no digit to place. (4, 4) is the only
// empty cell of its row and its column, the one cell where a digit 0 would
// not be refused by the check.
TEST_F(Play, LeftClickBeforeAnyPaletteChoiceChangesNothing) {
    ShowFixture(kAlmostSolved);
    const Snapshot before = Take();
    ClickCell(4, 4);
    EXPECT_EQ(Take(), before);
    ExpectCellEmpty(4, 4);
    // The puzzle can then be finished.
    ChooseDigit(5);
    ClickCell(4, 4);
    ExpectEntered(4, 4, 5);
    for (const auto& column : Board().boardFilled) {
        for (Byte f : column) EXPECT_EQ(f, 1);
    }
}

TEST_F(Play, OtherButtonsDoNothingOnTheBoard) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    ClickCell(2, 0);
    const Snapshot before = Take();
    ClickCell(2, 0, Qt::MiddleButton);
    ClickCell(3, 0, Qt::MiddleButton);
    ClickCell(3, 0, Qt::BackButton);
    EXPECT_EQ(Take(), before);
}

TEST_F(Play, RightClickErasesEntriesButNotGivens) {
    ShowFixture(kPlayPuzzle);
    ChooseDigit(4);
    ClickCell(2, 0);
    ClickCell(2, 0, Qt::RightButton);
    ExpectCellEmpty(2, 0);
    EXPECT_TRUE(CellShows(2, 0, BlankSprite()));

    const Snapshot before = Take();
    ClickCell(0, 0, Qt::RightButton);
    EXPECT_EQ(Take(), before);
    EXPECT_TRUE(CellShows(0, 0, GivenSprite(5)));
    EXPECT_EQ(Board().boardGiven[0][0], 1);

    // An empty cell is redrawn blank, whatever its square showed.
    QImage& surface = Picture1->Surface();
    QPainter(&surface).drawImage(CellSquare(3, 6).topLeft(), Sheet(), EntrySprite(3));
    ClickCell(3, 6, Qt::RightButton);
    ExpectCellEmpty(3, 6);
}

TEST_F(Play, BoardIgnoresClicksBeforeTheFirstPuzzle) {
    ChooseDigit(5);
    EXPECT_EQ(Board().selectedDigit, 5);
    const Snapshot before = Take();
    ClickCell(4, 4);
    ClickCell(4, 4, Qt::RightButton);
    QTest::mouseClick(Picture1, Qt::LeftButton, {}, QPoint(269, 269));
    EXPECT_EQ(Take(), before);
    EXPECT_EQ(Board().clickedColumn, 0);
    EXPECT_EQ(Board().clickedRow, 0);
    EXPECT_EQ(Picture1->Surface(), BoardImage());
}

}  // namespace
}  // namespace millet::test
