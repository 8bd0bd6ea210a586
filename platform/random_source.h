// SPDX-License-Identifier: MIT
// The pseudo-random source behind every draw of the generators: uniform values
// u with 0 <= u < 1, one fresh value per draw.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

namespace millet {

// The twister's block is worked two numbers at a time, in the two 64-bit
// lanes of one vector with GCC and Clang (their vector extensions; SSE2 on
// any x86-64 processor), written out rather than left to the vectoriser so
// that a distribution's -O2 runs the same code as the Release build; other
// compilers, or with MILLET_PLAIN_LANES defined, work word by word.
#if defined(__GNUC__) && !defined(MILLET_PLAIN_LANES)
#define MILLET_RANDOM_INLINE __attribute__((always_inline))
#define MILLET_RANDOM_PAIRS 1
using NumberPair = std::uint64_t __attribute__((vector_size(16)));
MILLET_RANDOM_INLINE inline NumberPair LoadPair(const std::uint64_t* at) {
    NumberPair pair;
    std::memcpy(&pair, at, sizeof pair);
    return pair;
}
MILLET_RANDOM_INLINE inline void StorePair(std::uint64_t* at, NumberPair pair) { std::memcpy(at, &pair, sizeof pair); }
#else
#define MILLET_RANDOM_INLINE
#define MILLET_RANDOM_PAIRS 0
#endif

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
    static constexpr int kWords = 312;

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
        return Temper(state[next++]);
    }
    // The next kWords numbers, in order: what kWords calls would give. When
    // the state is used up, as it is after seeding and after every whole
    // block, it is refilled and tempered in one loop without a branch.
    MILLET_RANDOM_INLINE void NextBlock(std::array<std::uint64_t, kWords>& out) {
        if (next != kWords) {
            for (auto& x : out) x = (*this)();
            return;
        }
        Refill();
#if MILLET_RANDOM_PAIRS
        for (int i = 0; i < kWords; i += 2) StorePair(&out[i], Temper(LoadPair(&state[i])));
#else
        for (int i = 0; i < kWords; ++i) out[i] = Temper(state[i]);
#endif
        next = kWords;
    }

private:
    static constexpr int kShift = 156;
    // On one number or on a pair.
    template <typename Number>
    MILLET_RANDOM_INLINE static Number Temper(Number z) {
        z ^= (z >> 29) & 0x5555555555555555ULL;
        z ^= (z << 17) & 0x71D67FFFEDA60000ULL;
        z ^= (z << 37) & 0xFFF7EEE000000000ULL;
        return z ^ (z >> 43);
    }
    template <typename Number>
    MILLET_RANDOM_INLINE static Number Twist(Number upper, Number lower, Number far) {
        const Number y = (upper & 0xFFFFFFFF80000000ULL) | (lower & 0x7FFFFFFFULL);
        return far ^ (y >> 1) ^ ((0 - (y & 1)) & 0xB5026F5AA96619E9ULL);
    }
    // Each word from itself, the next word as it was and the word kShift on
    // (by then new when that wraps round): a pair reads both of its next
    // words before it stores.
    MILLET_RANDOM_INLINE void Refill() {
        int i = 0;
#if MILLET_RANDOM_PAIRS
        static_assert((kWords - kShift) % 2 == 0);
        for (; i < kWords - kShift; i += 2) {
            StorePair(&state[i], Twist(LoadPair(&state[i]), LoadPair(&state[i + 1]), LoadPair(&state[i + kShift])));
        }
        for (; i + 2 <= kWords - 1; i += 2) {
            StorePair(&state[i], Twist(LoadPair(&state[i]), LoadPair(&state[i + 1]), LoadPair(&state[i + kShift - kWords])));
        }
#else
        for (; i < kWords - kShift; ++i) state[i] = Twist(state[i], state[i + 1], state[i + kShift]);
#endif
        for (; i < kWords - 1; ++i) state[i] = Twist(state[i], state[i + 1], state[i + kShift - kWords]);
        state[kWords - 1] = Twist(state[kWords - 1], state[0], state[kShift - 1]);
        next = 0;
    }
    std::array<std::uint64_t, kWords> state{};
    int next = kWords;
};

// floor(9u) for the u made from a 64-bit number (its top 53 bits m over
// 2^53), in integers: (9m + 4) / 2^53, rounded down. The product 9u in double
// arithmetic rounds 9m to 53 bits, by at most 4 below 2^56, and that can
// carry it up to the next multiple of 2^53; the 4 added stands for that
// rounding exactly, since no multiple of 9 lies where the two differ
// (within 4 below a multiple of 2^53 but outside its rounding reach).
constexpr int DigitOfNumber(std::uint64_t number) { return static_cast<int>(((number >> 11) * 9 + 4) >> 53); }

// u is built from the top 53 bits of a 64-bit Mersenne Twister, so it is
// exact and strictly below 1 on every machine, and a seed fixes the whole
// sequence.
//
// The twister's numbers are taken a block at a time, tempered in one loop,
// and beside each number its digit floor(9u) is worked out in advance, so
// that a draw is a load and the loop of a digit drawn until it is allowed
// (DrawDigitAmong) has nothing on its path but the test. The members below
// NextUniform are not virtual, so callers that know they hold this source
// (see Draws) get them inlined; every one of them takes the values in the
// same order as NextUniform would.
class SeededRandomSource final : public RandomSource {
public:
    explicit SeededRandomSource(std::uint64_t seed = 0) : engine(seed) {}
    void Seed(std::uint64_t seed) {
        engine.Seed(seed);
        next = kBlock;
    }
    double NextUniform() override { return Uniform(); }
    double Uniform() {
        if (next == kBlock) NextBlock();
        return UniformOf(numbers[next++]);
    }
    // floor(n * u) for one fresh u, as Draw gives. For n a power of two the
    // product is exact, and its floor is the number's top bits.
    int DrawBelow(int n) {
        if (next == kBlock) NextBlock();
        const std::uint64_t number = numbers[next++];
        if (n > 1 && std::has_single_bit(static_cast<unsigned>(n))) {
            return static_cast<int>(number >> (64 - std::countr_zero(static_cast<unsigned>(n))));
        }
        return static_cast<int>(n * UniformOf(number));
    }
    // A digit floor(9u) + 1 drawn again and again until it is in `allowed`
    // (bit d - 1 for digit d; not empty): the first allowed one, every value
    // up to it taken.
    int DrawDigitAmong(unsigned allowed) {
        for (;;) {
            if (next == kBlock) NextBlock();
            const int d = digitOf[next++];
            if (((allowed >> d) & 1) != 0) return d + 1;
        }
    }

    // A seed taken from the clock, different from run to run.
    static std::uint64_t ClockSeed();

private:
    static constexpr int kBlock = Mt19937_64::kWords;

    void NextBlock();
    // The top 53 bits over 2^53; they are below 2^63, so they convert as a
    // signed number, in one instruction.
    static double UniformOf(std::uint64_t number) {
        return static_cast<double>(static_cast<std::int64_t>(number >> 11)) * 0x1.0p-53;
    }
    Mt19937_64 engine;
    int next = kBlock;                            // the slot of the next value; kBlock when all are used
    std::array<std::uint64_t, kBlock> numbers{};  // the block's numbers, in order
    std::array<std::uint8_t, kBlock> digitOf{};   // floor(9u) of each, DigitOfNumber
};

// The draws of the generators on one source: inlined for the seeded source,
// through NextUniform for any other (a test's scripted values), with the same
// values taken in the same order either way. The choice is made once, when
// the handle is made.
class Draws {
public:
    explicit Draws(RandomSource& random) : any(random), seeded(dynamic_cast<SeededRandomSource*>(&random)) {}
    // floor(n * u): 0..n-1.
    int Below(int n) { return seeded != nullptr ? seeded->DrawBelow(n) : Draw(any, n); }
    // A digit drawn as floor(9u) + 1 again and again until it is in
    // `allowed` (bit d - 1 for digit d; not empty).
    int DigitAmong(unsigned allowed) {
        if (seeded != nullptr) return seeded->DrawDigitAmong(allowed);
        int d = 0;
        do {
            d = Draw(any, 9) + 1;
        } while (((allowed >> (d - 1)) & 1) == 0);
        return d;
    }

private:
    RandomSource& any;
    SeededRandomSource* seeded;
};

}  // namespace millet
