// SPDX-License-Identifier: MIT
// The puzzle's grids and the exclusion bookkeeping shared by the generator and
// the solver: a grid of digits, a cube of ruled-out digits per cell, and a mask
// that condenses each cell's nine cube entries into one number.
//
// The arrays are the model; the operations below compute them without walking
// all 729 entries one by one. A set may carry a MarkMemo: marking then adds
// only the marks of the digits placed since the last marking.
#pragma once

#include <array>
#include <cstdint>

namespace millet {

constexpr int kSide = 9;
constexpr int kCells = kSide * kSide;
using Byte = std::uint8_t;

// [column][row]; 0 = empty, 1..9 = the digit in the cell.
using Grid = std::array<std::array<Byte, kSide>, kSide>;
// [digit - 1][column][row]; 1 = the digit is ruled out in that cell, 0 = still possible.
using ExclusionCube = std::array<Grid, kSide>;
// [column][row]; sum of 2^(d - 1) over the ruled-out digits d, 0..511.
using ExclusionMask = std::array<std::array<std::int16_t, kSide>, kSide>;

// The fast paths address cells by one index, column * 9 + row, which is the
// arrays' own memory order; these make sure there is no padding in between.
static_assert(sizeof(Grid) == kCells);
static_assert(sizeof(ExclusionCube) == kSide * kCells);
static_assert(sizeof(ExclusionMask) == kCells * sizeof(std::int16_t));

// Mask of a cell with every digit ruled out (every filled cell once marked).
constexpr std::int16_t kAllExcluded = 511;

// Mask value that leaves only digit d (1..9) possible: 510, 509, 507, ... 255.
constexpr std::int16_t OnlyDigitMask(int d) {
    return static_cast<std::int16_t>(kAllExcluded - (1 << (d - 1)));
}

constexpr int CellIndex(int column, int row) { return column * kSide + row; }

// What a board set has already marked. `marked` holds per cell the digit whose
// marks the cube already has (0 = none yet); a cell whose digit differs from it
// is marked at the next MarkExclusions. `exact` says that the cube holds the
// marks of the digits in `marked` and nothing else (false once a marked cell
// has been marked again with another digit); `empty`
// that the cube is all 0 (cleared, and nothing marked since).
//
// The memo stays true as long as the cube is cleared only through
// ClearExclusions; stores of 1 made directly (the generator's steering
// exclusions) are kept like any mark, but a set that receives them must not
// lend its marks to another (see AdoptMarks).
struct MarkMemo {
    bool exact = true;
    bool empty = true;
    Grid marked{};
};

// One board set's arrays seen together; owns nothing. The trial set keeps no
// mask, so `mask` is null there. Without a memo, marking visits every filled
// cell and the mask is rebuilt from the cube.
struct BoardSet {
    const Grid& grid;
    ExclusionCube& excluded;
    ExclusionMask* mask;
    MarkMemo* memo = nullptr;

    // Adds the marks of every digit in the grid: the filled cell rules out all
    // nine digits, and its digit is ruled out at each of its 20 peers. Marks are
    // only ever added, never cleared.
    void MarkExclusions() const;
    // Recomputes the whole mask from the cube. Does nothing for a set without a mask.
    void BuildExclusionMask() const;
    // Sets all 729 cube entries to 0; the grid and the mask are not touched.
    void ClearExclusions() const;

    // A shortcut for the marking that follows a clearing: when this set's cube
    // is empty and `source`'s cube holds exactly the marks of its memo's
    // digits, each of which stands in the same cell of this set's grid, copies
    // the source's cube and memo. The next MarkExclusions then adds only the
    // digits of this grid that the source lacks, and leaves the cube it would
    // have left on the empty one. Both sets need a memo, and the source's cube
    // must be written only by marking and clearing. Returns true when it
    // copied; otherwise nothing changes.
    bool AdoptMarks(const BoardSet& source) const;
};

// Per cell the number of digits ruled out in the cube (0..9), for all 81 cells.
void CountExclusions(const ExclusionCube& cube, Grid& counts);
// The mask BuildExclusionMask makes from a cube, sixteen cells at a time.
void MaskFromCube(const ExclusionCube& cube, ExclusionMask& mask);
// The same without the vector instructions, kept so the two can be compared.
void MaskFromCubeScalar(const ExclusionCube& cube, ExclusionMask& mask);

}  // namespace millet
