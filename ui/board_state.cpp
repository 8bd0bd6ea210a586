// Display arrays: loading a new puzzle and the conflict check of an entry.
#include "ui/board_state.h"

namespace millet {

void BoardState::LoadNewPuzzle(const Grid& trialGrid) {
    for (int c = 0; c < kSide; ++c) {
        boardFilled[c].fill(0);
        boardGiven[c].fill(0);
    }
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            boardDigits[c][r] = trialGrid[c][r];
            if (trialGrid[c][r] != 0) {
                boardFilled[c][r] = 1;
                boardGiven[c][r] = 1;
            }
        }
    }
}

void BoardState::CheckEntryConflict() {
    // TODO: the 27 counts of the entry check are not written yet; until they
    // are, every entry is accepted.
}

}  // namespace millet
