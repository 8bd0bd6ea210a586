// SPDX-License-Identifier: MIT
// Clock seeding of the random source, and its blocks of values.
#include "platform/random_source.h"

#include <chrono>

namespace millet {

std::uint64_t SeededRandomSource::ClockSeed() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count();
    // Mix the bits so that seeds taken close together still differ widely.
    std::uint64_t z = static_cast<std::uint64_t>(ticks) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

void SeededRandomSource::NextBlock() {
    engine.NextBlock(numbers);
#if MILLET_RANDOM_PAIRS
    // DigitOfNumber, two numbers at a time, with 9m as m + 8m
    for (int i = 0; i < kBlock; i += 2) {
        const NumberPair m = LoadPair(&numbers[i]) >> 11;
        const NumberPair digits = (m + (m << 3) + 4) >> 53;
        digitOf[i] = static_cast<std::uint8_t>(digits[0]);
        digitOf[i + 1] = static_cast<std::uint8_t>(digits[1]);
    }
#else
    for (int i = 0; i < kBlock; ++i) digitOf[i] = static_cast<std::uint8_t>(DigitOfNumber(numbers[i]));
#endif
    next = 0;
}

}  // namespace millet
