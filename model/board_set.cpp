// Exclusion marking and masks for one board set.
//
// The cube is a flat block of 9 planes of 81 bytes, one plane per digit, each
// in cell order column * 9 + row; the mask is 81 16-bit values in the same
// cell order. Marking one digit stores the 9 entries of its own cell and the
// entry of its digit plane at its 20 peers, taken from a table. With a memo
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

constexpr int kPeerCount = 20;

// The 20 peers of every cell, by cell index: the other cells of its row, of
// its column, and the four cells of its box that share neither.
struct PeerTable {
    std::array<std::array<Byte, kPeerCount>, kCells> of{};
};

constexpr PeerTable MakePeerTable() {
    PeerTable table{};
    for (int c = 0; c < kSide; ++c) {
        for (int r = 0; r < kSide; ++r) {
            auto& peers = table.of[CellIndex(c, r)];
            int n = 0;
            for (int x = 0; x < kSide; ++x) {
                if (x != c) peers[n++] = static_cast<Byte>(CellIndex(x, r));
            }
            for (int y = 0; y < kSide; ++y) {
                if (y != r) peers[n++] = static_cast<Byte>(CellIndex(c, y));
            }
            const int bc = c - c % 3, br = r - r % 3;
            for (int x = bc; x < bc + 3; ++x) {
                for (int y = br; y < br + 3; ++y) {
                    if (x != c && y != r) peers[n++] = static_cast<Byte>(CellIndex(x, y));
                }
            }
        }
    }
    return table;
}

constexpr PeerTable kPeers = MakePeerTable();

// The arrays as the flat blocks of bytes they are.
Byte* Bytes(ExclusionCube& cube) { return reinterpret_cast<Byte*>(&cube); }
const Byte* Bytes(const ExclusionCube& cube) { return reinterpret_cast<const Byte*>(&cube); }
const Byte* Bytes(const Grid& grid) { return reinterpret_cast<const Byte*>(&grid); }
Byte* Bytes(Grid& grid) { return reinterpret_cast<Byte*>(&grid); }

// The 29 marks of `digit` standing at `cell`; with `bits`, the same marks in
// the per-cell condensed form.
inline void MarkCell(Byte* cube, std::uint16_t* bits, int cell, int digit) {
    for (int e = 0; e < kSide; ++e) cube[e * kCells + cell] = 1;
    Byte* plane = cube + (digit - 1) * kCells;
    const auto& peers = kPeers.of[cell];
    for (const Byte p : peers) plane[p] = 1;
    if (bits != nullptr) {
        const auto weight = static_cast<std::uint16_t>(1u << (digit - 1));
        bits[cell] = static_cast<std::uint16_t>(kAllExcluded);
        for (const Byte p : peers) bits[p] = static_cast<std::uint16_t>(bits[p] | weight);
    }
}

}  // namespace

void BoardSet::MarkExclusions() const {
    Byte* cube = Bytes(excluded);
    const Byte* g = Bytes(grid);
    if (memo == nullptr) {
        for (int i = 0; i < kCells; ++i) {
            if (g[i] != 0) MarkCell(cube, nullptr, i, g[i]);
        }
        return;
    }
    MarkMemo& m = *memo;
    Byte* marked = Bytes(m.marked);
    std::uint16_t* bits = m.keepsBits ? m.bits.data() : nullptr;
    // A cell whose digit was removed keeps its marks and its memo entry, so the
    // same digit put back needs nothing; another digit adds its own marks.
    const auto visit = [&](int i) {
        const Byte d = g[i];
        if (d == 0 || d == marked[i]) return;
        if (marked[i] != 0) m.exact = false;
        MarkCell(cube, bits, i, d);
        marked[i] = d;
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
    if (mask == nullptr) return;
    if (memo != nullptr && memo->keepsBits) {
        static_assert(sizeof(memo->bits) == sizeof(ExclusionMask));
        std::memcpy(mask, memo->bits.data(), sizeof(ExclusionMask));
        return;
    }
    MaskFromCube(excluded, *mask);
}

void BoardSet::ClearExclusions() const {
    std::memset(Bytes(excluded), 0, sizeof(ExclusionCube));
    if (memo != nullptr) {
        std::memset(Bytes(memo->marked), 0, sizeof(Grid));
        if (memo->keepsBits) memo->bits.fill(0);
        memo->exact = true;
    }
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
