// SPDX-License-Identifier: MIT
// Undo and redo of board clicks.
#include "board/play_history.h"

namespace millet {
namespace {

CellValues ValuesAt(const BoardState& board, int column, int row) {
    return {board.boardDigits[column][row], board.boardFilled[column][row], board.boardGiven[column][row]};
}

void SetValues(BoardState& board, int column, int row, const CellValues& values) {
    board.boardDigits[column][row] = values.digit;
    board.boardFilled[column][row] = values.filled;
    board.boardGiven[column][row] = values.given;
}

bool OnBoard(int column, int row) { return column >= 0 && column < kSide && row >= 0 && row < kSide; }

}  // namespace

void PlayHistory::Clear() {
    steps.clear();
    done = 0;
}

CellChange PlayHistory::Click(BoardState& board, ClickButton button, int column, int row) {
    // An off-board click has no cell to compare, and ValuesAt would index outside the arrays;
    // ClickCell still gets it, to record the position.
    if (!OnBoard(column, row)) return ClickCell(board, button, column, row);
    const CellValues before = ValuesAt(board, column, row);
    const CellChange change = ClickCell(board, button, column, row);
    const CellValues after = ValuesAt(board, column, row);
    // The cell's values decide, not the returned change, so a step is kept just when Undo would
    // have something to restore.
    if (after != before) {
        // With five steps and two taken back, done is 3: steps[3] and steps[4] are dropped, the
        // new step becomes steps[3] and done 4.
        steps.resize(done);
        steps.push_back({column, row, before, after});
        done = steps.size();
    }
    return change;
}

std::optional<CellStep> PlayHistory::Undo(BoardState& board) {
    if (!CanUndo()) return std::nullopt;
    // The step stays in the vector, now at steps[done], where Redo finds it.
    const CellStep& step = steps[--done];
    SetValues(board, step.column, step.row, step.before);
    return step;
}

std::optional<CellStep> PlayHistory::Redo(BoardState& board) {
    if (!CanRedo()) return std::nullopt;
    // Before the increment, done is the index of the step taken back last.
    const CellStep& step = steps[done++];
    SetValues(board, step.column, step.row, step.after);
    return step;
}

}  // namespace millet
