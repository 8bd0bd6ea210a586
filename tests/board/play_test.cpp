// SPDX-License-Identifier: MIT
// The rules of play without a window: board clicks, the palette choice, the
// keys, the board the hint reads and the descriptions for screen readers.
#include <string>

#include <gtest/gtest.h>

#include "board/play.h"
#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridFromText;
using test::GridToRows;

// The easy puzzle of seed 1 loaded, 5 chosen on the palette. Its top row is
// "..84.35..": (0, 0) is empty, 8 stands at (2, 0), 5 at (6, 0).
BoardState PuzzleBoard() {
    BoardState board;
    board.LoadNewPuzzle(GridFromText(test::kEasySeed1Text));
    board.selectedDigit = 5;
    return board;
}

TEST(ClickCell, PlacesErasesAndRefusesByTheRules) {
    struct Case {
        const char* name;
        ClickButton button;
        int column, row;
        Byte selected;
        CellChange change;
        Byte digitAfter;  // the cell's digit afterwards
    };
    const Case cases[] = {
        {"left on an empty cell places", ClickButton::Left, 1, 0, 2, CellChange::Placed, 2},
        {"left repeating a digit of the row is refused", ClickButton::Left, 0, 0, 5, CellChange::Refused, 0},
        {"left repeating a digit of the box is refused", ClickButton::Left, 0, 0, 6, CellChange::Refused, 0},
        {"left with no digit chosen does nothing", ClickButton::Left, 0, 0, 0, CellChange::None, 0},
        {"left on a given does nothing", ClickButton::Left, 2, 0, 1, CellChange::None, 8},
        {"right on a given does nothing", ClickButton::Right, 2, 0, 1, CellChange::None, 8},
        {"right on an empty cell erases", ClickButton::Right, 0, 0, 1, CellChange::Erased, 0},
        {"another button does nothing", ClickButton::Other, 0, 0, 2, CellChange::None, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState board = PuzzleBoard();
        board.selectedDigit = c.selected;
        const BoardState before = board;
        EXPECT_EQ(ClickCell(board, c.button, c.column, c.row), c.change);
        EXPECT_EQ(board.boardDigits[c.column][c.row], c.digitAfter);
        EXPECT_EQ(board.boardFilled[c.column][c.row], c.digitAfter != 0 ? 1 : 0);
        EXPECT_EQ(board.boardGiven, before.boardGiven);
        EXPECT_EQ(board.entryConflict, 0);
        if (c.change != CellChange::Placed) {
            EXPECT_EQ(GridToRows(board.boardDigits), GridToRows(before.boardDigits));
        }
        // Only the left and the right button count as a click on a cell.
        const bool recorded = c.button != ClickButton::Other;
        EXPECT_EQ(board.clickedColumn, recorded ? c.column : before.clickedColumn);
        EXPECT_EQ(board.clickedRow, recorded ? c.row : before.clickedRow);
    }
}

TEST(ClickCell, EraseTakesAnEntryAwayAndTheCellTakesAnotherDigit) {
    BoardState board = PuzzleBoard();
    board.selectedDigit = 2;
    ASSERT_EQ(ClickCell(board, ClickButton::Left, 1, 0), CellChange::Placed);
    // Filled now: a second left click leaves the entry as it is.
    board.selectedDigit = 7;
    EXPECT_EQ(ClickCell(board, ClickButton::Left, 1, 0), CellChange::None);
    EXPECT_EQ(board.boardDigits[1][0], 2);
    EXPECT_EQ(ClickCell(board, ClickButton::Right, 1, 0), CellChange::Erased);
    EXPECT_EQ(board.boardDigits[1][0], 0);
    EXPECT_EQ(board.boardFilled[1][0], 0);
    EXPECT_EQ(ClickCell(board, ClickButton::Left, 1, 0), CellChange::Placed);
    EXPECT_EQ(board.boardDigits[1][0], 7);
}

TEST(ClickCell, OffTheBoardRecordsTheCellAndChangesNothing) {
    for (const auto& [column, row] : {std::pair{9, 0}, std::pair{0, 9}, std::pair{-1, 4}, std::pair{4, -1}}) {
        for (const ClickButton button : {ClickButton::Left, ClickButton::Right}) {
            BoardState board = PuzzleBoard();
            const Grid digits = board.boardDigits;
            EXPECT_EQ(ClickCell(board, button, column, row), CellChange::None);
            EXPECT_EQ(board.boardDigits, digits);
            EXPECT_EQ(board.clickedColumn, column);
            EXPECT_EQ(board.clickedRow, row);
        }
    }
}

// A file may flag a cell given with no digit, or with a flag other than 0
// and 1: a right click erases only cells flagged 0.
TEST(ClickCell, RightClickErasesOnlyCellsNotFlaggedGiven) {
    BoardState board;
    board.boardDigits[0][0] = 4;
    board.boardFilled[0][0] = 1;
    board.boardGiven[0][0] = 2;
    board.boardDigits[1][0] = 4;
    board.boardFilled[1][0] = 1;
    EXPECT_EQ(ClickCell(board, ClickButton::Right, 0, 0), CellChange::None);
    EXPECT_EQ(board.boardDigits[0][0], 4);
    EXPECT_EQ(ClickCell(board, ClickButton::Right, 1, 0), CellChange::Erased);
    EXPECT_EQ(board.boardDigits[1][0], 0);
}

TEST(ChooseDigit, TakesOneToNineOnly) {
    BoardState board;
    for (const int bad : {0, 10, -1}) {
        EXPECT_FALSE(ChooseDigit(board, bad)) << bad;
        EXPECT_EQ(board.selectedDigit, 0);
    }
    for (int d = 1; d <= 9; ++d) {
        EXPECT_TRUE(ChooseDigit(board, d));
        EXPECT_EQ(board.selectedDigit, d);
    }
}

TEST(BoardKey, MovesPlacesErasesAndChooses) {
    using K = KeyAction::Kind;
    struct Case {
        PlayKey key;
        int column, row;  // the cursor
        KeyAction action;
    };
    const Case cases[] = {
        {PlayKey::Left, 4, 4, {K::MoveCursor, 3, 4, 0}},
        {PlayKey::Right, 4, 4, {K::MoveCursor, 5, 4, 0}},
        {PlayKey::Up, 4, 4, {K::MoveCursor, 4, 3, 0}},
        {PlayKey::Down, 4, 4, {K::MoveCursor, 4, 5, 0}},
        // The edges stop the cursor.
        {PlayKey::Left, 0, 3, {K::MoveCursor, 0, 3, 0}},
        {PlayKey::Right, 8, 3, {K::MoveCursor, 8, 3, 0}},
        {PlayKey::Up, 3, 0, {K::MoveCursor, 3, 0, 0}},
        {PlayKey::Down, 3, 8, {K::MoveCursor, 3, 8, 0}},
        {PlayKey::Space, 2, 7, {K::Place, 2, 7, 0}},
        {PlayKey::Return, 2, 7, {K::Place, 2, 7, 0}},
        {PlayKey::Enter, 2, 7, {K::Place, 2, 7, 0}},
        {PlayKey::Delete, 6, 1, {K::Erase, 6, 1, 0}},
        {PlayKey::Backspace, 6, 1, {K::Erase, 6, 1, 0}},
        {PlayKey::Digit0, 6, 1, {K::Erase, 6, 1, 0}},
        {PlayKey::Digit1, 6, 1, {K::ChooseDigit, 0, 0, 1}},
        {PlayKey::Digit9, 6, 1, {K::ChooseDigit, 0, 0, 9}},
        {PlayKey::Other, 6, 1, {}},
    };
    for (const Case& c : cases) {
        const KeyAction got = BoardKey(c.key, c.column, c.row);
        EXPECT_EQ(got, c.action) << "key " << static_cast<int>(c.key) << " at " << c.column << "," << c.row
                                 << ": kind " << static_cast<int>(got.kind) << " " << got.column << ","
                                 << got.row << " digit " << got.digit;
    }
    for (int d = 1; d <= 9; ++d) EXPECT_EQ(BoardKey(DigitKey(d), 0, 0).digit, d);
}

TEST(PaletteKey, StepsThroughTheDigitsAndStopsAtTheEnds) {
    struct Case {
        PlayKey key;
        Byte chosen;
        int digit;  // 0: nothing happens
    };
    const Case cases[] = {
        {PlayKey::Down, 0, 1}, {PlayKey::Up, 0, 9}, {PlayKey::Down, 4, 5}, {PlayKey::Up, 4, 3},
        {PlayKey::Down, 9, 0}, {PlayKey::Up, 1, 0}, {PlayKey::Digit7, 2, 7}, {PlayKey::Digit0, 2, 0},
        {PlayKey::Left, 2, 0}, {PlayKey::Space, 2, 0},
    };
    for (const Case& c : cases) {
        const KeyAction got = PaletteKey(c.key, c.chosen);
        SCOPED_TRACE(testing::Message() << "key " << static_cast<int>(c.key) << " chosen " << int{c.chosen});
        if (c.digit == 0) {
            EXPECT_EQ(got.kind, KeyAction::Kind::None);
        } else {
            EXPECT_EQ(got.kind, KeyAction::Kind::ChooseDigit);
            EXPECT_EQ(got.digit, c.digit);
        }
    }
}

// The hint reads the board as it is drawn: a digit 1..9 flagged given 1 is a
// given, flagged 0 an entry; other flags and digits count as empty.
TEST(HintBoardOf, ReadsTheCellsAsTheyAreDrawn) {
    BoardState board;
    const auto set = [&](int c, int r, Byte d, Byte given) {
        board.boardDigits[c][r] = d;
        board.boardFilled[c][r] = 1;
        board.boardGiven[c][r] = given;
    };
    set(0, 0, 5, 1);   // a given
    set(1, 0, 6, 0);   // an entry
    set(2, 0, 7, 2);   // a flag of neither kind
    set(3, 0, 12, 1);  // no digit
    set(4, 0, 0, 1);   // a given flag on an empty cell
    EXPECT_FALSE(HasGivens(BoardState{}));
    EXPECT_TRUE(HasGivens(board));
    const HintBoard read = HintBoardOf(board);
    Grid givens{}, entries{};
    givens[0][0] = 5;
    entries[1][0] = 6;
    EXPECT_EQ(read.givens, givens);
    EXPECT_EQ(read.entries, entries);

    BoardState onlyOdd;
    onlyOdd.boardDigits[2][0] = 7;
    onlyOdd.boardGiven[2][0] = 2;
    EXPECT_FALSE(HasGivens(onlyOdd));
}

TEST(Descriptions, NameTheCellAndThePaletteChoice) {
    BoardState board = PuzzleBoard();
    board.selectedDigit = 0;
    EXPECT_EQ(PaletteDescription(board), "数字はまだ選ばれていません");
    EXPECT_EQ(BoardDescription(board, 0, 0, false), "1行1列：空き");
    EXPECT_EQ(BoardDescription(board, 2, 0, false), "1行3列：問題の数字 8");
    EXPECT_EQ(BoardDescription(board, 2, 0, true), "1行3列：問題の数字 8（H キーでヒント）");
    ASSERT_TRUE(ChooseDigit(board, 2));
    EXPECT_EQ(PaletteDescription(board), "選んだ数字：2");
    ASSERT_EQ(ClickCell(board, ClickButton::Left, 1, 0), CellChange::Placed);
    EXPECT_EQ(BoardDescription(board, 1, 0, true), "1行2列：入力した数字 2（H キーでヒント）");
    // Row and column: (column 0, row 8) is the ninth row's first cell.
    EXPECT_EQ(BoardDescription(board, 0, 8, false), "9行1列：空き");
}

}  // namespace
}  // namespace millet
