// SPDX-License-Identifier: MIT
// The operations inside the create command on their own: a solution grid,
// the generator's single fill and a solver run as the probe starts it (the
// passes run only inside the levels, whose runs millet_bench times). They work on PuzzleMaker itself, the engine's
// inside, and are the one benchmark that does (the engine's tests are the
// only other code outside the window that sees it).
//
//   build/bench/millet_parts_bench
#include <benchmark/benchmark.h>

#include "model/board_set.h"
#include "platform/random_source.h"
#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// Solution grids alone, with the attempts each takes.
void BM_BuildSolutionGrid(benchmark::State& state) {
    SeededRandomSource random(1);
    PuzzleMaker maker(random);
    for (auto _ : state) {
        maker.BuildSolutionGrid();
        benchmark::DoNotOptimize(maker.genGrid);
    }
    using benchmark::Counter;
    state.counters["grids/s"] = Counter(static_cast<double>(state.iterations()), Counter::kIsRate);
    state.counters["attempts/grid"] =
        Counter(static_cast<double>(maker.gridAttempts), Counter::kAvgIterations);
}
BENCHMARK(BM_BuildSolutionGrid);

// A maker holding one candidate puzzle (seed 1's accepted puzzle at "簡単"),
// its trial set marked as the probe marks it (the leftmost top-row given
// emptied, then put back).
struct Fixture {
    SeededRandomSource random{1};
    PuzzleMaker maker{random};
    Fixture() {
        maker.MakePuzzle(Level::Easy);
        int column = 0;
        while (maker.trialGrid[column][0] == 0) ++column;
        const Byte digit = maker.trialGrid[column][0];
        maker.trialGrid[column][0] = 0;
        maker.TrialSet().ClearExclusions();
        maker.TrialSet().MarkExclusions();
        maker.trialGrid[column][0] = digit;
        maker.probeCell = static_cast<Byte>(column);
    }
};

// One solver run as the probe makes it: from the trial set's marks and the
// probed digit's, at "簡単".
void BM_SolveProbedPuzzle(benchmark::State& state) {
    Fixture f;
    f.maker.level = Level::Easy;
    for (auto _ : state) {
        f.maker.SolveProbedPuzzle();
        benchmark::DoNotOptimize(f.maker.solveGrid);
    }
}
BENCHMARK(BM_SolveProbedPuzzle);

// The generation set's single fill over a finished grid: the judgement of
// every cell, with nothing left to fill.
void BM_FillGenerationSingles(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.maker.FillGenerationSingles();
        benchmark::DoNotOptimize(f.maker.genGrid);
    }
}
BENCHMARK(BM_FillGenerationSingles);

}  // namespace
}  // namespace millet

BENCHMARK_MAIN();
