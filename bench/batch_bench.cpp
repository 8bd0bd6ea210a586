// SPDX-License-Identifier: MIT
// The batch tool's threaded runner: a run of puzzles with the default number
// of threads (one per core) against runs with many more threads than cores,
// up to the --jobs limit. The extra threads must cost little: each finished
// chunk wakes only the thread that can go on, so the figures stay close to
// the default's. Context switches per run come from getrusage.
//
// BM_RunBatchProgress compares a run on the default threads without and with
// the progress line (drawn into /dev/null four times a second): the run only
// counts, so the two must not differ beyond noise.
//
//   build/bench/millet_bench --benchmark_filter=RunBatch
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/progress.h"

namespace millet::cli {
namespace {

std::int64_t ContextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw + usage.ru_nivcsw;
}

// state.range(0) threads per core, 0 for the --jobs limit itself.
void BM_RunBatch(benchmark::State& state) {
    constexpr std::uint64_t kPuzzles = 10000;
    const unsigned perCore = static_cast<unsigned>(state.range(0));
    const unsigned jobs = perCore == 0 ? kMaxJobs : std::min(kMaxJobs, DefaultJobs() * perCore);
    std::uint64_t seed = 1;
    std::uint64_t puzzles = 0;
    const std::int64_t switchesBefore = ContextSwitches();
    for (auto _ : state) {
        const BatchTotals totals = RunBatch({Level::Easy, seed, kPuzzles, jobs}, [](std::span<const PuzzleRecord> r) {
            benchmark::DoNotOptimize(r.data());
            return true;
        });
        seed += kPuzzles;
        puzzles += totals.puzzles;
    }
    using benchmark::Counter;
    state.counters["jobs"] = jobs;
    state.counters["puzzles/s"] = Counter(static_cast<double>(puzzles), Counter::kIsRate);
    state.counters["switches/run"] =
        Counter(static_cast<double>(ContextSwitches() - switchesBefore), Counter::kAvgIterations);
}
BENCHMARK(BM_RunBatch)->Arg(1)->Arg(4)->Arg(16)->Arg(0)->ArgName("perCore")->UseRealTime()->Unit(benchmark::kMillisecond);

// state.range(0): 1 with the progress line, 0 without.
void BM_RunBatchProgress(benchmark::State& state) {
    constexpr std::uint64_t kPuzzles = 10000;
    const int devNull = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    std::unique_ptr<ProgressLine> progress;
    if (state.range(0) == 1) progress = std::make_unique<ProgressLine>(ProgressLine::Settings{.fd = devNull, .atOnce = true});
    std::uint64_t seed = 1;
    std::uint64_t puzzles = 0;
    for (auto _ : state) {
        if (progress) progress->Stage("", kPuzzles);
        const BatchTotals totals =
            RunBatch({Level::Easy, seed, kPuzzles, DefaultJobs()}, [&](std::span<const PuzzleRecord> r) {
                benchmark::DoNotOptimize(r.data());
                if (progress) progress->done.fetch_add(r.size(), std::memory_order_relaxed);
                return true;
            });
        seed += kPuzzles;
        puzzles += totals.puzzles;
    }
    if (progress) progress->Finish();
    ::close(devNull);
    state.counters["puzzles/s"] = benchmark::Counter(static_cast<double>(puzzles), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunBatchProgress)->Arg(0)->Arg(1)->ArgName("progress")->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace millet::cli
