// SPDX-License-Identifier: MIT
// Making a run of puzzles on several threads. Puzzle i of a run is made from
// a random source seeded with firstSeed + i, so the
// puzzles do not depend on which thread makes them, and they reach the caller
// in seed order whatever the number of threads.
#pragma once

#include <cstdint>
#include <functional>
#include <span>

#include "model/board_set.h"
#include "solver/engine.h"

namespace millet::cli {

// One accepted puzzle as the engine left it.
struct PuzzleRecord {
    std::uint64_t seed = 0;
    Grid puzzle{};
    Grid solution{};
};

struct BatchTotals {
    std::uint64_t puzzles = 0;         // puzzles handed to the sink
    std::uint64_t createAttempts = 0;  // over every puzzle made, handed on or not
    std::uint64_t gridAttempts = 0;
};

// Receives consecutive runs of records, in seed order, on the thread that
// called RunBatch; returns false to end the run early (an output failed).
using RecordSink = std::function<bool(std::span<const PuzzleRecord>)>;

struct BatchRun {
    Level level = Level::Easy;
    std::uint64_t firstSeed = 0;  // seeds wrap around modulo 2^64
    std::uint64_t count = 0;
    unsigned jobs = 1;
    // Create attempts after which a puzzle is given up and the run ends with
    // std::runtime_error; 0 = no limit, as the tool runs. Tests set one, so
    // that an engine that accepts nothing fails them at once.
    std::uint64_t attemptLimit = 0;
};

// Makes the run's puzzles on `jobs` worker threads. Each worker takes the next
// chunk of puzzle indices from a shared counter and fills a slot of a ring of
// chunks; the calling thread hands the chunks to the sink in order and frees
// their slots, so memory stays bounded whatever the count. The engine does no
// I/O and allocates nothing while it makes a puzzle; all formatting and
// writing happens in the sink.
BatchTotals RunBatch(const BatchRun& run, const RecordSink& sink);

// One puzzle made alone from `seed`, as RunBatch makes it; `attemptLimit` as
// in BatchRun.
PuzzleRecord MakeRecord(Level level, std::uint64_t seed, std::uint64_t attemptLimit = 0);

// Puzzles per chunk for a run on `jobs` threads that run at once: small
// enough that every thread gets several chunks, large enough that handing
// them out costs nothing.
std::uint64_t ChunkSize(std::uint64_t count, unsigned jobs);

}  // namespace millet::cli
