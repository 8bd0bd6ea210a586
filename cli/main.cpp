// SPDX-License-Identifier: MIT
// millet-gen: makes puzzles in batches on the window's engine. Each puzzle is
// made from a random source seeded with S + i (solver/engine.h), so one
// puzzle of a run can be made again from its seed alone, and the window and
// this tool make the same puzzles because both call MakePuzzle.
//
// Exit status: 0 success; 1 --rate or --explain met a malformed line; 2 a bad
// argument, an input that cannot be read or an output that cannot be written
// (one line on standard error, no partly written file left behind). Interrupted
// by SIGINT, SIGTERM or SIGHUP, or by SIGPIPE when the reader of standard
// output or error goes away, it cleans up (no temporary file left behind,
// every file under its final name complete) and ends by that signal, which a
// shell reports as 128 + the signal's number.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <initializer_list>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/explain.h"
#include "cli/interrupt.h"
#include "cli/options.h"
#include "cli/progress.h"
#include "cli/rate.h"
#include "cli/sinks.h"
#include "platform/file_system.h"
#include "platform/random_source.h"

namespace {

using namespace millet;
using namespace millet::cli;

constexpr int kExitMalformedInput = 1;
constexpr int kExitError = 2;
constexpr int kExitBySignal = 128;  // plus the signal's number, as a shell reports it

int Fail(const std::string& message) {
    std::fprintf(stderr, "millet-gen: %s\n", message.c_str());
    return kExitError;
}

double SecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Decimals enough for three significant digits of a time under 0.1 s (and
// three at least), so that a short run shows the time its rate comes from
// rather than 0.000.
int SecondsDecimals(double seconds) {
    int decimals = 3;
    for (double s = seconds * 10; s > 0 && s < 1 && decimals < 9; s *= 10) ++decimals;
    return decimals;
}

// One count of a run's figures.
struct Figure {
    const char* name;
    std::uint64_t value;
};

// The figures of a run for --stats, in one form for making and for rating:
// the counts, the seconds and the puzzles per second. False when standard
// error did not take them.
bool PrintStats(std::initializer_list<Figure> counts, std::uint64_t puzzles, double seconds) {
    std::string text;
    for (const Figure& figure : counts) text += std::string(figure.name) + ": " + std::to_string(figure.value) + "\n";
    char timing[96];
    std::snprintf(timing, sizeof timing, "seconds: %.*f\npuzzles per second: %.1f\n", SecondsDecimals(seconds), seconds,
                  seconds > 0 ? static_cast<double>(puzzles) / seconds : 0.0);
    text += timing;
    return std::fwrite(text.data(), 1, text.size(), stderr) == text.size() && std::fflush(stderr) == 0;
}

// Whether everything written to standard error (the seed, the messages,
// the figures) got there. A report that could not be written ends the run
// with status 2 like any failed output; there is no telling the user.
bool ReportsFailed() {
    std::cerr.flush();
    return std::fflush(stderr) != 0 || std::ferror(stderr) != 0 || std::cerr.fail();
}

// Whether standard output and standard error are one terminal, as in the
// usual interactive run: output lines would then be written into the
// progress line's screen line and come out mixed with its figures.
bool OutputSharesTheTerminal() {
    struct stat out {}, err {};
    return ::isatty(1) == 1 && ::isatty(2) == 1 && ::fstat(1, &out) == 0 && ::fstat(2, &err) == 0 &&
           out.st_rdev == err.st_rdev;
}

// The progress line, when it is wanted: asked for, or standard error is a
// terminal (and not asked away). Otherwise none, and standard error holds
// exactly what it holds without the feature. None either, even when asked
// for, where the run prints its output (`toStdout`) on the very terminal
// the line would be drawn on: lines copied from the screen stay puzzles.
std::unique_ptr<ProgressLine> ProgressFor(const Options& options, bool longRun, bool toStdout) {
    if (!options.progress.value_or(::isatty(2) == 1)) return nullptr;
    if (toStdout && OutputSharesTheTerminal()) return nullptr;
    ProgressLine::Settings settings;
    settings.atOnce = options.progress.value_or(false) || longRun;
    return std::make_unique<ProgressLine>(settings);
}

// A cautious guess at a run's length, from puzzles per second per thread
// well below what one core makes; a run that takes longer than its guess
// shows its line after a second all the same.
bool ExpectedToTakeASecond(const BatchRun& run) {
    constexpr double kPuzzlesPerSecondPerThread = 2000;
    const unsigned cores = std::max(std::thread::hardware_concurrency(), 1u);
    return static_cast<double>(run.count) / (kPuzzlesPerSecondPerThread * std::min(run.jobs, cores)) > 1.0;
}

// --rate, and --explain of puzzles read from standard input.
int ReadPuzzles(const Options& options) {
    std::ios::sync_with_stdio(false);
    // Someone typing puzzles at a terminal sees each result as it comes.
    if (::isatty(1) == 1) std::cout << std::unitbuf;
    // An interrupt ends the reading; the line is cleared on the way out.
    CatchInterrupts();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ProgressLine> progress = ProgressFor(options, false, true);
    ReadBytes read = ReadDescriptor(0);
    std::ostream* messages = &std::cerr;
    if (progress) {
        // From a file of known size, the share read so far.
        struct stat info {};
        const off_t at = std::max<off_t>(::lseek(0, 0, SEEK_CUR), 0);
        if (::fstat(0, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > at) {
            progress->inputBytes = static_cast<std::uint64_t>(info.st_size - at);
        }
        progress->Stage("", 0, "lines");
        read = CountingLines(std::move(read), *progress);
        messages = &progress->Messages();
    }
    const RateTotals totals = options.rate ? RateStream(read, std::cout, *messages)
                                           : ExplainStream(read, std::cout, *messages, options.level, options.language, OrderOf(options));
    if (progress) progress->Finish();
    if (const int signal = InterruptSignal(); signal != 0) return kExitBySignal + signal;
    const double seconds = SecondsSince(start);
    bool reported = !(progress && progress->MessagesFailed());
    if (options.stats) {
        reported = PrintStats({{"puzzles", totals.rated}, {"malformed lines", totals.malformed}}, totals.rated, seconds) &&
                   reported;
    }
    if (totals.outputFailed) return Fail(kStdoutFailed);
    if (totals.readError != 0) return Fail(std::string("error reading standard input: ") + std::strerror(totals.readError));
    if (!reported || ReportsFailed()) return kExitError;
    return totals.malformed > 0 ? kExitMalformedInput : 0;
}

// The run the options ask for; the seed taken from the clock when none is
// given, and then shown.
BatchRun RunFor(const Options& options) {
    BatchRun run;
    run.level = options.level;
    run.count = options.count;
    run.jobs = options.jobs.value_or(DefaultJobs());
    if (options.seed) {
        run.firstSeed = *options.seed;
    } else {
        run.firstSeed = SeededRandomSource::ClockSeed();
        std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(run.firstSeed));
    }
    return run;
}

// Making puzzles into the sink of the chosen format.
int Make(const Options& options) {
    // Before any thread or temporary file exists: an interrupt from here on
    // stops the run at its next chunk, and the files are cleaned up on the
    // way out.
    CatchInterrupts();
    std::unique_ptr<PuzzleSink> sink;
    if (const Outcome opened = OpenSink(options, sink); opened.Failed()) return Fail(opened.Message());
    const BatchRun run = RunFor(options);

    const auto start = std::chrono::steady_clock::now();
    const std::unique_ptr<ProgressLine> progress =
        ProgressFor(options, ExpectedToTakeASecond(run), options.format == Format::Line);
    if (progress) progress->Stage("", run.count);
    Outcome failure = Outcome::Success();
    const BatchTotals totals = RunBatch(run, [&](std::span<const PuzzleRecord> records) {
        if (InterruptSignal() != 0) return false;
        failure = sink->Take(records);
        // Counts what was written, whichever way the sink ends.
        if (progress) progress->done.fetch_add(records.size(), std::memory_order_relaxed);
        return !failure.Failed();
    });
    if (!failure.Failed() && InterruptSignal() == 0) failure = sink->Finish(progress.get());
    if (progress) progress->Finish();
    // An interrupted run says nothing more: its files are complete or gone.
    if (const int signal = InterruptSignal(); signal != 0) return kExitBySignal + signal;
    bool reported = true;
    if (options.stats) {
        reported = PrintStats({{"puzzles", totals.puzzles},
                               {"create attempts", totals.createAttempts},
                               {"solution-grid attempts", totals.gridAttempts}},
                              totals.puzzles, SecondsSince(start));
    }
    if (failure.Failed()) return Fail(failure.Message());
    return !reported || ReportsFailed() ? kExitError : 0;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) return Fail(parsed.error);
    const Options& options = parsed.options;
    if (options.help || options.version) {
        const std::string text = options.help ? UsageText() : std::string("millet-gen ") + MILLET_VERSION + "\n";
        std::fputs(text.c_str(), stdout);
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) return Fail(kStdoutFailed);
        return 0;
    }
    int status = 0;
    try {
        status = options.rate || options.explainInput ? ReadPuzzles(options) : Make(options);
    } catch (const std::exception& e) {
        status = Fail(e.what());
    }
    if (const int signal = InterruptSignal(); signal != 0) EndByInterrupt(signal);
    return status;
}
