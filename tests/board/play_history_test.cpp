// SPDX-License-Identifier: MIT
// Undo and redo of play without a window: which clicks are steps, what a
// step taken back and done again leaves on the board, and where the history
// ends.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "board/play_history.h"
#include "tests/support/grid_text.h"

namespace millet {
namespace {

using test::GridFromText;

// The easy puzzle of seed 1 loaded. Its top row is "..84.35..": (0, 0),
// (1, 0) and (4, 0) are empty, 8 stands at (2, 0), 5 at (6, 0).
BoardState PuzzleBoard() {
    BoardState board;
    board.LoadNewPuzzle(GridFromText(test::kEasySeed1Text));
    return board;
}

bool SameArrays(const BoardState& a, const BoardState& b) {
    return a.boardDigits == b.boardDigits && a.boardFilled == b.boardFilled && a.boardGiven == b.boardGiven;
}

// A click with the digit chosen before it.
struct Click {
    Byte digit;
    ClickButton button;
    int column, row;
};

// Each sequence of clicks against the steps it leaves: only clicks that
// change a cell count. Taking every step back gives the puzzle as loaded;
// doing them all again gives the board as played, the same as without undo.
TEST(PlayHistory, OnlyClicksThatChangeACellAreSteps) {
    constexpr ClickButton L = ClickButton::Left, R = ClickButton::Right;
    const struct Case {
        const char* name;
        std::vector<Click> clicks;
        std::size_t steps;
    } kCases[] = {
        {"a placement", {{2, L, 1, 0}}, 1},
        {"a placement and its erasure", {{2, L, 1, 0}, {2, R, 1, 0}}, 2},
        {"a refused entry (5 repeats the row's)", {{2, L, 1, 0}, {5, L, 0, 0}}, 1},
        {"a click on a given, either button", {{1, L, 2, 0}, {1, R, 2, 0}}, 0},
        {"an erasure of an empty cell", {{2, R, 0, 0}}, 0},
        {"a left click on a filled cell", {{2, L, 1, 0}, {7, L, 1, 0}}, 1},
        {"clicks off the board and with another button", {{2, L, 9, 0}, {2, L, 0, -1}, {2, ClickButton::Other, 0, 0}}, 0},
        {"no digit chosen", {{0, L, 0, 0}}, 0},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        BoardState board = PuzzleBoard();
        const BoardState loaded = board;
        PlayHistory history;
        for (const Click& click : c.clicks) {
            board.selectedDigit = click.digit;
            history.Click(board, click.button, click.column, click.row);
        }
        const BoardState played = board;
        std::size_t undone = 0;
        while (history.Undo(board)) ++undone;
        EXPECT_EQ(undone, c.steps);
        EXPECT_TRUE(SameArrays(board, loaded));
        std::size_t redone = 0;
        while (history.Redo(board)) ++redone;
        EXPECT_EQ(redone, c.steps);
        EXPECT_TRUE(SameArrays(board, played));
    }
}

// A step taken back puts the cell's three values back and returns the step;
// done again, it puts the new ones back. The palette choice, the last click
// and the conflict flag stay as they are.
TEST(PlayHistory, UndoAndRedoChangeOnlyTheStepsCell) {
    BoardState board = PuzzleBoard();
    PlayHistory history;
    board.selectedDigit = 2;
    EXPECT_EQ(history.Click(board, ClickButton::Left, 1, 0), CellChange::Placed);
    EXPECT_EQ(history.Click(board, ClickButton::Right, 1, 0), CellChange::Erased);
    board.selectedDigit = 9;
    history.Click(board, ClickButton::Left, 4, 0);
    const BoardState played = board;

    const std::optional<CellStep> last = history.Undo(board);
    ASSERT_TRUE(last);
    EXPECT_EQ(*last, (CellStep{4, 0, {0, 0, 0}, {9, 1, 0}}));
    const std::optional<CellStep> erasure = history.Undo(board);
    ASSERT_TRUE(erasure);
    EXPECT_EQ(*erasure, (CellStep{1, 0, {2, 1, 0}, {0, 0, 0}}));
    EXPECT_EQ(board.boardDigits[1][0], 2);
    EXPECT_EQ(board.boardFilled[1][0], 1);
    EXPECT_EQ(board.boardDigits[4][0], 0);
    EXPECT_EQ(board.selectedDigit, 9);
    EXPECT_EQ(board.clickedColumn, 4);
    EXPECT_EQ(board.clickedRow, 0);
    EXPECT_EQ(board.entryConflict, 0);

    EXPECT_EQ(history.Redo(board), erasure);
    EXPECT_EQ(history.Redo(board), last);
    EXPECT_FALSE(history.Redo(board));
    EXPECT_TRUE(SameArrays(board, played));
}

// A new step after steps taken back drops them: they cannot be done again.
// Clear, as after a new puzzle or an opened file, forgets everything.
TEST(PlayHistory, ANewStepAndClearEndTheHistory) {
    BoardState board = PuzzleBoard();
    PlayHistory history;
    board.selectedDigit = 2;
    history.Click(board, ClickButton::Left, 1, 0);
    board.selectedDigit = 1;
    history.Click(board, ClickButton::Left, 0, 1);
    ASSERT_TRUE(history.Undo(board));
    EXPECT_TRUE(history.CanRedo());
    history.Click(board, ClickButton::Left, 4, 0);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_FALSE(history.Redo(board));
    ASSERT_TRUE(history.Undo(board));
    ASSERT_TRUE(history.Undo(board));
    EXPECT_FALSE(history.Undo(board)) << "only two steps stand";

    history.Redo(board);
    history.Clear();
    EXPECT_FALSE(history.CanUndo());
    EXPECT_FALSE(history.CanRedo());
    const BoardState before = board;
    EXPECT_FALSE(history.Undo(board));
    EXPECT_TRUE(SameArrays(board, before));
}

}  // namespace
}  // namespace millet
