// SPDX-License-Identifier: MIT
// Given pattern generator: chooses which cells of the solution grid the puzzle
// shows. The top-left quarter and the upper half of the middle column are drawn
// at random and then mirrored about the middle column and the middle row, so
// every pattern is symmetric; one builder leaves the centre empty (32 givens),
// the other adds it (33).
#include "solver/puzzle_maker.h"

#include <array>

namespace millet {
namespace {

constexpr int kQuarter = 4;

// A random permutation of 0..3: each value is redrawn until it is not taken.
// The values taken are kept as bits of one number (bit v for value v), so
// that no test waits for the store of the one before.
void DrawOrder(Draws& draws, std::array<Byte, kQuarter>& order) {
    unsigned taken = 0;
    for (int i = 0; i < kQuarter; ++i) {
        int v = 0;
        do {
            v = draws.Below(kQuarter);
        } while (((taken >> v) & 1) != 0);
        order[i] = static_cast<Byte>(v);
        taken |= 1u << v;
    }
}

// One more given in columns 0..3 of rows firstRow..firstRow + 1, on a cell
// that is not yet a given; row and column are drawn again together, row first.
void PlaceExtraGiven(Draws& draws, Grid& pattern, int firstRow) {
    int x = 0, y = 0;
    do {
        y = draws.Below(2) + firstRow;
        x = draws.Below(kQuarter);
    } while (pattern[x][y] == 1);
    pattern[x][y] = 1;
}

// The steps both builders share, up to the centre and the mirroring: four
// givens in different rows and columns of the top-left quarter, one in each
// half of the middle column's upper half, and one extra given in each half of
// the quarter.
void DrawQuarterAndMiddle(Draws& draws, Grid& pattern) {
    for (auto& column : pattern) column.fill(0);
    std::array<Byte, kQuarter> rowOrder{};
    std::array<Byte, kQuarter> columnOrder{};
    std::array<Byte, 2> middlePicks{};
    DrawOrder(draws, rowOrder);
    DrawOrder(draws, columnOrder);
    middlePicks[0] = static_cast<Byte>(draws.Below(2));
    middlePicks[1] = static_cast<Byte>(draws.Below(2) + 2);
    for (int i = 0; i < kQuarter; ++i) pattern[columnOrder[i]][rowOrder[i]] = 1;
    pattern[4][middlePicks[0]] = 1;
    pattern[4][middlePicks[1]] = 1;
    PlaceExtraGiven(draws, pattern, 0);
    PlaceExtraGiven(draws, pattern, 2);
}

}  // namespace

void PuzzleMaker::BuildGivenPattern() {
    const int choice = draws.Below(2) + 1;
    if (choice == 1) {
        BuildPatternNoCentre();
    } else {
        BuildPatternWithCentre();
    }
}

void PuzzleMaker::BuildPatternNoCentre() {
    DrawQuarterAndMiddle(draws, givenPattern);
    MirrorPattern();
}

void PuzzleMaker::BuildPatternWithCentre() {
    DrawQuarterAndMiddle(draws, givenPattern);
    givenPattern[4][4] = 1;
    MirrorPattern();
}

// Copies the top-left quarter into the other three quarters, and the upper
// half of the middle column into the rest of the middle column and the middle
// row. Targets take the source's value, 0 or 1; the centre is left alone.
void PuzzleMaker::MirrorPattern() {
    for (int r = 0; r < kQuarter; ++r) {
        for (int c = 0; c < kQuarter; ++c) {
            const Byte v = givenPattern[c][r];
            givenPattern[8 - c][r] = v;
            givenPattern[c][8 - r] = v;
            givenPattern[8 - c][8 - r] = v;
        }
    }
    for (int r = 0; r < kQuarter; ++r) {
        const Byte v = givenPattern[4][r];
        givenPattern[r][4] = v;
        givenPattern[4][8 - r] = v;
        givenPattern[8 - r][4] = v;
    }
}

}  // namespace millet
