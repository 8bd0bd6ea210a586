// SPDX-License-Identifier: MIT
// The random source's Mersenne Twister against the standard library's: the
// same numbers for the same seed, across several refills of its state and
// after reseeding, so that every seed keeps making the same puzzles; and the
// draws of the seeded source, taken a block at a time, against the plain
// definition.
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace millet {
namespace {

TEST(Mt19937_64, GivesTheStandardSequence) {
    for (const std::uint64_t seed : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{5489}, std::uint64_t{123456789},
                                     ~std::uint64_t{0}}) {
        SCOPED_TRACE(seed);
        Mt19937_64 ours(seed);
        std::mt19937_64 standard(seed);
        for (int i = 0; i < 2000; ++i) ASSERT_EQ(ours(), standard()) << "number " << i;
    }
}

TEST(Mt19937_64, ReseedingStartsTheSequenceAgain) {
    Mt19937_64 ours(7);
    for (int i = 0; i < 500; ++i) ours();
    ours.Seed(42);
    std::mt19937_64 standard(42);
    for (int i = 0; i < 700; ++i) ASSERT_EQ(ours(), standard()) << "number " << i;
}

// The uniform value is the top 53 bits over 2^53: exact, and below 1 even for
// the largest number the engine can give.
TEST(SeededRandomSource, UniformValuesAreTheTop53BitsOfEachNumber) {
    SeededRandomSource random(99);
    std::mt19937_64 standard(99);
    for (int i = 0; i < 1000; ++i) {
        const double expected = static_cast<double>(standard() >> 11) / 9007199254740992.0;
        ASSERT_EQ(random.NextUniform(), expected) << "value " << i;
    }
    EXPECT_LT(static_cast<double>(~std::uint64_t{0} >> 11) * 0x1.0p-53, 1.0);
}

// A block of numbers taken at any point of the sequence, on a fresh state or
// one partly used, continues it exactly.
TEST(Mt19937_64, BlocksContinueTheSequenceFromAnyPoint) {
    for (const int before : {0, 1, 155, 311, 312, 313, 624}) {
        SCOPED_TRACE(before);
        Mt19937_64 ours(2024);
        std::mt19937_64 standard(2024);
        for (int i = 0; i < before; ++i) ASSERT_EQ(ours(), standard());
        std::array<std::uint64_t, Mt19937_64::kWords> block{};
        for (int round = 0; round < 3; ++round) {
            ours.NextBlock(block);
            for (int i = 0; i < Mt19937_64::kWords; ++i) ASSERT_EQ(block[i], standard()) << "round " << round << " number " << i;
        }
        for (int i = 0; i < 10; ++i) ASSERT_EQ(ours(), standard());
    }
}

// The digit of a number in integers is floor(9u) in double arithmetic for
// every number: all of them around each multiple of 2^53 that 9m crosses,
// where the product's rounding decides (the plain (9m) / 2^53 is wrong for
// some of them), at both ends of the range, and with the low 11 bits, which
// u does not use, set and clear.
TEST(DigitOfNumber, IsFloorOfNineUForEveryNumberNearTheDigitsEdges) {
    const auto plain = [](std::uint64_t number) {
        return static_cast<int>(9 * (static_cast<double>(number >> 11) * 0x1.0p-53));
    };
    std::vector<std::uint64_t> tops;  // values of the top 53 bits
    for (std::uint64_t k = 1; k <= 8; ++k) {
        const std::uint64_t edge = (k << 53) / 9;
        for (std::uint64_t m = edge - 3000; m <= edge + 3000; ++m) tops.push_back(m);
    }
    for (std::uint64_t m = 0; m < 3000; ++m) {
        tops.push_back(m);
        tops.push_back((std::uint64_t{1} << 53) - 1 - m);
    }
    int plainIntegerWrong = 0;
    for (const std::uint64_t m : tops) {
        for (const std::uint64_t low : {std::uint64_t{0}, std::uint64_t{0x7FF}}) {
            const std::uint64_t number = m << 11 | low;
            ASSERT_EQ(DigitOfNumber(number), plain(number)) << "top bits " << m;
        }
        plainIntegerWrong += static_cast<int>((9 * m) >> 53) != plain(m << 11) ? 1 : 0;
    }
    EXPECT_GT(plainIntegerWrong, 0) << "the edges tested are where rounding matters";
}

// The values as the plain definition makes them: one number of the standard
// twister per value, u its top 53 bits over 2^53.
class StandardValues {
public:
    explicit StandardValues(std::uint64_t seed) : standard(seed) {}
    double Uniform() { return static_cast<double>(standard() >> 11) / 9007199254740992.0; }
    int Below(int n) { return static_cast<int>(n * Uniform()); }
    int DigitAmong(unsigned allowed) {
        int d = 0;
        do {
            d = Below(9) + 1;
        } while (((allowed >> (d - 1)) & 1) == 0);
        return d;
    }

private:
    std::mt19937_64 standard;
};

// Every kind of draw of the seeded source, mixed, against the definition:
// thousands of blocks' worth, with digit draws of one allowed digit (nine
// values each on average) so that blocks run out inside a draw at every
// offset, and reseeding in the middle of a block.
TEST(SeededRandomSource, EveryDrawTakesTheValuesInOrderAcrossBlocks) {
    SeededRandomSource ours(5);
    StandardValues expected(5);
    std::mt19937 choose(17);
    for (int step = 0; step < 200000; ++step) {
        SCOPED_TRACE(step);
        if (step == 120001) {
            ours.Seed(77);
            expected = StandardValues(77);
        }
        switch (choose() % 8) {
            case 0: ASSERT_EQ(ours.NextUniform(), expected.Uniform()); break;
            case 1: ASSERT_EQ(ours.DrawBelow(2), expected.Below(2)); break;
            case 2: ASSERT_EQ(ours.DrawBelow(4), expected.Below(4)); break;
            case 3: ASSERT_EQ(ours.DrawBelow(9), expected.Below(9)); break;
            case 4: {
                const unsigned one = 1u << (choose() % 9);
                ASSERT_EQ(ours.DrawDigitAmong(one), expected.DigitAmong(one));
                break;
            }
            default: {
                const unsigned allowed = 1 + choose() % 511;
                ASSERT_EQ(ours.DrawDigitAmong(allowed), expected.DigitAmong(allowed));
                break;
            }
        }
    }
}

// A source that is not the seeded one: the same values, but only through
// NextUniform.
class ThroughNextUniform : public RandomSource {
public:
    explicit ThroughNextUniform(std::uint64_t seed) : inner(seed) {}
    double NextUniform() override { return inner.NextUniform(); }

private:
    SeededRandomSource inner;
};

// The generators' draws give the same results whether they take the seeded
// source's inlined path or go through NextUniform.
TEST(Draws, TheSameOnTheSeededSourceAndThroughNextUniform) {
    SeededRandomSource seeded(31);
    ThroughNextUniform other(31);
    Draws fast(seeded), plain(other);
    std::mt19937 choose(3);
    for (int step = 0; step < 20000; ++step) {
        if (choose() % 2 == 0) {
            const int n = 2 + static_cast<int>(choose() % 8);
            ASSERT_EQ(fast.Below(n), plain.Below(n)) << "step " << step;
        } else {
            const unsigned allowed = 1 + choose() % 511;
            ASSERT_EQ(fast.DigitAmong(allowed), plain.DigitAmong(allowed)) << "step " << step;
        }
    }
}

}  // namespace
}  // namespace millet
