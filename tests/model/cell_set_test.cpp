// SPDX-License-Identifier: MIT
// The two lanes of a cell set: the vector form the engine is built with and
// the plain form for other compilers give the same words for every operator,
// and no operator carries or shifts a bit from one lane into the other.
#include "model/cell_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace millet {
namespace {

using Words = std::pair<std::uint64_t, std::uint64_t>;

template <typename Both>
Words Of(Both v) {
    const std::uint64_t lo = v[0], hi = v[1];
    return {lo, hi};
}

constexpr std::uint64_t kAll = ~std::uint64_t{0};

// Words at the edges: all bits, none, the top bit alone, the bottom bit, and
// a few mixed patterns in the lanes of the cell sets.
const std::vector<Words> kOperands = {
    {0, 0}, {kAll, 0}, {0, kAll}, {kAll, kAll}, {std::uint64_t{1} << 63, 1},
    {1, std::uint64_t{1} << 63}, {0x0123456789ABCDEF, 0xFEDCBA9876543210}, {kBandBits, kLoBits},
};

TEST(Lanes, PlainAndVectorFormsAgreeOnEveryOperator) {
    for (const Words& a : kOperands) {
        for (const Words& b : kOperands) {
            const Lanes va = MakeLanes(a.first, a.second), vb = MakeLanes(b.first, b.second);
            const PlainLanes pa{{a.first, a.second}}, pb{{b.first, b.second}};
            SCOPED_TRACE(testing::Message() << std::hex << a.first << "," << a.second << " and " << b.first << ","
                                            << b.second);
            EXPECT_EQ(Of(va | vb), Of(pa | pb));
            EXPECT_EQ(Of(va & vb), Of(pa & pb));
            EXPECT_EQ(Of(va ^ vb), Of(pa ^ pb));
            EXPECT_EQ(Of(va + vb), Of(pa + pb));
            EXPECT_EQ(Of(va - vb), Of(pa - pb));
            EXPECT_EQ(Of(va | b.first), Of(pa | b.first));
            EXPECT_EQ(Of(va & b.first), Of(pa & b.first));
            EXPECT_EQ(Of(va + b.first), Of(pa + b.first));
            EXPECT_EQ(Of(va - b.first), Of(pa - b.first));
            Lanes vc = va;
            PlainLanes pc = pa;
            vc |= vb;
            pc |= pb;
            EXPECT_EQ(Of(vc), Of(pc));
        }
        const Lanes va = MakeLanes(a.first, a.second);
        const PlainLanes pa{{a.first, a.second}};
        EXPECT_EQ(Of(~va), Of(~pa));
        for (const int n : {1, 8, 27, 63}) {
            EXPECT_EQ(Of(va << n), Of(pa << n)) << n;
            EXPECT_EQ(Of(va >> n), Of(pa >> n)) << n;
        }
    }
}

// Each lane is a word of its own: a carry, a borrow or a shifted bit at a
// lane's edge is lost, never moved into the other lane.
TEST(Lanes, NothingCrossesFromOneLaneToTheOther) {
    const std::uint64_t top = std::uint64_t{1} << 63;
    EXPECT_EQ(Of(MakeLanes(kAll, 0) + 1), (Words{0, 1}));
    EXPECT_EQ(Of(MakeLanes(kAll, 0) + MakeLanes(1, 0)), (Words{0, 0}));
    EXPECT_EQ(Of(MakeLanes(0, 1) - MakeLanes(1, 0)), (Words{kAll, 1}));
    EXPECT_EQ(Of(MakeLanes(top, 0) << 1), (Words{0, 0}));
    EXPECT_EQ(Of(MakeLanes(0, 1) >> 1), (Words{0, 0}));
    const PlainLanes plainTop{{top, 0}}, plainOne{{0, 1}};
    EXPECT_EQ(Of(plainTop << 1), (Words{0, 0}));
    EXPECT_EQ(Of(plainOne >> 1), (Words{0, 0}));
    EXPECT_EQ(Of(PlainLanes{{kAll, 0}} + PlainLanes{{1, 0}}), (Words{0, 0}));
}

// A cell set reads its words back, compares by its cells, and the cells of a
// board fill exactly the bits of the layout.
TEST(CellSet, WordsEmptinessAndEquality) {
    const CellSet a{5, 0}, b{0, 5};
    EXPECT_EQ(a.Lo(), 5U);
    EXPECT_EQ(b.Hi(), 5U);
    EXPECT_FALSE(a.Empty());
    EXPECT_FALSE(b.Empty());
    EXPECT_TRUE(CellSet{}.Empty());
    EXPECT_FALSE(a == b);
    EXPECT_TRUE((a | b) == (CellSet{5, 5}));
    EXPECT_TRUE(Without(a | b, a) == b);
    CellSet all{};
    for (int c = 0; c < 9; ++c) {
        for (int r = 0; r < 9; ++r) all |= OneCell(c, r);
    }
    EXPECT_TRUE(all == kAllCells);
    EXPECT_TRUE(Complement(all).Empty());
}

}  // namespace
}  // namespace millet
