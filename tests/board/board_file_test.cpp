// SPDX-License-Identifier: MIT
// The display arrays and a puzzle file's values: a save takes exactly the
// header and the three arrays, an open replaces exactly those.
#include "board/board_file.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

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
    EXPECT_EQ(board.boardGiven, odd.boardGiven);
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

}  // namespace
}  // namespace millet
