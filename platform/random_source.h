// SPDX-License-Identifier: MIT
// The pseudo-random source behind every draw of the generators: uniform values
// u with 0 <= u < 1, one fresh value per draw.
#pragma once

#include <cstdint>
#include <random>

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

// A 64-bit Mersenne Twister. u is built from its top 53 bits, so it is exact
// and strictly below 1 on every machine, and a seed fixes the whole sequence.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed = 0) : engine(seed) {}
    void Seed(std::uint64_t seed) { engine.seed(seed); }
    double NextUniform() override { return static_cast<double>(engine() >> 11) * 0x1.0p-53; }

    // A seed taken from the clock, different from run to run.
    static std::uint64_t ClockSeed();

private:
    std::mt19937_64 engine;
};

}  // namespace millet
