// SPDX-License-Identifier: MIT
// Exclusion marking and masks for one board set.
//
// The cube is a flat block of 9 planes of 81 bytes, one plane per digit, each
// in cell order column * 9 + row; the mask is 81 16-bit values in the same
// cell order. Marking one digit stores the 9 entries of its own cell and the
// entry of its digit plane at its 20 peers. With a memo
// only the cells whose digit changed since the last marking are visited, found
// eight cells at a time by comparing the grid with the memo's copy.
#include "model/board_set.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace millet {
namespace {

// Where each cell lies: its column and row, and the four cells of its box
// that share neither.
struct CellPlace {
    Byte column, row;
    std::array<Byte, 4> boxOthers;
};

constexpr std::array<CellPlace, kCells> MakePlaces() {
    std::array<CellPlace, kCells> places{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            CellPlace& place = places[CellIndex(c, r)];
            place.column = static_cast<Byte>(c);
            place.row = static_cast<Byte>(r);
            const int bc = c - c % 3, br = r - r % 3;
            int n = 0;
            for (int x = bc; x < bc + 3; ++x) {
                for (int y = br; y < br + 3; ++y) {
                    if (x != c && y != r) place.boxOthers[n++] = static_cast<Byte>(CellIndex(x, y));
                }
            }
        }
    }
    return places;
}

constexpr std::array<CellPlace, kCells> kPlaces = MakePlaces();

// The arrays as the flat blocks of bytes they are.
Byte* Bytes(ExclusionCube& cube) { return reinterpret_cast<Byte*>(&cube); }
const Byte* Bytes(const ExclusionCube& cube) { return reinterpret_cast<const Byte*>(&cube); }
const Byte* Bytes(const Grid& grid) { return reinterpret_cast<const Byte*>(&grid); }
Byte* Bytes(Grid& grid) { return reinterpret_cast<Byte*>(&grid); }

// The 29 marks of `digit` standing at `cell`: its nine entries, and its digit
// plane along the row and down the column (both through the cell itself) and
// at the four box cells that share neither. Every loop has a fixed count, so
// each store is written out; the column, nine consecutive bytes, is two stores.
inline void MarkCell(Byte* cube, int cell, int digit) {
    const CellPlace& place = kPlaces[cell];
    for (int e = 0; e < kSide; ++e) cube[e * kCells + cell] = 1;
    Byte* plane = cube + (digit - 1) * kCells;
    for (int x = 0; x < kSide; ++x) plane[x * kSide + place.row] = 1;
    std::memset(plane + place.column * kSide, 1, kSide);
    for (const Byte other : place.boxOthers) plane[other] = 1;
}

}  // namespace

void BoardSet::MarkExclusions() const {
    Byte* cube = Bytes(excluded);
    const Byte* g = Bytes(grid);
    if (memo == nullptr) {
        for (int i = 0; i < kCells; ++i) {
            if (g[i] != 0) MarkCell(cube, i, g[i]);
        }
        return;
    }
    MarkMemo& m = *memo;
    Byte* marked = Bytes(m.marked);
    // A cell whose digit was removed keeps its marks and its memo entry, so the
    // same digit put back needs nothing; another digit adds its own marks.
    const auto visit = [&](int i) {
        const Byte d = g[i];
        if (d == 0 || d == marked[i]) return;
        if (marked[i] != 0) m.exact = false;
        MarkCell(cube, i, d);
        marked[i] = d;
        m.empty = false;
    };
    int i = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; i + 8 <= kCells; i += 8) {
            std::uint64_t now = 0, before = 0;
            std::memcpy(&now, g + i, 8);
            std::memcpy(&before, marked + i, 8);
            std::uint64_t changed = now ^ before;
            while (changed != 0) {
                const int byte = std::countr_zero(changed) >> 3;
                visit(i + byte);
                changed &= ~(std::uint64_t{0xFF} << (byte * 8));
            }
        }
    }
    for (; i < kCells; ++i) visit(i);
}

void BoardSet::BuildExclusionMask() const {
    if (mask != nullptr) MaskFromCube(excluded, *mask);
}

void BoardSet::ClearExclusions() const {
    std::memset(Bytes(excluded), 0, sizeof(ExclusionCube));
    if (memo != nullptr) {
        std::memset(Bytes(memo->marked), 0, sizeof(Grid));
        memo->exact = true;
        memo->empty = true;
    }
}

namespace {

// Per byte of v: 0x80 where the byte is not 0, else 0.
constexpr std::uint64_t NonzeroBytes(std::uint64_t v) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
    return (((v & kLow7) + kLow7) | v) & ~kLow7;
}

// True when every digit of `marked` stands in the same cell of `grid`.
bool MarkedDigitsStandIn(const Grid& marked, const Grid& grid) {
    const Byte* m = Bytes(marked);
    const Byte* g = Bytes(grid);
    int i = 0;
    for (; i + 8 <= kCells; i += 8) {
        std::uint64_t a = 0, b = 0;
        std::memcpy(&a, m + i, 8);
        std::memcpy(&b, g + i, 8);
        if ((NonzeroBytes(a ^ b) & NonzeroBytes(a)) != 0) return false;
    }
    for (; i < kCells; ++i) {
        if (m[i] != 0 && m[i] != g[i]) return false;
    }
    return true;
}

}  // namespace

bool BoardSet::AdoptMarks(const BoardSet& source) const {
    if (memo == nullptr || source.memo == nullptr) return false;
    if (!memo->empty || !source.memo->exact) return false;
    if (!MarkedDigitsStandIn(source.memo->marked, grid)) return false;
    std::memcpy(Bytes(excluded), Bytes(source.excluded), sizeof(ExclusionCube));
    memo->marked = source.memo->marked;
    memo->exact = true;
    memo->empty = source.memo->empty;
    return true;
}

void MaskFromCubeScalar(const ExclusionCube& cube, ExclusionMask& mask) {
    static constexpr std::array<std::int16_t, kSide> kWeight{1, 2, 4, 8, 16, 32, 64, 128, 256};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            std::int16_t m = 0;
            for (int k = 0; k < kSide; ++k) {
                m = static_cast<std::int16_t>(m + cube[k][c][r] * kWeight[k]);
            }
            mask[c][r] = m;
        }
    }
}

// Sixteen cells at a time: the low byte of each mask gathers planes 0..7
// (each entry 0 or 1, shifted within its byte), the high byte is plane 8, and
// interleaving the two gives the 16-bit masks. The last cell is done alone so
// that no load reaches past the cube.
void MaskFromCube(const ExclusionCube& cube, ExclusionMask& mask) {
#if defined(__SSE2__)
    const Byte* x = Bytes(cube);
    Byte* out = reinterpret_cast<Byte*>(&mask);  // two bytes per cell
    int i = 0;
    for (; i + 16 <= kCells; i += 16) {
        const auto plane = [&](int k) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + k * kCells + i));
        };
        __m128i low = plane(0);
        low = _mm_or_si128(low, _mm_slli_epi16(plane(1), 1));
        low = _mm_or_si128(low, _mm_slli_epi16(plane(2), 2));
        low = _mm_or_si128(low, _mm_slli_epi16(plane(3), 3));
        low = _mm_or_si128(low, _mm_slli_epi16(plane(4), 4));
        low = _mm_or_si128(low, _mm_slli_epi16(plane(5), 5));
        low = _mm_or_si128(low, _mm_slli_epi16(plane(6), 6));
        low = _mm_or_si128(low, _mm_slli_epi16(plane(7), 7));
        const __m128i high = plane(8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i), _mm_unpacklo_epi8(low, high));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 2 * i + 16), _mm_unpackhi_epi8(low, high));
    }
    for (; i < kCells; ++i) {
        int m = 0;
        for (int k = 0; k < kSide; ++k) m |= x[k * kCells + i] << k;
        mask[i / kSide][i % kSide] = static_cast<std::int16_t>(m);
    }
#else
    MaskFromCubeScalar(cube, mask);
#endif
}

void CountExclusions(const ExclusionCube& cube, Grid& counts) {
    const Byte* x = Bytes(cube);
    Byte* out = Bytes(counts);
    int i = 0;
#if defined(__SSE2__)
    for (; i + 16 <= kCells; i += 16) {
        __m128i sum = _mm_setzero_si128();
        for (int k = 0; k < kSide; ++k) {
            sum = _mm_add_epi8(sum, _mm_loadu_si128(reinterpret_cast<const __m128i*>(x + k * kCells + i)));
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), sum);
    }
#endif
    for (; i < kCells; ++i) {
        int n = 0;
        for (int k = 0; k < kSide; ++k) n += x[k * kCells + i];
        out[i] = static_cast<Byte>(n);
    }
}

}  // namespace millet
