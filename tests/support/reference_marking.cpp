// SPDX-License-Identifier: MIT
#include "tests/support/reference_marking.h"

#include <cstdint>

namespace millet::test {

// Spells out the exclusion rule with plain loops: ReferenceMark only ever adds exclusions to the
// cube, and ReferenceMask then packs the cube into one bit mask per cell.
void ReferenceMark(const Grid& grid, ExclusionCube& cube) {
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            const int d = grid[c][r];
            if (d == 0) continue;
            for (int e = 1; e <= 9; ++e) cube.RuleOut(e, c, r);
            for (int x = 0; x < 9; ++x) cube.RuleOut(d, x, r);
            for (int y = 0; y < 9; ++y) cube.RuleOut(d, c, y);
            // Integer division finds the box's first column: c = 4 gives 3, so columns 3 to 5.
            for (int x = c / 3 * 3; x < c / 3 * 3 + 3; ++x)
                for (int y = r / 3 * 3; y < r / 3 * 3 + 3; ++y) cube.RuleOut(d, x, y);
        }
    }
}

void ReferenceMask(const ExclusionCube& cube, ExclusionMask& mask) {
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            int m = 0;
            // Digits 1 and 9 excluded give 1 + 256 = 257; all nine give 511.
            for (int k = 0; k < 9; ++k) m += cube.IsExcluded(k + 1, c, r) ? 1 << k : 0;
            mask[c][r] = static_cast<std::int16_t>(m);
        }
    }
}

}  // namespace millet::test
