// Exclusion marking and masks for one board set.
#include "model/board_set.h"

namespace millet {

void BoardSet::MarkExclusions() const {
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            const int d = grid[c][r];
            if (d == 0) continue;
            Grid& plane = excluded[d - 1];
            // The filled cell itself can take no digit.
            for (int e = 0; e < kSide; ++e) excluded[e][c][r] = 1;
            for (int x = 0; x < kSide; ++x) plane[x][r] = 1;
            for (int y = 0; y < kSide; ++y) plane[c][y] = 1;
            // The four box cells that share neither the row nor the column.
            const int bc = c - c % 3;
            const int br = r - r % 3;
            for (int x = bc; x < bc + 3; ++x) {
                if (x == c) continue;
                for (int y = br; y < br + 3; ++y) {
                    if (y != r) plane[x][y] = 1;
                }
            }
        }
    }
}

void BoardSet::BuildExclusionMask() const {
    if (mask == nullptr) return;
    static constexpr std::array<std::int16_t, kSide> kWeight{1, 2, 4, 8, 16, 32, 64, 128, 256};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            std::int16_t m = 0;
            for (int k = 0; k < kSide; ++k) {
                m = static_cast<std::int16_t>(m + excluded[k][c][r] * kWeight[k]);
            }
            (*mask)[c][r] = m;
        }
    }
}

void BoardSet::ClearExclusions() const {
    for (Grid& plane : excluded) {
        for (auto& column : plane) column.fill(0);
    }
}

}  // namespace millet
