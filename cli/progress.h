// SPDX-License-Identifier: MIT
// The progress line of a long run on a terminal: one line on standard error,
// rewritten in place a few times a second, cleared when the run ends.
//
// The run only counts (a relaxed store into an atomic); one thread of the
// line's own draws it at a fixed rate, so the cost to the run does not depend
// on how often anything is drawn. Nothing but spaces and carriage returns
// moves the cursor, so the line works on any terminal.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "cli/rate.h"

namespace millet::cli {

// What the line shows: `done` of `total` (0: unknown) in `unit` ("" for
// puzzles, or "lines"), or, when only a fraction is known (the share of an
// input file read), that fraction; `seconds` since the stage began. For
// example "1,234,567 / 10,000,000  12%  45,210/s  0:27 elapsed  3:14 left"
// or "52,000 lines  45,210/s  0:01 elapsed".
struct ProgressState {
    std::string label;  // before the figures, e.g. "drawing the sheet: "
    std::uint64_t done = 0;
    std::uint64_t total = 0;
    std::string unit;
    std::optional<double> fraction;  // overrides done / total for the percentage
    double seconds = 0;
};
std::string ProgressText(const ProgressState& state);

// "1,234,567".
std::string Grouped(std::uint64_t n);

// "0:27", "3:14", "1:02:03".
std::string Clock(double seconds);

class ProgressLine {
public:
    struct Settings {
        int fd = 2;
        // Draw from the start; otherwise only once the run has taken longer
        // than `delay`, so that a short run shows nothing.
        bool atOnce = false;
        std::chrono::milliseconds delay{1000};
        std::chrono::milliseconds interval{250};
    };

    explicit ProgressLine(Settings settings);
    ~ProgressLine();  // Finish()
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Starts a stage: its label, total (0: unknown) and unit; the count,
    // rate and elapsed time start again from 0. Nothing is drawn before the
    // first stage. A line drawn from the start (atOnce), or already shown,
    // is drawn here and now with the stage's count at 0.
    void Stage(std::string label, std::uint64_t total, std::string unit = "");

    // The stage's count, set by the run as it goes.
    std::atomic<std::uint64_t> done{0};
    // With a known input size: bytes read of `inputBytes`.
    std::atomic<std::uint64_t> bytes{0};
    std::atomic<std::uint64_t> inputBytes{0};

    // Stops drawing and clears the line, leaving the terminal as if there had
    // been none. Afterwards standard error is the caller's again.
    void Finish();

    // A stream for messages during the run: each line written to it clears
    // the progress line first, and the progress line comes back at the next
    // draw.
    std::ostream& Messages();

    // Whether a message could not be written whole (the progress line itself
    // is a courtesy, and its failures are not counted).
    bool MessagesFailed() const { return messagesFailed; }

    // Whether the line has been drawn at least once.
    bool Drawn() const { return everDrawn; }

private:
    class MessageBuffer;
    void Run();
    void DrawLocked();
    void ClearLocked();
    // Characters the line may take: one less than the terminal's width.
    std::size_t RoomLocked() const;
    bool WriteLocked(const std::string& bytes);

    Settings settings;
    std::mutex lock;
    std::condition_variable wake;
    bool stopping = false;
    bool finished = false;
    bool staged = false;
    std::string label;
    std::uint64_t total = 0;
    std::string unit;
    std::chrono::steady_clock::time_point stageStart;
    std::chrono::steady_clock::time_point runStart;
    std::size_t shownWidth = 0;  // characters of the line now on the terminal
    bool everDrawn = false;
    std::atomic<bool> messagesFailed{false};
    std::unique_ptr<MessageBuffer> messageBuffer;
    std::unique_ptr<std::ostream> messages;
    std::thread drawer;
};

// Counts the line feeds and bytes that pass through `read` into `line`, so
// that a reading loop needs no change to be shown.
ReadBytes CountingLines(ReadBytes read, ProgressLine& line);

}  // namespace millet::cli
