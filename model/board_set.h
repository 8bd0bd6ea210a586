// The puzzle's grids and the exclusion bookkeeping shared by the generator and
// the solver: a grid of digits, a cube of ruled-out digits per cell, and a mask
// that condenses each cell's nine cube entries into one number.
#pragma once

#include <array>
#include <cstdint>

namespace millet {

constexpr int kSide = 9;
using Byte = std::uint8_t;

// [column][row]; 0 = empty, 1..9 = the digit in the cell.
using Grid = std::array<std::array<Byte, kSide>, kSide>;
// [digit - 1][column][row]; 1 = the digit is ruled out in that cell, 0 = still possible.
using ExclusionCube = std::array<Grid, kSide>;
// [column][row]; sum of 2^(d - 1) over the ruled-out digits d, 0..511.
using ExclusionMask = std::array<std::array<std::int16_t, kSide>, kSide>;

// Mask of a cell with every digit ruled out (every filled cell once marked).
constexpr std::int16_t kAllExcluded = 511;

// Mask value that leaves only digit d (1..9) possible: 510, 509, 507, ... 255.
constexpr std::int16_t OnlyDigitMask(int d) {
    return static_cast<std::int16_t>(kAllExcluded - (1 << (d - 1)));
}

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
    // Recomputes the whole mask from the cube. Does nothing for a set without a mask.
    void BuildExclusionMask() const;
    // Sets all 729 cube entries to 0; the grid and the mask are not touched.
    void ClearExclusions() const;
};

}  // namespace millet
