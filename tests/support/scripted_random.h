// SPDX-License-Identifier: MIT
// A random source that hands out a fixed list of values, so a test can drive
// the generators down an exact path. Running out of values fails the test.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <vector>

#include "platform/random_source.h"

namespace millet::test {

class ScriptedRandomSource final : public RandomSource {
public:
    ScriptedRandomSource() = default;
    ScriptedRandomSource(std::initializer_list<double> values) : values(values) {}

    // Adds the value u that makes floor(n * u) equal `result`.
    void PushDraw(int n, int result) {
        values.push_back((result + 0.5) / n);
    }
    void Push(double u) { values.push_back(u); }

    double NextUniform() override {
        if (next >= values.size()) throw std::out_of_range("scripted random source ran out of values");
        return values[next++];
    }
    std::size_t Used() const { return next; }
    std::size_t Left() const { return values.size() - next; }

private:
    std::vector<double> values;
    std::size_t next = 0;
};

}  // namespace millet::test
