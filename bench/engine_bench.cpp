// SPDX-License-Identifier: MIT
// Engine benchmarks: puzzles per second and attempts per puzzle for each
// level, on one thread and on one thread per core, the main operations on
// their own, and, when the Portable Puzzle Collection's Solo is installed
// (sgt-solo), its generator at the matching levels timed in the same run.
//
//   build/bench/millet_bench                       everything
//   build/bench/millet_bench --benchmark_filter=MakePuzzle
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/random_source.h"
#include "solver/puzzle_maker.h"

namespace millet {
namespace {

// Puzzles as the batch tool makes them: a fresh maker per puzzle, seeded with
// consecutive seeds, each thread on its own range of seeds.
void MakePuzzles(benchmark::State& state, Level level) {
    std::uint64_t seed = 1 + (static_cast<std::uint64_t>(state.thread_index()) << 40);
    std::uint64_t createAttempts = 0, gridAttempts = 0, puzzles = 0;
    for (auto _ : state) {
        SeededRandomSource random(seed++);
        PuzzleMaker maker(random);
        maker.MakePuzzle(level);
        benchmark::DoNotOptimize(maker.trialGrid);
        createAttempts += maker.createAttempts;
        gridAttempts += maker.gridAttempts;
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
// emptied, then put back), and the puzzle that only "簡単 +" finishes.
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

Grid EasyPlusPuzzle() {
    SeededRandomSource random(7);
    PuzzleMaker maker(random);
    maker.MakePuzzle(Level::EasyPlus);
    return maker.trialGrid;
}

// A solver set marked from scratch: the puzzle copied, the cube cleared, every
// given marked.
void BM_PrepareAndMarkGivens(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.maker.PrepareSolverSet();
        f.maker.MakeFreshMarks();
        benchmark::DoNotOptimize(f.maker.solveExcluded);
    }
}
BENCHMARK(BM_PrepareAndMarkGivens);

// The marks of one digit, as the generator adds them for every digit it
// stores and the solver for every digit a pass placed.
void BM_MarkCell(benchmark::State& state) {
    Fixture f;
    const BoardSet set = f.maker.TrialSet();
    for (auto _ : state) {
        set.MarkCell(f.maker.probeCell, 0);
        benchmark::DoNotOptimize(f.maker.trialExcluded);
    }
}
BENCHMARK(BM_MarkCell);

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

// Marking the trial set from scratch (32 or 33 givens), as the probe does
// once per top-row given.
void BM_ClearAndMarkTrialSet(benchmark::State& state) {
    Fixture f;
    const BoardSet trial = f.maker.TrialSet();
    for (auto _ : state) {
        trial.ClearExclusions();
        trial.MarkExclusions();
        benchmark::DoNotOptimize(f.maker.trialExcluded);
    }
}
BENCHMARK(BM_ClearAndMarkTrialSet);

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

// One pass of each technique over a fixed snapshot (the puzzle's givens
// marked): the scan of all units, the writes it makes being the same each time.
template <void (PuzzleMaker::*Pass)()>
void BM_Pass(benchmark::State& state) {
    Fixture f;
    f.maker.trialGrid = EasyPlusPuzzle();
    f.maker.PrepareSolverSet();
    f.maker.MakeFreshMarks();
    for (auto _ : state) {
        (f.maker.*Pass)();
        benchmark::DoNotOptimize(f.maker.solveGrid);
    }
}
BENCHMARK(BM_Pass<&PuzzleMaker::PlaceNakedSingles>)->Name("BM_PassNakedSingles");
BENCHMARK(BM_Pass<&PuzzleMaker::PlaceHiddenSinglesInRows>)->Name("BM_PassRows");
BENCHMARK(BM_Pass<&PuzzleMaker::PlaceHiddenSinglesInColumns>)->Name("BM_PassColumns");

// Whole level runs on a puzzle each level finishes.
void BM_SolveEasy(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) {
        f.maker.SolveEasy();
        benchmark::DoNotOptimize(f.maker.solveGrid);
    }
}
BENCHMARK(BM_SolveEasy);

void BM_SolveEasyPlus(benchmark::State& state) {
    Fixture f;
    f.maker.trialGrid = EasyPlusPuzzle();
    for (auto _ : state) {
        f.maker.SolveEasyPlus();
        benchmark::DoNotOptimize(f.maker.solveGrid);
    }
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
