// SPDX-License-Identifier: MIT
// The inner steps whose fixed counts per puzzle make the floor of the
// engine (bench/README.md): the judgement of a box pass (with and without the
// probe's look for a dead end) and of the three
// passes of a singles cycle, the marks of one digit, a draw with its
// rejections, and a recount of a band window. Each works on a board set as
// the create command leaves it at some point of seed 1's puzzle.
//
//   build/bench/millet_parts_bench --benchmark_filter=Floor
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "model/board_set.h"
#include "platform/random_source.h"
#include "solver/puzzle_maker.h"
#include "solver/singles.h"

namespace millet {
namespace {

// The cube of seed 1's accepted puzzle at "簡単 +" with its givens marked:
// the snapshot of a first pass, with about half the board still open.
ExclusionCube GivensCube() {
    SeededRandomSource random(1);
    PuzzleMaker maker(random);
    maker.MakePuzzle(Level::EasyPlus);
    ExclusionCube cube{};
    BoardSet{maker.trialGrid, cube}.MarkExclusions();
    return cube;
}

// Judging the nine boxes for all nine digits: what every box pass does
// before it writes anything.
void BM_FloorBoxPass(benchmark::State& state) {
    const ExclusionCube cube = GivensCube();
    for (auto _ : state) {
        const ExclusionCube* c = &cube;
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(singles::HiddenSingles<singles::AloneInBoxes>(*c));
    }
}
BENCHMARK(BM_FloorBoxPass);

// The same judgement as a probe's run makes it, with the look for a dead end
// (a cell with no digit left, a box that lacks a digit with no cell for it).
void BM_FloorBoxPassWithDeadEnds(benchmark::State& state) {
    const ExclusionCube cube = GivensCube();
    for (auto _ : state) {
        const ExclusionCube* c = &cube;
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(singles::BoxSinglesAndDeadEnds(*c));
    }
}
BENCHMARK(BM_FloorBoxPassWithDeadEnds);

// The judgements of a singles cycle: naked singles, then every row and every
// column for all nine digits.
void BM_FloorCyclePasses(benchmark::State& state) {
    const ExclusionCube cube = GivensCube();
    for (auto _ : state) {
        const ExclusionCube* c = &cube;
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(singles::NakedSingles(*c));
        benchmark::DoNotOptimize(singles::HiddenSingles<singles::AloneInRows>(*c));
        benchmark::DoNotOptimize(singles::HiddenSingles<singles::AloneInColumns>(*c));
    }
}
BENCHMARK(BM_FloorCyclePasses);

// The three judgements of a singles cycle one by one (0 naked singles,
// 1 rows, 2 columns), to show which of them the cycle's cost is made of.
void BM_FloorCyclePass(benchmark::State& state) {
    const ExclusionCube cube = GivensCube();
    const auto pass = state.range(0);
    for (auto _ : state) {
        const ExclusionCube* c = &cube;
        benchmark::DoNotOptimize(c);
        if (pass == 0) {
            benchmark::DoNotOptimize(singles::NakedSingles(*c));
        } else if (pass == 1) {
            benchmark::DoNotOptimize(singles::HiddenSingles<singles::AloneInRows>(*c));
        } else {
            benchmark::DoNotOptimize(singles::HiddenSingles<singles::AloneInColumns>(*c));
        }
    }
}
BENCHMARK(BM_FloorCyclePass)->DenseRange(0, 2);

// The marks of one digit placed, as the generator adds them for every digit
// it stores and the solver for every digit a pass writes; the cells and
// digits go round the board so that no two marks in a row are alike.
void BM_FloorMarkDigit(benchmark::State& state) {
    ExclusionCube cube{};
    int i = 0;
    for (auto _ : state) {
        cube.MarkDigit(i % 9 + 1, i / 9 % 9, i % 9);
        benchmark::DoNotOptimize(cube);
        i = i == 80 ? 0 : i + 1;
    }
}
BENCHMARK(BM_FloorMarkDigit);

// PlaceRandomDigit at a cell where `possible` of the nine digits are still
// possible, so that a digit takes 9 / possible draws on average; the cell
// and the cube are put back after each placement (a copy of the cube, which
// the counter "restore" times on its own below).
void BM_FloorDraw(benchmark::State& state) {
    const int possible = static_cast<int>(state.range(0));
    SeededRandomSource random(1);
    PuzzleMaker maker(random);
    for (int d = possible + 1; d <= kSide; ++d) maker.genExcluded.RuleOut(d, 4, 4);
    const ExclusionCube saved = maker.genExcluded;
    for (auto _ : state) {
        maker.PlaceRandomDigit(4, 4);
        benchmark::DoNotOptimize(maker.genGrid);
        maker.genGrid[4][4] = 0;
        maker.genExcluded = saved;
    }
    state.counters["draws/digit"] = 9.0 / possible;
}
BENCHMARK(BM_FloorDraw)->Arg(9)->Arg(3)->Arg(1);

// What BM_FloorDraw adds to a placement: the cube copied back.
void BM_FloorDrawRestore(benchmark::State& state) {
    SeededRandomSource random(1);
    PuzzleMaker maker(random);
    const ExclusionCube saved = maker.genExcluded;
    for (auto _ : state) {
        benchmark::DoNotOptimize(maker.genGrid);
        maker.genGrid[4][4] = 0;
        maker.genExcluded = saved;
        benchmark::DoNotOptimize(maker.genExcluded);
    }
}
BENCHMARK(BM_FloorDrawRestore);

// A recount of a band window, as each round of a band fill takes it: the
// excluded count of every cell, for all 81 at once.
void BM_FloorWindowRecount(benchmark::State& state) {
    const ExclusionCube cube = GivensCube();
    for (auto _ : state) {
        const ExclusionCube* c = &cube;
        benchmark::DoNotOptimize(c);
        benchmark::DoNotOptimize(c->Counts());
    }
}
BENCHMARK(BM_FloorWindowRecount);

}  // namespace
}  // namespace millet
