// SPDX-License-Identifier: MIT
// The worker threads and the reorder ring of millet-gen.
#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#include "platform/random_source.h"

namespace millet::cli {
namespace {

constexpr std::size_t kCacheLine = 64;

// Everything one worker writes while it makes puzzles, on cache lines of its
// own so that the workers never share a line.
struct alignas(kCacheLine) WorkerState {
    SeededRandomSource random;
    std::uint64_t createAttempts = 0;
    std::uint64_t gridAttempts = 0;
};

// Makes the puzzle of `seed` into `record`, with a fresh maker on the stack.
void MakeInto(WorkerState& worker, Level level, std::uint64_t seed, PuzzleRecord& record) {
    worker.random.Seed(seed);
    PuzzleMaker maker(worker.random);
    maker.MakePuzzle(level);
    record.seed = seed;
    record.puzzle = maker.trialGrid;
    record.solution = maker.solveGrid;
    worker.createAttempts += maker.createAttempts;
    worker.gridAttempts += maker.gridAttempts;
}

// One place of the ring: the records of one chunk.
struct alignas(kCacheLine) Slot {
    std::vector<PuzzleRecord> records;  // sized once, before the run
    std::uint64_t chunk = 0;            // the chunk it holds when ready
    std::size_t filled = 0;
    bool ready = false;                 // guarded by Ring::lock
};

struct Ring {
    std::mutex lock;
    std::condition_variable chunkReady;  // the writer waits for its next chunk
    std::condition_variable slotFree;    // workers wait for the writer to catch up
    std::uint64_t written = 0;           // chunks handed to the sink
    bool stop = false;
    std::vector<Slot> slots;
};

// Hands the chunks to the sink in seed order as they become ready, and lets
// the workers move on into the places already passed on.
void WriteInOrder(Ring& ring, std::uint64_t chunks, const RecordSink& sink, BatchTotals& totals) {
    const std::uint64_t ringSize = ring.slots.size();
    for (std::uint64_t c = 0; c < chunks; ++c) {
        Slot& slot = ring.slots[c % ringSize];
        {
            std::unique_lock guard(ring.lock);
            ring.chunkReady.wait(guard, [&] { return slot.ready && slot.chunk == c; });
        }
        const bool more = sink(std::span<const PuzzleRecord>(slot.records.data(), slot.filled));
        if (more) totals.puzzles += slot.filled;
        {
            const std::lock_guard guard(ring.lock);
            slot.ready = false;
            ring.written = c + 1;
            if (!more) ring.stop = true;
        }
        ring.slotFree.notify_all();
        if (!more) break;
    }
}

}  // namespace

std::uint64_t ChunkSize(std::uint64_t count, unsigned jobs) {
    // At most 16 puzzles, so that the threads finish close together: the last
    // chunk handed out decides when the run ends.
    const std::uint64_t share = count / (static_cast<std::uint64_t>(jobs) * 16);
    return std::clamp<std::uint64_t>(share, 1, 16);
}

PuzzleRecord MakeRecord(Level level, std::uint64_t seed) {
    WorkerState worker;
    PuzzleRecord record;
    MakeInto(worker, level, seed, record);
    return record;
}

BatchTotals RunBatch(const BatchRun& run, const RecordSink& sink) {
    BatchTotals totals;
    if (run.count == 0) return totals;
    const std::uint64_t chunk = ChunkSize(run.count, run.jobs);
    const std::uint64_t chunks = (run.count + chunk - 1) / chunk;
    const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(std::max(run.jobs, 1u), chunks));

    Ring ring;
    ring.slots = std::vector<Slot>(std::max<std::size_t>(4 * static_cast<std::size_t>(threads), 2));
    for (Slot& slot : ring.slots) slot.records.resize(chunk);
    const std::uint64_t ringSize = ring.slots.size();
    std::vector<WorkerState> workers(threads);
    std::atomic<std::uint64_t> nextChunk{0};

    auto work = [&](WorkerState& worker) {
        for (;;) {
            const std::uint64_t c = nextChunk.fetch_add(1, std::memory_order_relaxed);
            if (c >= chunks) return;
            {
                std::unique_lock guard(ring.lock);
                ring.slotFree.wait(guard, [&] { return ring.stop || c < ring.written + ringSize; });
                if (ring.stop) return;
            }
            Slot& slot = ring.slots[c % ringSize];
            const std::uint64_t first = c * chunk;
            const std::size_t n = static_cast<std::size_t>(std::min(chunk, run.count - first));
            for (std::size_t k = 0; k < n; ++k) {
                MakeInto(worker, run.level, run.firstSeed + first + k, slot.records[k]);
            }
            {
                const std::lock_guard guard(ring.lock);
                slot.chunk = c;
                slot.filled = n;
                slot.ready = true;
            }
            ring.chunkReady.notify_one();
        }
    };

    std::vector<std::thread> pool;
    pool.reserve(threads);
    // Stops the workers at their next chunk and waits for them, so that no
    // thread is left running when the run ends by an exception.
    const auto stopWorkers = [&] {
        {
            const std::lock_guard guard(ring.lock);
            ring.stop = true;
        }
        ring.slotFree.notify_all();
        for (std::thread& thread : pool) thread.join();
    };

    try {
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work, std::ref(workers[t]));
        WriteInOrder(ring, chunks, sink, totals);
    } catch (...) {
        stopWorkers();
        throw;
    }
    for (std::thread& thread : pool) thread.join();
    for (const WorkerState& worker : workers) {
        totals.createAttempts += worker.createAttempts;
        totals.gridAttempts += worker.gridAttempts;
    }
    return totals;
}

}  // namespace millet::cli
