// SPDX-License-Identifier: MIT
// What a level run of the logical solver placed, in the order it placed it,
// for explaining a puzzle step by step: Solve (solver/engine.h) fills it when
// given one; making puzzles keeps none.
#pragma once

#include <cstdint>
#include <vector>

#include "model/board_set.h"
#include "solver/engine_types.h"

namespace millet {

struct SolveStep {
    Technique technique = kByBoxes;
    Byte column = 0;
    Byte row = 0;
    Byte digit = 0;
    // The pass that placed it, counted from 1 in the run. Every pass works on
    // the marks made just before it, so the steps of one pass all follow from
    // the grid as it stood when the pass began.
    std::uint16_t pass = 0;
};

struct SolveLog {
    std::vector<SolveStep> steps;
    std::uint16_t passes = 0;  // passes begun in the run, including the last, empty ones

    void Clear() {
        steps.clear();
        passes = 0;
    }
    void BeginPass() { ++passes; }
    void Placed(Technique technique, int column, int row, Byte digit) {
        steps.push_back({technique, static_cast<Byte>(column), static_cast<Byte>(row), digit, passes});
    }
};

}  // namespace millet
