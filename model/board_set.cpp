// SPDX-License-Identifier: MIT
// Exclusion marking and masks for one board set.
#include "model/board_set.h"

namespace millet {

int ExclusionCube::Count(int column, int row) const {
    const std::array<CellSet, 4> counts = Counts();
    int count = 0;
    for (int bit = 0; bit < 4; ++bit) count += Has(counts[bit], column, row) ? 1 << bit : 0;
    return count;
}

// Nine one-bit numbers per cell added up with full adders, every cell at once.
std::array<CellSet, 4> ExclusionCube::Counts() const {
    const auto e = [&](int k) MILLET_ALWAYS_INLINE { return excluded[k] | filled; };
    const auto add = [](CellSet a, CellSet b, CellSet c, CellSet& carry) MILLET_ALWAYS_INLINE {
        carry = (a & b) | (c & (a | b));
        return a ^ b ^ c;
    };
    CellSet c1, c2, c3, c4, c5;
    const CellSet s1 = add(e(0), e(1), e(2), c1), s2 = add(e(3), e(4), e(5), c2), s3 = add(e(6), e(7), e(8), c3);
    const CellSet bit0 = add(s1, s2, s3, c4);            // c1..c4 weigh 2
    const CellSet s5 = add(c1, c2, c3, c5);              // c5 weighs 4
    const CellSet bit1 = s5 ^ c4, c6 = s5 & c4;          // c6 weighs 4
    return {bit0, bit1, c5 ^ c6, c5 & c6};
}

ExclusionMask ExclusionCube::Mask() const {
    ExclusionMask mask{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) mask[c][r] = static_cast<std::int16_t>(ExcludedDigits(c, r));
    }
    return mask;
}

bool ExclusionCube::operator==(const ExclusionCube& o) const {
    for (int k = 0; k < kSide; ++k) {
        if (!((excluded[k] | filled) == (o.excluded[k] | o.filled))) return false;
    }
    return true;
}

// A cell's marks are the digits of its row, its column and its box, or all nine
// when it is filled: the 29 marks of every filled cell added up. The filled
// cells are listed first, without a branch on each cell, and marked then.
void BoardSet::MarkExclusions() const {
    std::array<std::array<Byte, 2>, kCells> filled;
    int count = 0;
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            filled[count] = {static_cast<Byte>(c), static_cast<Byte>(r)};
            count += grid[c][r] != 0 ? 1 : 0;
        }
    }
    for (int i = 0; i < count; ++i) excluded.MarkDigit(grid[filled[i][0]][filled[i][1]], filled[i][0], filled[i][1]);
}

void BoardSet::ClearExclusions() const { excluded.Clear(); }

}  // namespace millet
