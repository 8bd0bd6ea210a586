// SPDX-License-Identifier: MIT
// Exclusion marking and masks for one board set.
#include "model/board_set.h"

namespace millet {
namespace {

constexpr std::array<DigitSet, kSide + 1> kDigitBit{0, 1, 2, 4, 8, 16, 32, 64, 128, 256};

}  // namespace

// A cell's marks are the digits of its row, its column and its box, or all nine
// when it is filled: the 29 marks of every filled cell added up.
void BoardSet::MarkExclusions() const {
    std::array<DigitSet, kSide> inColumn{};
    std::array<BoxColumn, 3> inRows{};                // [band], the rows in lanes
    std::array<std::array<DigitSet, 3>, 3> inBox{};  // [column / 3][band]
    std::array<std::array<BoxColumn, 3>, kSide> filled{};
    for (int c = 0; c < kSide; ++c) {
        for (int band = 0; band < 3; ++band) {
            BoxColumn digits = 0;
            for (int lane = 0; lane < 3; ++lane) {
                const Byte d = grid[c][3 * band + lane];
                digits |= BoxColumn{kDigitBit[d]} << (16 * lane);
                if (d != 0) filled[c][band] |= BoxColumn{kAllExcluded} << (16 * lane);
            }
            inRows[band] |= digits;
            const auto inCells = static_cast<DigitSet>(digits | (digits >> 16) | (digits >> 32));
            inColumn[c] |= inCells;
            inBox[c / 3][band] |= inCells;
        }
    }
    for (int c = 0; c < kSide; ++c) {
        for (int band = 0; band < 3; ++band) {
            const auto unitDigits = static_cast<DigitSet>(inColumn[c] | inBox[c / 3][band]);
            excluded.ExcludeCells(c, band, inRows[band] | (unitDigits * kLaneOnes) | filled[c][band]);
        }
    }
}

// The cell's band takes the digit in the row's lane of every column and in
// all three lanes of the box's columns, the cell all nine digits; the
// column's other two words take the digit in all three lanes.
void BoardSet::MarkCell(int column, int row) const {
    const Byte d = grid[column][row];
    if (d == 0) return;
    const DigitSet digit = kDigitBit[d];
    const int band = row / 3, shift = 16 * (row % 3);
    const BoxColumn all = digit * kLaneOnes;
    for (int x = 0; x < kSide; ++x) excluded.ExcludeCells(x, band, BoxColumn{digit} << shift);
    for (int x = column / 3 * 3; x < column / 3 * 3 + 3; ++x) excluded.ExcludeCells(x, band, all);
    for (int b = 0; b < 3; ++b) excluded.ExcludeCells(column, b, all);
    excluded.ExcludeDigits(column, row, kAllExcluded);
}

void BoardSet::BuildExclusionMask() const {
    if (mask == nullptr) return;
    for (int c = 0; c < kSide; ++c) {
        for (int band = 0; band < 3; ++band) {
            const BoxColumn cells = excluded.Cells(c, band);
            for (int lane = 0; lane < 3; ++lane) (*mask)[c][3 * band + lane] = static_cast<std::int16_t>((cells >> (16 * lane)) & 0xFFFF);
        }
    }
}

void BoardSet::ClearExclusions() const { excluded.Clear(); }

}  // namespace millet
