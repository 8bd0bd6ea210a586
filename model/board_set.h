// SPDX-License-Identifier: MIT
// The puzzle's grids and the exclusion bookkeeping shared by the generator and
// the solver: a grid of digits, and a cube of ruled-out digits per cell whose
// nine entries of a cell condense into one number, the cell's mask value.
//
// The cube is kept digit by digit: for each digit the set of the 81 cells
// where it is ruled out, one bit a cell, and beside them the set of cells
// marked as filled, where every digit is ruled out. Marking a digit is an OR of
// its cell's peers into its own set; the questions the solver asks of a box,
// a row or a column, and the generator's question which cells have one digit
// left, are a few word operations per digit on these sets.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "model/cell_set.h"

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

// Per cell, by column * 9 + row: the cell alone, and its row, column and box
// with the cell itself.
struct CellUnits {
    CellSet cell, units;
};
constexpr std::array<CellUnits, kCells> MakeCellUnits() {
    std::array<CellUnits, kCells> cells{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            CellUnits& u = cells[c * kSide + r];
            u.cell = OneCell(c, r);
            for (int x = 0; x < kSide; ++x) {
                for (int y = 0; y < kSide; ++y) {
                    if (x == c || y == r || (x / 3 == c / 3 && y / 3 == r / 3)) u.units |= OneCell(x, y);
                }
            }
        }
    }
    return cells;
}
inline constexpr std::array<CellUnits, kCells> kCellUnits = MakeCellUnits();

// Per bit of a CellSet, [word][bit]: the units of its cell (as in
// kCellUnits) and the cell's column and row; bits that are no cell hold
// nothing.
struct BitCell {
    CellSet units;
    Byte column, row;
};
constexpr std::array<std::array<BitCell, 64>, 2> MakeBitCells() {
    std::array<std::array<BitCell, 64>, 2> bits{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            BitCell& b = bits[CellWord(c, r)][CellBit(c, r)];
            b.units = kCellUnits[c * kSide + r].units;
            b.column = static_cast<Byte>(c);
            b.row = static_cast<Byte>(r);
        }
    }
    return bits;
}
inline constexpr auto kBitCells = MakeBitCells();

// Calls visit(cell, one) for each cell of the set, band by band, with its
// BitCell and the set of that cell alone.
template <typename Visit>
MILLET_ALWAYS_INLINE inline void ForEachBitCell(CellSet cells, Visit visit) {
    for (std::uint64_t w = cells.Lo(); w != 0; w &= w - 1) visit(kBitCells[0][std::countr_zero(w)], CellSet{w & (0 - w), 0});
    for (std::uint64_t w = cells.Hi(); w != 0; w &= w - 1) visit(kBitCells[1][std::countr_zero(w)], CellSet{0, w & (0 - w)});
}

// The digits ruled out per cell. Every member names a digit as itself,
// 1..9; the cube's entry for digit d at a cell is 1 when d is ruled out there
// and 0 while it is still possible.
class ExclusionCube {
public:
    bool IsExcluded(int digit, int column, int row) const { return Has(excluded[digit - 1] | filled, column, row); }
    void RuleOut(int digit, int column, int row) { excluded[digit - 1] |= OneCell(column, row); }
    // The digits ruled out in the cell, its mask value: bit d - 1 set when
    // digit d is ruled out.
    DigitSet ExcludedDigits(int column, int row) const {
        const int word = CellWord(column, row), bit = CellBit(column, row);
        if (((filled.v[word] >> bit) & 1) != 0) return kAllExcluded;
        unsigned digits = 0;
        ForNineDigits([&](int k) MILLET_ALWAYS_INLINE {
            digits |= static_cast<unsigned>((excluded[k].v[word] >> bit) & 1) << k;
        });
        return static_cast<DigitSet>(digits);
    }
    // The number of digits ruled out, 0..9.
    int Count(int column, int row) const;
    // The whole cube as masks, one number per cell.
    ExclusionMask Mask() const;

    // The cells where the digit is still possible.
    CellSet PossibleCells(int digit) const { return Complement(excluded[digit - 1] | filled); }
    // The cells where the digit itself is ruled out, a filled cell only
    // when the digit stands among its peers or was ruled out there by hand.
    CellSet RuledOutCells(int digit) const { return excluded[digit - 1]; }
    // The cells marked filled: every digit is ruled out there.
    CellSet FilledCells() const { return filled; }
    // The cells where exactly one digit is still possible: `once` gathers the
    // cells where some digit is, `twice` those where two are.
    MILLET_ALWAYS_INLINE CellSet OneDigitLeft() const {
        CellSet once{}, twice{};
        ForNineDigits([&](int k) MILLET_ALWAYS_INLINE {
            const CellSet p = PossibleCells(k + 1);
            twice |= once & p;
            once |= p;
        });
        return Without(once, twice);
    }
    // Rules out the digit at every peer of (column, row) and every digit in
    // the cell itself: the marks of a digit placed there.
    void MarkDigit(int digit, int column, int row) {
        const CellUnits& u = kCellUnits[column * kSide + row];
        excluded[digit - 1] |= u.units;
        filled |= u.cell;
    }
    // The marks of the digit placed in each of `cells`, whose units together
    // are `units`: MarkDigit for each of the cells at once.
    void MarkDigitCells(int digit, CellSet units, CellSet cells) {
        excluded[digit - 1] |= units;
        filled |= cells;
    }
    // Per cell the number of digits ruled out, 0..9, as bits 0..3 in four sets.
    std::array<CellSet, 4> Counts() const;

    void Clear() { *this = ExclusionCube{}; }
    // Equal when every entry is: a filled mark and the nine digit marks of a
    // cell are the same entries.
    bool operator==(const ExclusionCube& o) const;

private:
    static bool Has(CellSet cells, int column, int row) { return !(cells & kCellUnits[column * kSide + row].cell).Empty(); }
    std::array<CellSet, kSide> excluded{};  // [digit - 1]: the cells where the digit is ruled out
    CellSet filled{};
};

// The sum of the 81 cells of a grid. The first 80 bytes are taken as ten
// words whose even and odd bytes are added in 16-bit lanes (at most
// 10 x 255 each), then the lanes and the last byte are added up.
inline int GridSum(const Grid& grid) {
    static_assert(sizeof(Grid) == kCells);
    constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FF;
    std::array<std::uint64_t, 10> words;
    std::memcpy(words.data(), grid.data(), sizeof words);
    std::uint64_t lanes = 0;
    for (const std::uint64_t w : words) lanes += (w & kEvenBytes) + ((w >> 8) & kEvenBytes);
    return static_cast<int>((lanes * 0x0001000100010001) >> 48) + grid[kSide - 1][kSide - 1];
}

// Whether some cell of the grid holds 0: a byte of a word is 0 exactly when
// subtracting 1 from it borrows into its top bit while that bit was 0.
inline bool HasEmptyCell(const Grid& grid) {
    constexpr std::uint64_t kOnes = 0x0101010101010101, kTops = kOnes << 7;
    std::array<std::uint64_t, 10> words;
    std::memcpy(words.data(), grid.data(), sizeof words);
    std::uint64_t zero = 0;
    for (const std::uint64_t w : words) zero |= (w - kOnes) & ~w & kTops;
    return zero != 0 || grid[kSide - 1][kSide - 1] == 0;
}

// One board set's arrays seen together; owns nothing.
struct BoardSet {
    const Grid& grid;
    ExclusionCube& excluded;

    // Adds the marks of every digit in the grid: the filled cell rules out all
    // nine digits, and its digit is ruled out at each of its 20 peers. Marks are
    // only ever added, never cleared.
    void MarkExclusions() const;
    // Adds the marks of the one digit at (column, row), if any: MarkExclusions
    // is this for every cell.
    void MarkCell(int column, int row) const {
        const Byte d = grid[column][row];
        if (d != 0) excluded.MarkDigit(d, column, row);
    }
    // Sets all 729 cube entries to 0; the grid is not touched.
    void ClearExclusions() const;
};

}  // namespace millet
