// SPDX-License-Identifier: MIT
// The worker threads and the reorder ring of millet-gen.
#include "cli/batch.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "platform/random_source.h"
#include "solver/engine.h"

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

// Makes the puzzle of `seed` into `record`.
void MakeInto(WorkerState& worker, Level level, std::uint64_t seed, std::uint64_t attemptLimit,
              PuzzleRecord& record) {
    worker.random.Seed(seed);
    MadePuzzle made;
    if (attemptLimit == 0) {
        made = MakePuzzle(level, worker.random);
    } else if (std::optional<MadePuzzle> within = MakePuzzleWithin(level, worker.random, attemptLimit)) {
        made = *within;
    } else {
        throw std::runtime_error("no puzzle from seed " + std::to_string(seed) + " within " +
                                 std::to_string(attemptLimit) + " create attempts");
    }
    record.seed = seed;
    record.puzzle = made.puzzle;
    record.solution = made.solution;
    worker.createAttempts += made.createAttempts;
    worker.gridAttempts += made.gridAttempts;
}

// One place of the ring: the records of one chunk. At most one thread waits
// on each of its conditions: the writer for the chunk it needs next, and the
// one worker whose chunk goes into this place next (a worker waits only for a
// place one turn of the ring ahead, and the ring has more places than there
// are workers). So every change wakes exactly the thread that can go on.
struct alignas(kCacheLine) Slot {
    std::vector<PuzzleRecord> records;  // sized once, before the run
    std::uint64_t chunk = 0;            // the chunk it holds when ready
    std::size_t filled = 0;
    bool ready = false;                 // guarded by Ring::lock
    std::condition_variable readyChanged;
    std::condition_variable freed;
};

struct Ring {
    std::mutex lock;
    std::atomic<std::uint64_t> written{0};  // chunks handed to the sink; changed under lock
    bool stop = false;                      // guarded by lock
    std::exception_ptr failure;             // what ended a worker, if anything; guarded by lock
    std::vector<Slot> slots;
    std::uint64_t chunk = 0;   // puzzles per chunk
    std::uint64_t chunks = 0;  // chunks in the run
    // The next chunk to be taken by a worker, on a cache line of its own.
    alignas(kCacheLine) std::atomic<std::uint64_t> nextChunk{0};

    Slot& SlotOf(std::uint64_t chunk) { return slots[chunk % slots.size()]; }

    // Ends the run: every worker waiting for a place gives up, and so does
    // the writer waiting for a chunk.
    void Stop() {
        {
            const std::lock_guard guard(lock);
            stop = true;
        }
        for (Slot& slot : slots) {
            slot.freed.notify_all();
            slot.readyChanged.notify_all();
        }
    }
    // Ends the run for a worker that could not make its puzzles.
    void Fail(std::exception_ptr error) {
        {
            const std::lock_guard guard(lock);
            if (!failure) failure = std::move(error);
        }
        Stop();
    }
};

// Waits until the place of chunk `c` is free: the chunk one turn of the ring
// before it has been written, which most of the time it already is. False
// when the run was stopped meanwhile.
bool WaitForPlace(Ring& ring, std::uint64_t c) {
    const std::uint64_t ringSize = ring.slots.size();
    if (c < ring.written.load(std::memory_order_acquire) + ringSize) return true;
    std::unique_lock guard(ring.lock);
    ring.SlotOf(c).freed.wait(guard, [&] {
        return ring.stop || c < ring.written.load(std::memory_order_relaxed) + ringSize;
    });
    return !ring.stop;
}

// One worker: takes the next chunk from the shared counter, makes its
// puzzles into the chunk's place and marks it ready, until no chunk is left
// or the run is stopped. A puzzle that cannot be made fails the run.
void Work(Ring& ring, const BatchRun& run, WorkerState& worker) {
    for (;;) {
        const std::uint64_t c = ring.nextChunk.fetch_add(1, std::memory_order_relaxed);
        if (c >= ring.chunks || !WaitForPlace(ring, c)) return;
        Slot& slot = ring.SlotOf(c);
        const std::uint64_t first = c * ring.chunk;
        const std::size_t n = static_cast<std::size_t>(std::min(ring.chunk, run.count - first));
        try {
            for (std::size_t k = 0; k < n; ++k) {
                MakeInto(worker, run.level, run.firstSeed + first + k, run.attemptLimit, slot.records[k]);
            }
        } catch (...) {
            ring.Fail(std::current_exception());
            return;
        }
        {
            const std::lock_guard guard(ring.lock);
            if (ring.stop) return;
            slot.chunk = c;
            slot.filled = n;
            slot.ready = true;
        }
        slot.readyChanged.notify_one();
    }
}

// Hands the chunks to the sink in seed order as they become ready, and lets
// the workers move on into the places already passed on.
void WriteInOrder(Ring& ring, std::uint64_t chunks, const RecordSink& sink, BatchTotals& totals) {
    for (std::uint64_t c = 0; c < chunks; ++c) {
        Slot& slot = ring.SlotOf(c);
        {
            std::unique_lock guard(ring.lock);
            slot.readyChanged.wait(guard, [&] { return ring.failure || (slot.ready && slot.chunk == c); });
            if (ring.failure) return;
        }
        const bool more = sink(std::span<const PuzzleRecord>(slot.records.data(), slot.filled));
        if (!more) {
            ring.Stop();
            break;
        }
        totals.puzzles += slot.filled;
        {
            const std::lock_guard guard(ring.lock);
            slot.ready = false;
            ring.written.store(c + 1, std::memory_order_release);
        }
        // The place now takes chunk c + ring size, whose worker may be waiting.
        slot.freed.notify_one();
    }
}

}  // namespace

std::uint64_t ChunkSize(std::uint64_t count, unsigned jobs) {
    // At most 16 puzzles, so that the threads finish close together: the last
    // chunk handed out decides when the run ends.
    const std::uint64_t share = count / (static_cast<std::uint64_t>(jobs) * 16);
    return std::clamp<std::uint64_t>(share, 1, 16);
}

PuzzleRecord MakeRecord(Level level, std::uint64_t seed, std::uint64_t attemptLimit) {
    WorkerState worker;
    PuzzleRecord record;
    MakeInto(worker, level, seed, attemptLimit, record);
    return record;
}

BatchTotals RunBatch(const BatchRun& run, const RecordSink& sink) {
    BatchTotals totals;
    if (run.count == 0) return totals;
    // Chunks are sized for the threads that can run at once: more threads
    // than cores take turns, and would only make the chunks smaller.
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    const std::uint64_t chunk = ChunkSize(run.count, std::min(std::max(run.jobs, 1u), cores));
    const std::uint64_t chunks = (run.count + chunk - 1) / chunk;
    const unsigned threads = static_cast<unsigned>(std::min<std::uint64_t>(std::max(run.jobs, 1u), chunks));

    Ring ring;
    ring.slots = std::vector<Slot>(std::max<std::size_t>(4 * static_cast<std::size_t>(threads), 2));
    for (Slot& slot : ring.slots) slot.records.resize(chunk);
    ring.chunk = chunk;
    ring.chunks = chunks;
    std::vector<WorkerState> workers(threads);

    std::vector<std::thread> pool;
    pool.reserve(threads);
    // Stops the workers at their next chunk and waits for them, so that no
    // thread is left running when the run ends by an exception.
    const auto stopWorkers = [&] {
        ring.Stop();
        for (std::thread& thread : pool) thread.join();
    };

    try {
        for (unsigned t = 0; t < threads; ++t) pool.emplace_back(Work, std::ref(ring), std::cref(run), std::ref(workers[t]));
        WriteInOrder(ring, chunks, sink, totals);
    } catch (...) {
        stopWorkers();
        throw;
    }
    for (std::thread& thread : pool) thread.join();
    if (ring.failure) std::rethrow_exception(ring.failure);
    for (const WorkerState& worker : workers) {
        totals.createAttempts += worker.createAttempts;
        totals.gridAttempts += worker.gridAttempts;
    }
    return totals;
}

}  // namespace millet::cli
