// SPDX-License-Identifier: MIT
// The puzzle's grids and the exclusion bookkeeping shared by the generator and
// the solver: a grid of digits, a cube of ruled-out digits per cell, and a mask
// that condenses each cell's nine cube entries into one number.
//
// The cube keeps a cell's nine entries as the nine low bits of one number, bit
// k for digit k + 1, which is the cell's mask value: building a mask is a
// copy, marking is an OR of a digit into the numbers of the cells it rules
// out, and counting a cell's exclusions is a bit count.
#pragma once

#include <array>
#include <cstdint>

namespace millet {

constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;
using Byte = std::uint8_t;

// [column][row]; 0 = empty, 1..9 = the digit in the cell.
using Grid = std::array<std::array<Byte, kSide>, kSide>;
// [column][row]; sum of 2^(d - 1) over the ruled-out digits d, 0..511.
using ExclusionMask = std::array<std::array<std::int16_t, kSide>, kSide>;

// A set of digits, bit d - 1 for digit d.
using DigitSet = std::uint16_t;

// Mask of a cell with every digit ruled out (every filled cell once marked).
constexpr std::int16_t kAllExcluded = 511;

// Mask value that leaves only digit d (1..9) possible: 510, 509, 507, ... 255.
constexpr std::int16_t OnlyDigitMask(int d) {
    return static_cast<std::int16_t>(kAllExcluded - (1 << (d - 1)));
}

// The three cells of a column that lie in one box: rows 3 * band to
// 3 * band + 2 of the column, as 16-bit lanes 0..2 of one word (lane 3 is 0).
// Three of them side by side make a box, three one above the other a column.
using BoxColumn = std::uint64_t;
constexpr BoxColumn kLaneOnes = 0x0000000100010001ULL;  // 1 in each of lanes 0..2

// Per lane the number of its bits that are 1, in plain arithmetic:
// std::popcount is a library call on processors without a bit-count
// instruction.
constexpr BoxColumn LaneCounts(BoxColumn x) {
    x -= (x >> 1) & 0x5555555555555555ULL;
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return (x + (x >> 8)) & 0x001F001F001F001FULL;
}

// Per lane of at most nine bits: 511 where the lane holds exactly one bit,
// else 0. The lane without its lowest bit is taken with bit 15 set, so that
// no lane borrows from the next; adding 0x7FFF to a lane sets its bit 15
// exactly when it is not 0.
constexpr BoxColumn OneBitLanes(BoxColumn lanes) {
    constexpr BoxColumn kTop = 0x8000 * kLaneOnes, kFill = 0x7FFF * kLaneOnes;
    const BoxColumn rest = lanes & ((lanes | kTop) - kLaneOnes);
    return (((lanes + kFill) & ~(rest + kFill) & kTop) >> 15) * kAllExcluded;
}

// The digits ruled out per cell. Entry (k, column, row) is 1 when digit k + 1
// is ruled out in that cell and 0 while it is still possible. A cell's nine
// entries are the nine low bits of its lane, bit k for digit k + 1: the
// cell's mask value.
class ExclusionCube {
public:
    int At(int k, int column, int row) const { return (Digits(column, row) >> k) & 1; }
    void Exclude(int k, int column, int row) { ExcludeDigits(column, row, static_cast<DigitSet>(1 << k)); }
    DigitSet Digits(int column, int row) const {
        return static_cast<DigitSet>((words[Word(column, row)] >> Shift(row)) & kAllExcluded);
    }
    void ExcludeDigits(int column, int row, DigitSet digits) {
        words[Word(column, row)] |= BoxColumn{digits} << Shift(row);
    }
    // The number of digits ruled out, 0..9.
    int Count(int column, int row) const {
        return static_cast<int>((LaneCounts(words[Word(column, row)]) >> Shift(row)) & 0xFF);
    }

    BoxColumn Cells(int column, int band) const { return words[band * kSide + column]; }
    void ExcludeCells(int column, int band, BoxColumn lanes) { words[band * kSide + column] |= lanes; }

    void Clear() { words.fill(0); }
    bool operator==(const ExclusionCube&) const = default;

private:
    static int Word(int column, int row) { return row / 3 * kSide + column; }
    static int Shift(int row) { return 16 * (row % 3); }
    std::array<BoxColumn, kCells / 3> words{};
};

// One board set's arrays seen together; owns nothing. The trial set keeps no
// mask, so `mask` is null there.
struct BoardSet {
    const Grid& grid;
    ExclusionCube& excluded;
    ExclusionMask* mask;

    // Adds the marks of every digit in the grid: the filled cell rules out all
    // nine digits, and its digit is ruled out at each of its 20 peers. Marks are
    // only ever added, never cleared.
    void MarkExclusions() const;
    // Adds the marks of the one digit at (column, row), if any: MarkExclusions
    // is this for every cell. Where the rest of the grid is already marked, it
    // leaves the cube MarkExclusions would.
    void MarkCell(int column, int row) const;
    // Recomputes the whole mask from the cube. Does nothing for a set without a mask.
    void BuildExclusionMask() const;
    // Sets all 729 cube entries to 0; the grid and the mask are not touched.
    void ClearExclusions() const;
};

}  // namespace millet
