// SPDX-License-Identifier: MIT
// The display arrays and a puzzle file's values: a save takes exactly the
// header and the three arrays, an open replaces exactly those.
#include "board/board_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/play.h"
#include "io/puzzle_file.h"
#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridFromText;

// A board in the middle of play: givens, an entry, a palette choice and a click.
BoardState PlayedBoard() {
    BoardState board;
    board.LoadNewPuzzle(GridFromText(
        "3...5...." "........." "........." "........." "........."
        "........." "........." "........." "........9"));
    board.boardDigits[0][1] = 7;
    board.boardFilled[0][1] = 1;
    board.fileHeader = 1;
    board.selectedDigit = 4;
    board.clickedColumn = 3;
    board.clickedRow = 6;
    board.entryConflict = 1;
    return board;
}

// Values that cover every byte: a file may hold any 0..255.
PuzzleFileValues OddValues() {
    PuzzleFileValues values;
    values.fileHeader = 255;
    int v = 0;
    for (int r = 0; r < kSide; ++r)
        for (int c = 0; c < kSide; ++c) {
            values.boardDigits[c][r] = static_cast<Byte>(v++ * 7 % 256);
            values.boardFilled[c][r] = static_cast<Byte>(v * 13 % 256);
            values.boardGiven[c][r] = static_cast<Byte>(255 - v);
        }
    return values;
}

TEST(PuzzleFileValuesOf, TakesTheHeaderAndTheThreeArrays) {
    const BoardState board = PlayedBoard();
    const PuzzleFileValues values = PuzzleFileValuesOf(board);
    EXPECT_EQ(values.fileHeader, 1);
    EXPECT_EQ(values.boardDigits, board.boardDigits);
    EXPECT_EQ(values.boardFilled, board.boardFilled);
    EXPECT_EQ(values.boardGiven, board.boardGiven);
    // The entry at (0, 1) is a filled digit that is not a given.
    EXPECT_EQ(PuzzleFileText(values).substr(3 + 9 * 7, 7), "7,1,0\r\n");
}

TEST(ApplyPuzzleFile, ReplacesHeaderAndArraysOnly) {
    BoardState board = PlayedBoard();
    const PuzzleFileValues odd = OddValues();
    ApplyPuzzleFile(odd, board);
    EXPECT_EQ(board.fileHeader, 255);
    EXPECT_EQ(board.boardDigits, odd.boardDigits);
    EXPECT_EQ(board.boardFilled, odd.boardFilled);
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const int d = odd.boardDigits[c][r];
            EXPECT_EQ(board.boardGiven[c][r], d >= 1 && d <= 9 ? odd.boardGiven[c][r] : 0) << c << "," << r;
        }
    }
    EXPECT_EQ(board.selectedDigit, 4);
    EXPECT_EQ(board.clickedColumn, 3);
    EXPECT_EQ(board.clickedRow, 6);
    EXPECT_EQ(board.entryConflict, 1);
}

// Saved and opened again, the board shows the same arrays and header.
TEST(ApplyPuzzleFile, ASavedBoardOpensToTheSameArrays) {
    const BoardState saved = PlayedBoard();
    std::istringstream in(PuzzleFileText(PuzzleFileValuesOf(saved)));
    const PuzzleReadResult read = ReadPuzzleFile(in);
    ASSERT_TRUE(read.Ok());
    BoardState opened;
    ApplyPuzzleFile(*read.values, opened);
    EXPECT_EQ(opened.fileHeader, saved.fileHeader);
    EXPECT_EQ(opened.boardDigits, saved.boardDigits);
    EXPECT_EQ(opened.boardFilled, saved.boardFilled);
    EXPECT_EQ(opened.boardGiven, saved.boardGiven);
}

// A given flag on a cell without a digit 1..9 ("0,0,1", "0,1,2", "12,1,1")
// does not make a given: an entry placed there can be erased again, and a
// save writes it as an entry. Cells with a digit keep their flags as read.
TEST(ApplyPuzzleFile, ACellWithoutADigitIsNotAGiven) {
    PuzzleFileValues values;
    values.fileHeader = 1;
    const struct Cell {
        int column, row;
        Byte digit, filled, given;
        Byte opened;  // the given flag once opened
    } kCells[] = {
        {0, 0, 0, 0, 1, 0},   // 0,0,1
        {5, 5, 0, 1, 2, 0},   // 0,1,2
        {6, 5, 12, 1, 1, 0},  // 12,1,1
        {7, 6, 5, 1, 1, 1},   // 5,1,1
        {8, 7, 6, 1, 2, 2},   // 6,1,2
    };
    for (const Cell& cell : kCells) {
        values.boardDigits[cell.column][cell.row] = cell.digit;
        values.boardFilled[cell.column][cell.row] = cell.filled;
        values.boardGiven[cell.column][cell.row] = cell.given;
    }
    BoardState board;
    ApplyPuzzleFile(values, board);
    for (const Cell& cell : kCells) {
        EXPECT_EQ(board.boardGiven[cell.column][cell.row], cell.opened) << cell.column << "," << cell.row;
        EXPECT_EQ(board.boardFilled[cell.column][cell.row], cell.filled) << cell.column << "," << cell.row;
    }

    board.selectedDigit = 7;
    EXPECT_EQ(ClickCell(board, ClickButton::Left, 0, 0), CellChange::Placed);
    EXPECT_EQ(PuzzleFileText(PuzzleFileValuesOf(board)).substr(3, 7), "7,1,0\r\n");
    EXPECT_EQ(ClickCell(board, ClickButton::Right, 0, 0), CellChange::Erased);
    EXPECT_EQ(board.boardFilled[0][0], 0);
    EXPECT_EQ(ClickCell(board, ClickButton::Right, 5, 5), CellChange::Erased);  // was 0,1,2
    EXPECT_EQ(ClickCell(board, ClickButton::Right, 7, 6), CellChange::None);    // a given stays
}

}  // namespace
}  // namespace millet
