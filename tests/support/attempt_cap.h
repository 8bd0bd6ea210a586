// SPDX-License-Identifier: MIT
// How many create attempts a test lets the engine make for one puzzle. The
// seeds the tests use need at most a few dozen (10 on average at "簡単", 5 at
// "簡単 +"), and 10,000 attempts take well under a second, so only an engine
// that accepts nothing reaches the cap: the test then fails at once instead
// of running until its time limit.
#pragma once

#include <cstdint>

namespace millet::test {

inline constexpr std::uint64_t kAttemptCap = 10'000;

}  // namespace millet::test
