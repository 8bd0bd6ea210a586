// SPDX-License-Identifier: MIT
// The solver's judgement of a pass, on the cube as the pass begins: per
// digit, the cells that a kind of unit or the naked singles give it. The
// passes in solver/logical_solver.cpp write what these find; the engine's
// benchmarks time them on their own.
#pragma once

#include <array>
#include <cstdint>

#include "model/board_set.h"

namespace millet::singles {

// A pattern of `count` ones, `step` bits apart from bit 0.
constexpr std::uint64_t RepeatBits(int step, int count) {
    std::uint64_t bits = 0;
    for (int i = 0; i < count; ++i) bits |= std::uint64_t{1} << (step * i);
    return bits;
}

// The unit tests work on both words of a CellSet at once, lane by lane
// (model/cell_set.h): `Lo()` holds bands 0 and 1, `Hi()` band 2, each band
// 27 bits, so whatever is done within a band is done to all three bands at
// once. Only the column test, whose units cross the bands, looks at the
// words one by one.
constexpr std::uint64_t kFieldLow = RepeatBits(9, 6);    // bit 0 of every box
constexpr std::uint64_t kFieldLow8 = kFieldLow * 0xFF;
constexpr std::uint64_t kFieldTop = kFieldLow << 8;
constexpr std::uint64_t kGroupLow = RepeatBits(3, 9);    // bit 0 of the nine columns of a band
constexpr std::uint64_t kGroupLows = kGroupLow | kGroupLow << 27;
constexpr std::uint64_t kRowStarts = 7 | std::uint64_t{7} << 27;  // each band's three rows, at bits 0..2

// Bit 8 of each box field that holds at least one cell. Adding 255 to the low
// eight bits of a field carries into its bit 8 exactly when they are not all
// 0, and never beyond it.
MILLET_ALWAYS_INLINE constexpr Lanes NonEmptyFields(Lanes x) { return (((x & kFieldLow8) + kFieldLow8) | x) & kFieldTop; }

// The cells of `p` that are alone in their box: a field minus its lowest
// bit is empty exactly when the field held one cell.
MILLET_ALWAYS_INLINE constexpr CellSet AloneInBoxes(CellSet p) {
    const Lanes x = p.v;
    const Lanes any = NonEmptyFields(x);
    const Lanes many = NonEmptyFields(x & (x - (any >> 8)));
    const Lanes one = any & ~many;
    return x & (one | (one - (one >> 8)));
}

// Columns hold three cells in each band, three bits in a row. Per column of
// each band, at its lowest bit: whether it holds a cell, and two.
struct Groups {
    Lanes any, two;
};
MILLET_ALWAYS_INLINE constexpr Groups ColumnGroups(Lanes v) {
    const Lanes v1 = v >> 1, v2 = v >> 2;
    return {(v | v1 | v2) & kGroupLows, ((v & v1) | (v2 & (v | v1))) & kGroupLows};
}

// The cells of `p` alone in their column: held in one band only, and only
// once there.
MILLET_ALWAYS_INLINE inline CellSet AloneInColumns(CellSet p) {
    const Groups g = ColumnGroups(p.v);
    const std::uint64_t a0 = g.any[0] & kBandBits, a1 = g.any[0] >> 27, a2 = g.any[1];
    const std::uint64_t many = (g.two[0] & kBandBits) | (g.two[0] >> 27) | g.two[1] | (a0 & a1) | (a2 & (a0 | a1));
    const std::uint64_t once = (a0 | a1 | a2) & ~many;
    const std::uint64_t spread = once | once << 1 | once << 2;
    return p & CellSet{spread | spread << 27, spread};
}

// The cells of `p` alone in their row. A row is every third bit of its band;
// its three cells in a box are folded onto the box's first column, the boxes
// then onto the band's first box, and the row's bit found there is spread
// back over the row.
MILLET_ALWAYS_INLINE constexpr CellSet AloneInRows(CellSet p) {
    const Lanes v = p.v;
    const Lanes w1 = v >> 3, w2 = v >> 6;
    const Lanes any = v | w1 | w2, two = (v & w1) | (w2 & (v | w1));
    const Lanes x1 = any >> 9, x2 = any >> 18;
    const Lanes many = two | (two >> 9) | (two >> 18) | (any & x1) | (x2 & (any | x1));
    const Lanes one = (any | x1 | x2) & ~many & kRowStarts;
    const Lanes box = one | one << 3 | one << 6;
    return v & (box | box << 9 | box << 18);
}

// [digit - 1]: the cells a pass gives that digit.
using Hits = std::array<CellSet, kSide>;

// Hidden singles in one kind of unit: per digit, the cells where it is still
// possible that are alone in their unit.
template <CellSet (*Alone)(CellSet)>
MILLET_ALWAYS_INLINE inline Hits HiddenSingles(const ExclusionCube& cube) {
    Hits hits;
    ForNineDigits([&](int k) MILLET_ALWAYS_INLINE { hits[k] = Alone(cube.PossibleCells(k + 1)); });
    return hits;
}

// The number of cells of `cells` in each box, at bits 0..3 of its field. A
// field's three columns are three 3-bit groups: each group's count comes from
// subtracting its bits shifted down, then the three counts are added.
MILLET_ALWAYS_INLINE constexpr Lanes CellsPerBox(Lanes cells) {
    constexpr std::uint64_t kGroupLow1 = kGroupLows, kGroupLow3 = kGroupLows * 3;
    const Lanes groups = cells - ((cells >> 1) & kGroupLow3) - ((cells >> 2) & kGroupLow1);
    constexpr std::uint64_t kGroup = kFieldLow * 7;
    return (groups & kGroup) + ((groups >> 3) & kGroup) + ((groups >> 6) & kGroup);
}

// Box hidden singles, and whether the cube already shows that the grid it
// marks can never end complete and valid: an empty cell where no digit is
// possible, or a box with fewer digits possible in it than empty cells. A
// level run only adds marks and only writes a digit where it is possible, so
// neither can be mended by any later pass: such a box keeps the digits it
// holds and can take only the possible ones, fewer than nine in all.
struct BoxJudgement {
    Hits hits;
    bool deadEnd;
};
MILLET_ALWAYS_INLINE inline BoxJudgement BoxSinglesAndDeadEnds(const ExclusionCube& cube) {
    BoxJudgement j;
    const Lanes filled = cube.FilledCells().v;
    Lanes digits = MakeLanes(0, 0), somewhere = MakeLanes(0, 0);
    ForNineDigits([&](int k) MILLET_ALWAYS_INLINE {
        const Lanes x = Complement(cube.RuledOutCells(k + 1).v | filled).v;
        const Lanes any = NonEmptyFields(x);
        const Lanes many = NonEmptyFields(x & (x - (any >> 8)));
        const Lanes one = any & ~many;
        j.hits[k] = x & (one | (one - (one >> 8)));
        digits = digits + (any >> 8);  // at most 9 a field, so no carry leaves it
        somewhere |= x;
    });
    // Per field 16 + digits - empty cells, bit 4 clear when the digits are
    // fewer; the fields of the high word that are no box count 16.
    const Lanes empty = CellsPerBox(Complement(filled).v);
    const Lanes short_ = ~((digits | kFieldLow << 4) - empty) & (kFieldLow << 4);
    const CellSet dead = Without(Complement(filled), somewhere);
    j.deadEnd = !(CellSet(short_) | dead).Empty();
    return j;
}

MILLET_ALWAYS_INLINE inline Hits NakedSingles(const ExclusionCube& cube) {
    const CellSet single = cube.OneDigitLeft();
    Hits hits;
    ForNineDigits([&](int k) MILLET_ALWAYS_INLINE { hits[k] = cube.PossibleCells(k + 1) & single; });
    return hits;
}

}  // namespace millet::singles
