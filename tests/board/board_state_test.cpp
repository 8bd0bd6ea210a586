// SPDX-License-Identifier: MIT
// The display arrays without a window: the conflict check of an entry.
#include <gtest/gtest.h>

#include "tests/support/grid_text.h"
#include "board/board_state.h"

namespace millet {
namespace {

using test::GridFromText;

struct ConflictCase {
    const char* name;
    // The board after the entry has been written; every non-empty cell is
    // filled unless listed in `unfilled`.
    const char* digits;
    int column, row;  // the entry's cell
    bool conflict;
    // Cells whose digit shows but whose filled flag is 0 (a board from a file).
    std::initializer_list<std::pair<int, int>> unfilled = {};
    // The entry is the digit 0 (no palette choice); its cell is filled.
    bool zeroEntry = false;
};

BoardState BoardFor(const ConflictCase& c) {
    BoardState board;
    board.boardDigits = GridFromText(c.digits);
    for (int col = 0; col < kSide; ++col) {
        for (int row = 0; row < kSide; ++row) {
            board.boardFilled[col][row] = board.boardDigits[col][row] != 0 ? 1 : 0;
        }
    }
    for (const auto& [col, row] : c.unfilled) board.boardFilled[col][row] = 0;
    if (c.zeroEntry) board.boardFilled[c.column][c.row] = 1;
    board.clickedColumn = c.column;
    board.clickedRow = c.row;
    return board;
}

TEST(CheckEntryConflict, RefusesExactlyTheRepeatsItCounts) {
    const ConflictCase cases[] = {
        {"lone entry", "........." "........." "........." "........." "....5...." "........." "........."
                       "........." ".........", 4, 4, false},
        {"same digit in the row", "........." "........." "........." "........." "5...5...." "........."
                                  "........." "........." ".........", 4, 4, true},
        {"same digit in the column", "....5...." "........." "........." "........." "....5...." "........."
                                     "........." "........." ".........", 4, 4, true},
        {"same digit only in the box", "........." "........." "........." "...5....." "....5...." "........."
                                       "........." "........." ".........", 4, 4, true},
        {"same digit sharing no unit", "5........" "........." "........." "........." "....5...." "........."
                                       "........." "........." ".........", 4, 4, false},
        {"other digits around", "123......" "456......" "78......." "........." "........." "........."
                                "........." "........." ".........", 2, 2, false},
        {"entry completing a box", "123......" "456......" "789......" "........." "........." "........."
                               "........." "........." ".........", 2, 2, false},
        {"last cell of a full board", "534678912" "672195348" "198342567" "859761423" "426853791" "713924856"
                                      "961537284" "287419635" "345286179", 8, 8, false},
        // A repeat in a column counts only when a filled cell of the clicked
        // row stands in that column.
        {"repeat in a column the row does not reach", "..3......" "........." "........." "........." "........."
                                                "..3......" "........." "........." "......7..", 6, 8, false},
        {"repeat in a column crossing the row", "........." "........." "........." "........." "........."
                                                 "..3......" "........." "........." "..3...7..", 6, 8, true},
        // A filled cell of the clicked column repeats in its own row.
        {"repeat in a row crossing the column", "........." "........." "........." "1.......1" "........."
                                                 "........." "........." "........." "7........", 0, 8, true},
        // The entry's digit twice in a box far away.
        {"entry's digit twice in another box", "5........" "........." "........." "........." "........."
                                               "........." "......5.." ".......5." ".........", 0, 0, true},
        // A repeat that none of the 27 counts looks at.
        {"unrelated repeat elsewhere", "........." "........." "........." "........." "....5...." "........."
                                       ".33......" "........." ".........", 4, 4, false},
        // Line counts start only at filled cells of the clicked row and column.
        {"repeat through an unfilled cell", "........." "........." "........." "........." "........."
                                            "..3......" "........." "........." "..3...7..", 6, 8, false,
         {{2, 8}}},
        // Empty cells hold 0 and never match a digit; a 0 entry matches the
        // other empty cells of its row and column, never anything in a box.
        {"zero entry beside empty cells", "........." "........." "........." "........." "........."
                                          "........." "........." "........." ".........", 4, 4, true, {}, true},
        {"zero entry in the only gap of row and column", "534678912" "672195348" "198342567" "859761423"
                                                         "4268.3791" "713924856" "961537284" "287419635"
                                                         "345286179", 4, 4, false, {}, true},
    };
    for (const ConflictCase& c : cases) {
        SCOPED_TRACE(c.name);
        BoardState board = BoardFor(c);
        const BoardState before = board;
        board.CheckEntryConflict();
        EXPECT_EQ(board.entryConflict, c.conflict ? 1 : 0);
        EXPECT_EQ(board.boardDigits, before.boardDigits);
        EXPECT_EQ(board.boardFilled, before.boardFilled);
    }
}

TEST(CheckEntryConflict, NeverClearsTheFlag) {
    BoardState board;
    board.boardDigits[4][4] = 5;
    board.boardFilled[4][4] = 1;
    board.clickedColumn = 4;
    board.clickedRow = 4;
    board.entryConflict = 1;
    board.CheckEntryConflict();
    EXPECT_EQ(board.entryConflict, 1);
}

TEST(LoadNewPuzzle, GivensAreExactlyTheNonZeroCells) {
    BoardState board;
    board.boardDigits[1][1] = 4;
    board.boardFilled[1][1] = 1;
    board.boardFilled[7][7] = 1;
    const Grid puzzle = GridFromText(
        "....5...." "........." "........." "........." "........." "........." "........." "........." "........7");
    board.LoadNewPuzzle(puzzle);
    EXPECT_EQ(board.boardDigits, puzzle);
    EXPECT_EQ(board.boardFilled, board.boardGiven);
    EXPECT_EQ(board.boardGiven[4][0], 1);
    EXPECT_EQ(board.boardGiven[8][8], 1);
    EXPECT_EQ(board.boardFilled[1][1], 0);
    EXPECT_EQ(board.boardFilled[7][7], 0);
}

}  // namespace
}  // namespace millet
