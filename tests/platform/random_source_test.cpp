// SPDX-License-Identifier: MIT
// The random source's Mersenne Twister against the standard library's: the
// same numbers for the same seed, across several refills of its state and
// after reseeding, so that every seed keeps making the same puzzles.
#include "platform/random_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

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

}  // namespace
}  // namespace millet
