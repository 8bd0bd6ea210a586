// SPDX-License-Identifier: MIT
// A new puzzle reaching the screen: DrawNewPuzzle and LoadNewPuzzle from a
// fixture trialGrid, and the create command itself.
#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/support/grid_text.h"
#include "tests/ui/form_test_support.h"

namespace millet::test {
namespace {

using BoardDrawing = FormTest;

// A 5 at (4, 0), a 7 at (8, 8), a 1 at (0, 0) and a 9 at (3, 5).
constexpr const char* kCornerFixture =
    "1...5...."
    "........."
    "........."
    "........."
    "........."
    "...9....."
    "........."
    "........."
    "........7";

// Every given shows its red sprite at its cell origin, every other cell square
// is plain, and every pixel outside the cell squares (the grid lines and the
// margins around the squares) is the board image's.
void ExpectBoardShowsGivens(const QImage& surface, const QImage& sheet, const Grid& grid) {
    const QImage plain = BoardImage();
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            SCOPED_TRACE(::testing::Message() << "cell (" << c << ", " << r << ")");
            const QRect square = CellSquare(c, r);
            if (grid[c][r] != 0) {
                EXPECT_TRUE(RegionEquals(surface, square.topLeft(), sheet, GivenSprite(grid[c][r])));
            } else {
                EXPECT_TRUE(RegionEquals(surface, square.topLeft(), plain, square));
            }
        }
    }
    for (int y = 0; y < 270; ++y) {
        for (int x = 0; x < 270; ++x) {
            if (x % 30 >= 2 && x % 30 < 26 && y % 30 >= 2 && y % 30 < 26) continue;
            ASSERT_EQ(surface.pixel(x, y), plain.pixel(x, y)) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST_F(BoardDrawing, GivensAppearRedAtTheirCellOrigins) {
    form->Maker().trialGrid = GridFromText(kCornerFixture);
    form->DrawNewPuzzle();
    const QImage& surface = Picture1->Surface();
    EXPECT_TRUE(RegionEquals(surface, {122, 2}, Sheet(), {32, 122, 24, 24}));
    EXPECT_TRUE(RegionEquals(surface, {242, 242}, Sheet(), GivenSprite(7)));
    // The red given is really red, not the black entry sprite.
    EXPECT_NE(Sheet().copy(GivenSprite(5)), Sheet().copy(EntrySprite(5)));
    ExpectBoardShowsGivens(surface, Sheet(), form->Maker().trialGrid);
    // Drawing alone neither loads the arrays nor enables the board.
    EXPECT_EQ(Board().boardDigits, Grid{});
    EXPECT_FALSE(Picture1->isEnabled());
}

TEST_F(BoardDrawing, LoadNewPuzzleRecordsTheGivens) {
    ShowFixture(kCornerFixture);
    const BoardState& b = Board();
    EXPECT_EQ(b.boardDigits, form->Maker().trialGrid);
    EXPECT_EQ(b.boardDigits[4][0], 5);
    EXPECT_EQ(b.boardFilled[4][0], 1);
    EXPECT_EQ(b.boardGiven[4][0], 1);
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const Byte given = b.boardDigits[c][r] != 0 ? 1 : 0;
            EXPECT_EQ(b.boardFilled[c][r], given);
            EXPECT_EQ(b.boardGiven[c][r], given);
        }
    }
    EXPECT_TRUE(Picture1->isEnabled());
}

TEST_F(BoardDrawing, AllZeroGridShowsThePlainBoard) {
    ShowFixture(kCornerFixture);
    form->Maker().trialGrid = Grid{};
    form->ShowPuzzle();
    EXPECT_EQ(Picture1->Surface(), BoardImage());
    EXPECT_EQ(Board().boardDigits, Grid{});
    EXPECT_EQ(Board().boardFilled, Grid{});
    EXPECT_EQ(Board().boardGiven, Grid{});
}

// What the box paints on screen is its surface, pixel for pixel.
TEST_F(BoardDrawing, ScreenShowsTheDrawnBoard) {
    ShowFixture(kCornerFixture);
    const QImage shown = Picture1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(shown, Picture1->Surface());
}

// The create command at either level: a puzzle of the maker shown in red
// exactly at its givens, the board enabled, the hourglass gone.
TEST_F(BoardDrawing, CreateButtonShowsAnAcceptedPuzzle) {
    struct Case {
        const char* name;
        QRadioButton* option;
        Level level;
    };
    const Case cases[] = {{"easy", Option1, Level::Easy}, {"easy plus", Option2, Level::EasyPlus}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.option->setChecked(true);
        QTest::mouseClick(Command1, Qt::LeftButton);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        EXPECT_TRUE(Picture1->isEnabled());
        EXPECT_EQ(form->Maker().level, c.level);
        const Grid& puzzle = form->Maker().trialGrid;
        int givens = 0;
        for (const auto& column : puzzle) {
            for (Byte d : column) givens += d != 0 ? 1 : 0;
        }
        EXPECT_GE(givens, 32);
        EXPECT_LE(givens, 33);
        EXPECT_EQ(form->Maker().invalidSolution, 0);
        EXPECT_EQ(form->Maker().probeFailed, 0);
        EXPECT_EQ(Board().boardDigits, puzzle);
        EXPECT_EQ(Board().boardGiven, Board().boardFilled);
        ExpectBoardShowsGivens(Picture1->Surface(), Sheet(), puzzle);
    }
}

}  // namespace
}  // namespace millet::test
