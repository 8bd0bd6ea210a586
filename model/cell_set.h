// SPDX-License-Identifier: MIT
// A set of the board's 81 cells, one bit a cell in two 64-bit words that are
// worked on side by side.
//
// With GCC and Clang the two words are the lanes of one 128-bit vector
// (their vector extensions), so every operation on a set is one wide
// operation on any x86-64 processor (SSE2) and on other processors with
// 128-bit vectors, whatever the optimisation level; elsewhere, or with
// MILLET_PLAIN_LANES defined, a pair of words with the same operators does
// the work word by word. The bit layout is described at CellSet.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace millet {

// Marks a function or lambda that is to be inlined at any optimisation level:
// the engine's inner steps are written as straight-line code on whole sets,
// and are only fast when nothing of them is left as a call.
#if defined(__GNUC__)
#define MILLET_ALWAYS_INLINE __attribute__((always_inline))
#else
#define MILLET_ALWAYS_INLINE
#endif

// Calls f(k) for k = 0..8 (the digits 1..9), written out as nine calls
// rather than as a loop, so that the work on nine digits is straight-line
// code whatever the compiler would unroll.
template <typename F>
MILLET_ALWAYS_INLINE inline void ForNineDigits(F&& f) {
    [&]<int... k>(std::integer_sequence<int, k...>) MILLET_ALWAYS_INLINE { (f(k), ...); }
    (std::make_integer_sequence<int, 9>{});
}

// Two 64-bit lanes, one word after the other, with the operators of the
// vector type below: the plain form for compilers without vector extensions.
struct PlainLanes {
    std::uint64_t w[2];

    constexpr std::uint64_t operator[](int i) const { return w[i]; }
    friend constexpr PlainLanes operator|(PlainLanes a, PlainLanes b) { return {{a.w[0] | b.w[0], a.w[1] | b.w[1]}}; }
    friend constexpr PlainLanes operator&(PlainLanes a, PlainLanes b) { return {{a.w[0] & b.w[0], a.w[1] & b.w[1]}}; }
    friend constexpr PlainLanes operator^(PlainLanes a, PlainLanes b) { return {{a.w[0] ^ b.w[0], a.w[1] ^ b.w[1]}}; }
    friend constexpr PlainLanes operator+(PlainLanes a, PlainLanes b) { return {{a.w[0] + b.w[0], a.w[1] + b.w[1]}}; }
    friend constexpr PlainLanes operator-(PlainLanes a, PlainLanes b) { return {{a.w[0] - b.w[0], a.w[1] - b.w[1]}}; }
    friend constexpr PlainLanes operator|(PlainLanes a, std::uint64_t b) { return a | PlainLanes{{b, b}}; }
    friend constexpr PlainLanes operator&(PlainLanes a, std::uint64_t b) { return a & PlainLanes{{b, b}}; }
    friend constexpr PlainLanes operator+(PlainLanes a, std::uint64_t b) { return a + PlainLanes{{b, b}}; }
    friend constexpr PlainLanes operator-(PlainLanes a, std::uint64_t b) { return a - PlainLanes{{b, b}}; }
    friend constexpr PlainLanes operator~(PlainLanes a) { return {{~a.w[0], ~a.w[1]}}; }
    friend constexpr PlainLanes operator<<(PlainLanes a, int n) { return {{a.w[0] << n, a.w[1] << n}}; }
    friend constexpr PlainLanes operator>>(PlainLanes a, int n) { return {{a.w[0] >> n, a.w[1] >> n}}; }
    // Word by word: g++ 12 evaluating the tables of cell sets at compile time
    // loses the result of `*this = *this | b` there.
    constexpr PlainLanes& operator|=(PlainLanes b) {
        w[0] |= b.w[0];
        w[1] |= b.w[1];
        return *this;
    }
};

#if defined(__GNUC__) && !defined(MILLET_PLAIN_LANES)
// Two 64-bit words as one vector: operators work lane by lane, a plain
// number on one side stands for itself in both lanes.
using Lanes = std::uint64_t __attribute__((vector_size(16)));
constexpr Lanes MakeLanes(std::uint64_t lo, std::uint64_t hi) { return Lanes{lo, hi}; }
#else
using Lanes = PlainLanes;
constexpr Lanes MakeLanes(std::uint64_t lo, std::uint64_t hi) { return Lanes{{lo, hi}}; }
#endif

// A set of cells, one bit a cell, in two words. Each band of three rows takes
// 27 bits: bands 0 and 1 are bits 0..26 and 27..53 of `Lo()`, band 2 bits
// 0..26 of `Hi()`. Within its band, cell (c, r) is bit 3c + r % 3, so the
// three cells of a column in one box are three bits in a row, and a box is
// nine: boxes are the 9-bit fields from bit 0 of each band.
//
// Reading a word (Lo, Hi, Empty, ==) is for run time only: Clang cannot take
// a vector's lane apart in a constant expression, while building sets can.
struct CellSet {
    Lanes v = MakeLanes(0, 0);

    constexpr CellSet() = default;
    constexpr CellSet(Lanes lanes) : v(lanes) {}
    constexpr CellSet(std::uint64_t lo, std::uint64_t hi) : v(MakeLanes(lo, hi)) {}

    std::uint64_t Lo() const { return v[0]; }
    std::uint64_t Hi() const { return v[1]; }

    constexpr CellSet operator|(CellSet o) const { return v | o.v; }
    constexpr CellSet operator&(CellSet o) const { return v & o.v; }
    constexpr CellSet operator^(CellSet o) const { return v ^ o.v; }
    constexpr CellSet& operator|=(CellSet o) {
        v |= o.v;
        return *this;
    }
    bool Empty() const {
#if defined(__SSE2__) && defined(__GNUC__) && !defined(MILLET_PLAIN_LANES)
        // One compare and one mask of the sixteen bytes, without taking
        // the lanes apart.
        const __m128i x = reinterpret_cast<__m128i>(v);
        return _mm_movemask_epi8(_mm_cmpeq_epi8(x, _mm_setzero_si128())) == 0xFFFF;
#else
        return (Lo() | Hi()) == 0;
#endif
    }
    bool operator==(CellSet o) const { return (*this ^ o).Empty(); }
};

constexpr std::uint64_t kBandBits = (std::uint64_t{1} << 27) - 1;
constexpr std::uint64_t kLoBits = kBandBits | kBandBits << 27;
constexpr CellSet kAllCells{kLoBits, kBandBits};

// The word of cell (c, r) in a CellSet (0 = lo, 1 = hi) and its bit there.
constexpr int CellWord(int /*column*/, int row) { return row / 6; }
constexpr int CellBit(int column, int row) { return (row / 3 % 2) * 27 + 3 * column + row % 3; }
constexpr CellSet OneCell(int column, int row) {
    const std::uint64_t bit = std::uint64_t{1} << CellBit(column, row);
    return CellWord(column, row) == 0 ? CellSet{bit, 0} : CellSet{0, bit};
}
// The cells of `cells` that are not in `minus`.
constexpr CellSet Without(CellSet cells, CellSet minus) { return cells.v & ~minus.v; }
// The cells not in `cells`.
constexpr CellSet Complement(CellSet cells) { return Without(kAllCells, cells); }

// [word][bit]: the column and row of each bit of a CellSet.
constexpr std::array<std::array<std::array<std::uint8_t, 2>, 64>, 2> MakeCellsOfBits() {
    std::array<std::array<std::array<std::uint8_t, 2>, 64>, 2> cells{};
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) {
            cells[CellWord(c, r)][CellBit(c, r)] = {static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(r)};
        }
    }
    return cells;
}
inline constexpr auto kCellOfBit = MakeCellsOfBits();

// Calls visit(column, row) for each cell of the set, band by band.
template <typename Visit>
void ForEachCell(CellSet cells, Visit visit) {
    for (std::uint64_t w = cells.Lo(); w != 0; w &= w - 1) {
        const auto& cell = kCellOfBit[0][std::countr_zero(w)];
        visit(cell[0], cell[1]);
    }
    for (std::uint64_t w = cells.Hi(); w != 0; w &= w - 1) {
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
    const CellSet all = bit0 | bit1 | bit2 | bit3;
    const auto inWord = [&](int word) {
        const std::uint64_t b0 = bit0.v[word], b1 = bit1.v[word], b2 = bit2.v[word], b3 = bit3.v[word];
        for (std::uint64_t cells = all.v[word]; cells != 0; cells &= cells - 1) {
            const int bit = std::countr_zero(cells);
            const auto& cell = kCellOfBit[word][bit];
            visit(cell[0], cell[1],
                  static_cast<int>(((b0 >> bit) & 1) | ((b1 >> bit) & 1) << 1 | ((b2 >> bit) & 1) << 2 | ((b3 >> bit) & 1) << 3));
        }
    };
    inWord(0);
    inWord(1);
}

}  // namespace millet
