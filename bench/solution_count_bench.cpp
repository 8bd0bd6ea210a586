// SPDX-License-Identifier: MIT
// The solution count on the boards that took the former search longest (16
// givens and no solution, from 2.4 million guesses down), on hard puzzles
// with one solution, on a board with many and on a puzzle the engine makes:
// the time the hint waits for before it can judge an entry.
//
//   build/bench/millet_bench --benchmark_filter=SolutionsOf
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "model/board_set.h"
#include "platform/random_source.h"
#include "solver/engine.h"
#include "solver/solution_count.h"

namespace millet {
namespace {

struct Board {
    const char* name;
    const char* givens;  // 81 characters, top row first, '.' empty
};
constexpr Board kBoards[] = {
    {"none, 2.4M former guesses", "..8..2......3.....9......................37.1.....5..9...9........8..9..29....35."},
    {"none, 740k former guesses", ".5....3..............4..1.5...2......37....8...2..........5.8..1.......3......5.1"},
    {"two, 627k former guesses", "....8....31..........3.6..1.5..7..9..6.............2.....26..15...........3......"},
    {"two, among the most guesses of a million random",
     ".................1.7............7.......3..7...........6................4......8."},
    {"one, hard", "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4.."},
    {"one, among the hardest known",
     "12.3....435....1....4........54..2..6...7.........8.9...31..5.......9.7.....6...8"},
    {"empty grid", "................................................................................."},
};

Grid FromText(const char* text) {
    Grid grid{};
    for (int i = 0; i < kCells; ++i) {
        grid[i % kSide][i / kSide] = text[i] == '.' ? 0 : static_cast<Byte>(text[i] - '0');
    }
    return grid;
}

void BM_SolutionsOf(benchmark::State& state) {
    const Board& board = kBoards[state.range(0)];
    const Grid givens = FromText(board.givens);
    long nodes = 0;
    for (auto _ : state) {
        Solutions s = SolutionsOf(givens);
        benchmark::DoNotOptimize(s);
        nodes = s.nodes;
    }
    state.SetLabel(board.name);
    state.counters["guesses"] = static_cast<double>(nodes);
}
BENCHMARK(BM_SolutionsOf)->DenseRange(0, sizeof kBoards / sizeof kBoards[0] - 1)->Unit(benchmark::kMillisecond);

// Puzzles as the window makes them, one per seed.
void BM_SolutionsOfMadePuzzle(benchmark::State& state) {
    SeededRandomSource random(1);
    const Grid puzzle = MakePuzzle(Level::EasyPlus, random).puzzle;
    for (auto _ : state) {
        Solutions s = SolutionsOf(puzzle);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_SolutionsOfMadePuzzle)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace millet
