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

namespace {

// The next block's numbers and digits. On x86-64 this is made twice over in
// the program, with the processor's baseline two numbers at a time and with
// AVX2 four at a time, and the loader picks the one the processor can run;
// the numbers are the same either way. (A free function: Clang 14 calls a
// member function made this way on the wrong object.)
#if defined(__x86_64__) && defined(__GNUC__) && defined(__ELF__)
__attribute__((target_clones("avx2", "default")))
#endif
void MakeBlock(Mt19937_64& engine, std::array<std::uint64_t, Mt19937_64::kWords>& numbers,
               std::array<std::uint8_t, Mt19937_64::kWords>& digitOf) {
    engine.NextBlock(numbers);
    for (int i = 0; i < Mt19937_64::kWords; ++i) digitOf[i] = static_cast<std::uint8_t>(DigitOfNumber(numbers[i]));
}

}  // namespace

void SeededRandomSource::NextBlock() {
    MakeBlock(engine, numbers, digitOf);
    next = 0;
}

}  // namespace millet
