// SPDX-License-Identifier: MIT
// Engine benchmarks: puzzles per second and attempts per puzzle for each
// level, on one thread and on one thread per core, the solver's level runs
// and the board sets' marking on their own, and, when the Portable Puzzle
// Collection's Solo is installed (sgt-solo), its generator at the matching
// levels timed in the same run. All through the engine's door
// (solver/engine.h) and the board sets; the operations inside the create
// command are timed by millet_parts_bench (engine_parts_bench.cpp).
//
//   build/bench/millet_bench                       everything
//   build/bench/millet_bench --benchmark_filter=MakePuzzle
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "model/board_set.h"
#include "platform/random_source.h"
#include "solver/engine.h"

namespace millet {
namespace {

// Puzzles as the batch tool makes them: one puzzle per seed, consecutive
// seeds, each thread on its own range of seeds.
void MakePuzzles(benchmark::State& state, Level level) {
    std::uint64_t seed = 1 + (static_cast<std::uint64_t>(state.thread_index()) << 40);
    std::uint64_t createAttempts = 0, gridAttempts = 0, puzzles = 0;
    for (auto _ : state) {
        SeededRandomSource random(seed++);
        // Not const: Google Benchmark 1.8 deprecates DoNotOptimize of a const value.
        MadePuzzle made = MakePuzzle(level, random);
        benchmark::DoNotOptimize(made.puzzle);
        createAttempts += made.createAttempts;
        gridAttempts += made.gridAttempts;
        ++puzzles;
    }
    using benchmark::Counter;
    state.counters["puzzles/s"] = Counter(static_cast<double>(puzzles), Counter::kIsRate);
    state.counters["create/puzzle"] = Counter(static_cast<double>(createAttempts), Counter::kAvgIterations);
    state.counters["grids/puzzle"] = Counter(static_cast<double>(gridAttempts), Counter::kAvgIterations);
}

void BM_MakePuzzleEasy(benchmark::State& state) { MakePuzzles(state, Level::Easy); }
void BM_MakePuzzleEasyPlus(benchmark::State& state) { MakePuzzles(state, Level::EasyPlus); }
BENCHMARK(BM_MakePuzzleEasy)->UseRealTime()->Threads(1)->ThreadPerCpu();
BENCHMARK(BM_MakePuzzleEasyPlus)->UseRealTime()->Threads(1)->ThreadPerCpu();

Grid PuzzleOf(std::uint64_t seed, Level level) {
    SeededRandomSource random(seed);
    return MakePuzzle(level, random).puzzle;
}

// Seed 1's accepted puzzle at "簡単", and its trial set marked as the probe
// marks it: the leftmost top-row given emptied, then put back.
struct Fixture {
    Grid trialGrid = PuzzleOf(1, Level::Easy);
    ExclusionCube trialExcluded{};
    int probeCell = 0;
    Fixture() {
        while (trialGrid[probeCell][0] == 0) ++probeCell;
        const Byte digit = trialGrid[probeCell][0];
        trialGrid[probeCell][0] = 0;
        TrialSet().ClearExclusions();
        TrialSet().MarkExclusions();
        trialGrid[probeCell][0] = digit;
    }
    BoardSet TrialSet() { return {trialGrid, trialExcluded}; }
};

// A solver set marked from scratch: the puzzle copied, the cube cleared, every
// given marked.
void BM_PrepareAndMarkGivens(benchmark::State& state) {
    Fixture f;
    Grid solveGrid{};
    ExclusionCube solveExcluded{};
    const BoardSet solver{solveGrid, solveExcluded};
    for (auto _ : state) {
        solveGrid = f.trialGrid;
        solver.ClearExclusions();
        solver.MarkExclusions();
        benchmark::DoNotOptimize(solveExcluded);
    }
}
BENCHMARK(BM_PrepareAndMarkGivens);

// The marks of one digit, as the generator adds them for every digit it
// stores and the solver for every digit a pass placed.
void BM_MarkCell(benchmark::State& state) {
    Fixture f;
    const BoardSet set = f.TrialSet();
    for (auto _ : state) {
        set.MarkCell(f.probeCell, 0);
        benchmark::DoNotOptimize(f.trialExcluded);
    }
}
BENCHMARK(BM_MarkCell);

// Marking the trial set from scratch (32 or 33 givens), as the probe does
// once per top-row given.
void BM_ClearAndMarkTrialSet(benchmark::State& state) {
    Fixture f;
    const BoardSet trial = f.TrialSet();
    for (auto _ : state) {
        trial.ClearExclusions();
        trial.MarkExclusions();
        benchmark::DoNotOptimize(f.trialExcluded);
    }
}
BENCHMARK(BM_ClearAndMarkTrialSet);

// Whole level runs on a puzzle each level finishes.
void BM_SolveEasy(benchmark::State& state) {
    const Grid puzzle = PuzzleOf(1, Level::Easy);
    for (auto _ : state) benchmark::DoNotOptimize(Solve(puzzle, Level::Easy));
}
BENCHMARK(BM_SolveEasy);

void BM_SolveEasyPlus(benchmark::State& state) {
    const Grid puzzle = PuzzleOf(7, Level::EasyPlus);
    for (auto _ : state) benchmark::DoNotOptimize(Solve(puzzle, Level::EasyPlus));
}
BENCHMARK(BM_SolveEasyPlus);

// The other generator, run as a program: `sgt-solo --generate N <params>`
// with its output thrown away, timed on the wall clock.
std::string FindSgtSolo() {
    for (const char* path : {"/usr/games/sgt-solo", "/usr/bin/sgt-solo", "/usr/local/games/sgt-solo"}) {
        if (std::FILE* f = std::fopen(path, "rb")) {
            std::fclose(f);
            return path;
        }
    }
    return {};
}

void SgtSolo(benchmark::State& state, const std::string& program, const std::string& params) {
    constexpr int kPerRun = 200;
    const std::string command =
        program + " --generate " + std::to_string(kPerRun) + " " + params + " > /dev/null 2>&1";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("sgt-solo failed");
            break;
        }
    }
    using benchmark::Counter;
    state.counters["puzzles/s"] =
        Counter(static_cast<double>(state.iterations()) * kPerRun, Counter::kIsRate);
}

}  // namespace
}  // namespace millet

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const std::string sgt = millet::FindSgtSolo();
    if (!sgt.empty()) {
        // 3x3dt: box hidden singles only, as "簡単"; 3x3db adds row and column
        // hidden singles and naked singles, as "簡単 +".
        for (const char* params : {"3x3dt", "3x3db"}) {
            benchmark::RegisterBenchmark((std::string("BM_SgtSolo/") + params).c_str(),
                                         [sgt, params](benchmark::State& state) {
                                             millet::SgtSolo(state, sgt, params);
                                         })
                ->UseRealTime()
                ->Unit(benchmark::kMillisecond);
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
