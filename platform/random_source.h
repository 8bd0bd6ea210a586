// SPDX-License-Identifier: MIT
// The pseudo-random source behind every draw of the generators: uniform values
// u with 0 <= u < 1, one fresh value per draw.
#pragma once

#include <array>
#include <cstdint>

namespace millet {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // The next uniform value; never 1.
    virtual double NextUniform() = 0;
};

// floor(n * u) for one fresh u: 0..n-1.
inline int Draw(RandomSource& random, int n) {
    return static_cast<int>(n * random.NextUniform());
}

// The 64-bit Mersenne Twister, MT19937-64: the same numbers as
// std::mt19937_64 for every seed. It is written out because the standard
// library's refill chooses between two values with a branch on each word's
// low bit, which a processor guesses wrong half the time; here it is a mask.
class Mt19937_64 {
public:
    explicit Mt19937_64(std::uint64_t seed) { Seed(seed); }
    void Seed(std::uint64_t seed) {
        state[0] = seed;
        for (int i = 1; i < kWords; ++i) {
            state[i] = 6364136223846793005ULL * (state[i - 1] ^ (state[i - 1] >> 62)) + static_cast<std::uint64_t>(i);
        }
        next = kWords;
    }
    std::uint64_t operator()() {
        if (next == kWords) Refill();
        std::uint64_t z = state[next++];
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        return z ^ (z >> 43);
    }

private:
    static constexpr int kWords = 312, kShift = 156;
    static std::uint64_t Twist(std::uint64_t upper, std::uint64_t lower, std::uint64_t far) {
        const std::uint64_t y = (upper & 0xFFFFFFFF80000000ULL) | (lower & 0x7FFFFFFFULL);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xB5026F5AA96619E9ULL);
    }
    void Refill() {
        int i = 0;
        for (; i < kWords - kShift; ++i) state[i] = Twist(state[i], state[i + 1], state[i + kShift]);
        for (; i < kWords - 1; ++i) state[i] = Twist(state[i], state[i + 1], state[i + kShift - kWords]);
        state[kWords - 1] = Twist(state[kWords - 1], state[0], state[kShift - 1]);
        next = 0;
    }
    std::array<std::uint64_t, kWords> state{};
    int next = kWords;
};

// u is built from the top 53 bits of a 64-bit Mersenne Twister, so it is
// exact and strictly below 1 on every machine, and a seed fixes the whole
// sequence.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed = 0) : engine(seed) {}
    void Seed(std::uint64_t seed) { engine.Seed(seed); }
    double NextUniform() override { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

    // A seed taken from the clock, different from run to run.
    static std::uint64_t ClockSeed();

private:
    Mt19937_64 engine;
};

}  // namespace millet
