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

// A set of cells, one bit a cell, in two words. Each band of three rows takes
// 27 bits: bands 0 and 1 are bits 0..26 and 27..53 of `lo`, band 2 bits 0..26
// of `hi`. Within its band, cell (c, r) is bit 3c + r % 3, so the three cells
// of a column in one box are three bits in a row, and a box is nine: boxes
// are the 9-bit fields from bit 0 of each band.
struct CellSet {
    std::uint64_t lo = 0;
    std::uint64_t hi = 0;

    constexpr CellSet operator|(CellSet o) const { return {lo | o.lo, hi | o.hi}; }
    constexpr CellSet operator&(CellSet o) const { return {lo & o.lo, hi & o.hi}; }
    constexpr CellSet operator^(CellSet o) const { return {lo ^ o.lo, hi ^ o.hi}; }
    // Word by word: g++ 12 evaluating the tables below at compile time loses
    // the result of `*this = *this | o` there.
    constexpr CellSet& operator|=(CellSet o) {
        lo |= o.lo;
        hi |= o.hi;
        return *this;
    }
    constexpr bool Empty() const { return (lo | hi) == 0; }
    constexpr bool operator==(const CellSet&) const = default;
};

constexpr std::uint64_t kBandBits = (std::uint64_t{1} << 27) - 1;
constexpr CellSet kAllCells{kBandBits | kBandBits << 27, kBandBits};

// The word of cell (c, r) in a CellSet (0 = lo, 1 = hi) and its bit there.
constexpr int CellWord(int /*column*/, int row) { return row / 6; }
constexpr int CellBit(int column, int row) { return (row / 3 % 2) * 27 + 3 * column + row % 3; }
constexpr CellSet OneCell(int column, int row) {
    const std::uint64_t bit = std::uint64_t{1} << CellBit(column, row);
    return CellWord(column, row) == 0 ? CellSet{bit, 0} : CellSet{0, bit};
}
// The cells not in `cells`.
constexpr CellSet Complement(CellSet cells) { return {~cells.lo & kAllCells.lo, ~cells.hi & kAllCells.hi}; }

// [word][bit]: the column and row of each bit of a CellSet.
constexpr std::array<std::array<std::array<Byte, 2>, 64>, 2> MakeCellsOfBits() {
    std::array<std::array<std::array<Byte, 2>, 64>, 2> cells{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) cells[CellWord(c, r)][CellBit(c, r)] = {static_cast<Byte>(c), static_cast<Byte>(r)};
    }
    return cells;
}
inline constexpr auto kCellOfBit = MakeCellsOfBits();

// Calls visit(column, row) for each cell of the set, band by band.
template <typename Visit>
void ForEachCell(CellSet cells, Visit visit) {
    for (std::uint64_t w = cells.lo; w != 0; w &= w - 1) {
        const auto& cell = kCellOfBit[0][std::countr_zero(w)];
        visit(cell[0], cell[1]);
    }
    for (std::uint64_t w = cells.hi; w != 0; w &= w - 1) {
        const auto& cell = kCellOfBit[1][std::countr_zero(w)];
        visit(cell[0], cell[1]);
    }
}

// Calls visit(column, row, digit) for each cell of the sets, which share no
// cell: set k holds the cells of digit k + 1. The digit of a cell is read
// from four sets of the bits of each cell's digit, one visit per cell.
template <typename Visit>
void ForEachCellDigit(const std::array<CellSet, 9>& byDigit, Visit visit) {
    const auto& d = byDigit;
    const CellSet bit0 = d[0] | d[2] | d[4] | d[6] | d[8], bit1 = d[1] | d[2] | d[5] | d[6];
    const CellSet bit2 = d[3] | d[4] | d[5] | d[6], bit3 = d[7] | d[8];
    const auto inWord = [&](int word, std::uint64_t cells, std::uint64_t b0, std::uint64_t b1, std::uint64_t b2,
                            std::uint64_t b3) {
        for (; cells != 0; cells &= cells - 1) {
            const int bit = std::countr_zero(cells);
            const auto& cell = kCellOfBit[word][bit];
            visit(cell[0], cell[1],
                  static_cast<int>(((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 | ((b2 >> bit) & 1) << 2 | ((b3 >> bit) & 1) << 3));
        }
    };
    inWord(0, (bit0 | bit1 | bit2 | bit3).lo, bit0.lo, bit1.lo, bit2.lo, bit3.lo);
    inWord(1, (bit0 | bit1 | bit2 | bit3).hi, bit0.hi, bit1.hi, bit2.hi, bit3.hi);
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

// The digits ruled out per cell. Entry (k, column, row) is 1 when digit k + 1
// is ruled out in that cell and 0 while it is still possible.
class ExclusionCube {
public:
    int At(int k, int column, int row) const { return Has(excluded[k] | filled, column, row) ? 1 : 0; }
    void Exclude(int k, int column, int row) { excluded[k] |= OneCell(column, row); }
    // The cell's mask value: bit k set when digit k + 1 is ruled out.
    DigitSet Digits(int column, int row) const {
        const CellSet cell = kCellUnits[column * kSide + row].cell;
        if (!(filled & cell).Empty()) return kAllExcluded;
        unsigned digits = 0;
        for (int k = 0; k < kSide; ++k) digits |= (excluded[k] & cell).Empty() ? 0U : 1U << k;
        return static_cast<DigitSet>(digits);
    }
    // The number of digits ruled out, 0..9.
    int Count(int column, int row) const;
    // The whole cube as masks, one number per cell.
    ExclusionMask Mask() const;

    // The cells where digit k + 1 is still possible.
    CellSet Possible(int k) const { return Complement(excluded[k] | filled); }
    // The cells where exactly one digit is still possible: `once` gathers the
    // cells where some digit is, `twice` those where two are.
    CellSet OneDigitLeft() const {
        CellSet once{}, twice{};
        for (int k = 0; k < kSide; ++k) {
            const CellSet p = Possible(k);
            twice |= once & p;
            once |= p;
        }
        return once & Complement(twice);
    }
    // Rules out digit d (1..9) at every peer of (column, row) and every digit
    // in the cell itself: the marks of a digit placed there.
    void MarkDigit(int d, int column, int row) {
        const CellUnits& u = kCellUnits[column * kSide + row];
        excluded[d - 1] |= u.units;
        filled |= u.cell;
    }
    // Per cell the number of digits ruled out, 0..9, as bits 0..3 in four sets.
    std::array<CellSet, 4> Counts() const;

    void Clear() { *this = ExclusionCube{}; }
    // Equal when every entry is: a filled mark and the nine digit marks of a
    // cell are the same entries.
    bool operator==(const ExclusionCube& o) const;

private:
    static bool Has(CellSet cells, int column, int row) { return !(cells & kCellUnits[column * kSide + row].cell).Empty(); }
    std::array<CellSet, kSide> excluded{};  // [digit - 1]
    CellSet filled{};
};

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
