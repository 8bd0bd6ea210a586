// SPDX-License-Identifier: MIT
// The threaded runner: the same puzzles in the same order whatever the number
// of threads, each one the puzzle its seed makes alone, and an early stop.
#include "cli/batch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/output.h"
#include "tests/support/attempt_cap.h"

namespace millet::cli {
namespace {

struct Collected {
    std::vector<PuzzleRecord> records;
    std::vector<std::size_t> callSizes;
    BatchTotals totals;
};

Collected Collect(Level level, std::uint64_t firstSeed, std::uint64_t count, unsigned jobs) {
    Collected out;
    const BatchRun run{level, firstSeed, count, jobs, test::kAttemptCap};
    out.totals = RunBatch(run, [&](std::span<const PuzzleRecord> records) {
        out.records.insert(out.records.end(), records.begin(), records.end());
        out.callSizes.push_back(records.size());
        return true;
    });
    return out;
}

bool SameRecord(const PuzzleRecord& a, const PuzzleRecord& b) {
    return a.seed == b.seed && a.puzzle == b.puzzle && a.solution == b.solution;
}

// The output of a run must not depend on the threads: 300 seeds per level on
// one thread and on eight, record for record, with the same attempt totals.
TEST(RunBatch, OneThreadAndEightGiveTheSamePuzzlesInSeedOrder) {
    for (const Level level : {Level::Easy, Level::EasyPlus}) {
        SCOPED_TRACE(LevelName(level));
        const Collected one = Collect(level, 1000, 300, 1);
        const Collected eight = Collect(level, 1000, 300, 8);
        ASSERT_EQ(one.records.size(), 300u);
        ASSERT_EQ(eight.records.size(), 300u);
        for (std::size_t i = 0; i < one.records.size(); ++i) {
            ASSERT_EQ(one.records[i].seed, 1000 + i);
            ASSERT_TRUE(SameRecord(one.records[i], eight.records[i])) << "puzzle " << i;
        }
        EXPECT_EQ(one.totals.puzzles, 300u);
        EXPECT_EQ(eight.totals.puzzles, 300u);
        EXPECT_EQ(one.totals.createAttempts, eight.totals.createAttempts);
        EXPECT_EQ(one.totals.gridAttempts, eight.totals.gridAttempts);
        EXPECT_GE(one.totals.createAttempts, 300u);
        EXPECT_GE(one.totals.gridAttempts, one.totals.createAttempts);

        // A sample of them made alone from their seed, as the first form of
        // the tool did, on a maker nothing else has touched.
        for (std::size_t i = 0; i < one.records.size(); i += 37) {
            EXPECT_TRUE(SameRecord(one.records[i], MakeRecord(level, 1000 + i, test::kAttemptCap))) << "puzzle " << i;
        }
        // Every puzzle is the solution with cells emptied.
        for (const PuzzleRecord& record : one.records) {
            int givens = 0;
            for (int c = 0; c < kSide; ++c) {
                for (int r = 0; r < kSide; ++r) {
                    if (record.puzzle[c][r] == 0) continue;
                    ++givens;
                    EXPECT_EQ(record.puzzle[c][r], record.solution[c][r]);
                }
            }
            EXPECT_TRUE(givens == 32 || givens == 33) << givens;
        }
    }
}

// Counts that do not fill the last chunk, more threads than puzzles, and seeds
// that wrap around at 2^64.
TEST(RunBatch, OddCountsManyThreadsAndWrappingSeeds) {
    struct Case {
        std::uint64_t firstSeed, count;
        unsigned jobs;
    };
    const Case kCases[] = {{5, 1, 8}, {5, 7, 16}, {5, 67, 3}, {18446744073709551614u, 4, 2}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.count << " puzzles on " << c.jobs << " threads");
        const Collected many = Collect(Level::Easy, c.firstSeed, c.count, c.jobs);
        const Collected one = Collect(Level::Easy, c.firstSeed, c.count, 1);
        ASSERT_EQ(many.records.size(), c.count);
        for (std::size_t i = 0; i < c.count; ++i) {
            EXPECT_EQ(many.records[i].seed, c.firstSeed + i);  // modulo 2^64
            EXPECT_TRUE(SameRecord(many.records[i], one.records[i]));
        }
    }
    const Collected wrapped = Collect(Level::Easy, 18446744073709551615u, 2, 2);
    EXPECT_EQ(wrapped.records[1].seed, 0u);
    EXPECT_TRUE(SameRecord(wrapped.records[1], MakeRecord(Level::Easy, 0, test::kAttemptCap)));
}

// A sink that fails ends the run: nothing more is handed on, the workers stop
// and RunBatch returns.
TEST(RunBatch, StopsWhenTheSinkFails) {
    const std::uint64_t count = 400;
    const unsigned jobs = 4;
    int calls = 0;
    std::size_t firstSize = 0;
    const BatchTotals totals = RunBatch({Level::Easy, 1, count, jobs, test::kAttemptCap}, [&](std::span<const PuzzleRecord> records) {
        if (++calls == 1) {
            firstSize = records.size();
            return true;
        }
        return false;
    });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(totals.puzzles, firstSize);
    EXPECT_GE(firstSize, 1u);
    EXPECT_LT(firstSize, count);
}

// A sink that throws (out of memory while collecting, say) ends the run with
// that exception after the workers have stopped, not with threads still
// running, which would end the program on the spot.
TEST(RunBatch, PassesOnASinkExceptionAfterStoppingTheWorkers) {
    int calls = 0;
    EXPECT_THROW(RunBatch({Level::Easy, 1, 400, 4, test::kAttemptCap},
                          [&](std::span<const PuzzleRecord>) -> bool {
                              if (++calls == 2) throw std::runtime_error("sink failed");
                              return true;
                          }),
                 std::runtime_error);
    EXPECT_EQ(calls, 2);
}

// A puzzle that needs more create attempts than the run allows ends it with
// an error naming its seed, on one thread or many; MakeRecord alike. Seed
// 65537 needs 22 attempts at level easy.
TEST(RunBatch, AnAttemptLimitEndsTheRunWithAnError) {
    for (const unsigned jobs : {1u, 4u}) {
        SCOPED_TRACE(testing::Message() << jobs << " threads");
        int calls = 0;
        try {
            RunBatch({Level::Easy, 65500, 100, jobs, 21}, [&](std::span<const PuzzleRecord>) {
                ++calls;
                return true;
            });
            ADD_FAILURE() << "the run ended without an error";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("within 21 create attempts"), std::string::npos) << e.what();
        }
        EXPECT_LT(calls, 100);
    }
    EXPECT_THROW(MakeRecord(Level::Easy, 65537, 21), std::runtime_error);
    EXPECT_EQ(MakeRecord(Level::Easy, 65537, 22).seed, 65537u);
}

TEST(ChunkSize, SeveralChunksPerThreadAndNeverEmpty) {
    EXPECT_EQ(ChunkSize(1, 8), 1u);
    EXPECT_EQ(ChunkSize(300, 8), 2u);
    EXPECT_EQ(ChunkSize(10'000'000, 1), 16u);
    EXPECT_EQ(ChunkSize(10'000'000, 1024), 16u);
}

}  // namespace
}  // namespace millet::cli
