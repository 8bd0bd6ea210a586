// SPDX-License-Identifier: MIT
// millet-gen: makes puzzles in batches on the window's engine. Each puzzle is
// made from a random source seeded with S + i (solver/engine.h), so one
// puzzle of a run can be made again from its seed alone, and the window and
// this tool make the same puzzles because both call MakePuzzle.
//
// Exit status: 0 success; 1 --rate or --explain met a malformed line; 2 a bad
// argument, an input that cannot be read or an output that cannot be written
// (one line on standard error, no partly written file left behind). Interrupted
// by SIGINT, SIGTERM or SIGHUP, it cleans up (no temporary file left behind,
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
#include <stdexcept>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "cli/batch.h"
#include "cli/explain.h"
#include "cli/interrupt.h"
#include "cli/options.h"
#include "cli/output.h"
#include "cli/output_file.h"
#include "cli/pdf_sheet.h"
#include "cli/progress.h"
#include "cli/rate.h"
#include "explain/words.h"
#include "platform/file_system.h"
#include "platform/random_source.h"

namespace {

using namespace millet;
using namespace millet::cli;

constexpr int kExitMalformedInput = 1;
constexpr int kExitError = 2;
constexpr int kExitBySignal = 128;  // plus the signal's number, as a shell reports it
constexpr const char* kStdoutFailed = "error writing to standard output";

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

void PrintStats(const BatchTotals& totals, double seconds) {
    std::fprintf(stderr,
                 "puzzles: %llu\ncreate attempts: %llu\nsolution-grid attempts: %llu\nseconds: %.*f\n"
                 "puzzles per second: %.1f\n",
                 static_cast<unsigned long long>(totals.puzzles),
                 static_cast<unsigned long long>(totals.createAttempts),
                 static_cast<unsigned long long>(totals.gridAttempts), SecondsDecimals(seconds), seconds,
                 seconds > 0 ? static_cast<double>(totals.puzzles) / seconds : 0.0);
}

// The progress line, when it is wanted: asked for, or standard error is a
// terminal (and not asked away). Otherwise none, and standard error holds
// exactly what it holds without the feature.
std::unique_ptr<ProgressLine> ProgressFor(const Options& options, bool longRun) {
    if (!options.progress.value_or(::isatty(2) == 1)) return nullptr;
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
    // An interrupt ends the reading; the line is cleared on the way out.
    CatchInterrupts();
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<ProgressLine> progress = ProgressFor(options, false);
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
                                           : ExplainStream(read, std::cout, *messages, options.level, options.language);
    if (progress) progress->Finish();
    if (const int signal = InterruptSignal(); signal != 0) return kExitBySignal + signal;
    const double seconds = SecondsSince(start);
    if (options.stats) {
        std::fprintf(stderr, "puzzles: %llu\nmalformed lines: %llu\nseconds: %.*f\npuzzles per second: %.1f\n",
                     static_cast<unsigned long long>(totals.rated),
                     static_cast<unsigned long long>(totals.malformed), SecondsDecimals(seconds), seconds,
                     seconds > 0 ? static_cast<double>(totals.rated) / seconds : 0.0);
    }
    if (totals.outputFailed) return Fail(kStdoutFailed);
    if (totals.readError != 0) return Fail(std::string("error reading standard input: ") + std::strerror(totals.readError));
    return totals.malformed > 0 ? kExitMalformedInput : 0;
}

std::string WithoutTrailingSlashes(std::string dir) {
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    return dir;
}

int Make(const Options& options) {
    // Before any thread or temporary file exists: an interrupt from here on
    // stops the run at its next chunk, and the files are cleaned up on the
    // way out.
    CatchInterrupts();
    // Every output is checked before the first puzzle is made, so a bad one
    // costs no time and leaves nothing behind.
    OutputFolder folder;
    if (options.format == Format::Qbx) {
        const Outcome opened = folder.Open(WithoutTrailingSlashes(options.outputDir));
        if (opened.Failed()) return Fail(opened.Message());
    }
    PdfSheet sheet;
    if (options.format == Format::Pdf) {
        if (const Outcome opened = sheet.Open(options.pdfFile); opened.Failed()) return Fail(opened.Message());
    }

    std::uint64_t seed = 0;
    if (options.seed) {
        seed = *options.seed;
    } else {
        seed = SeededRandomSource::ClockSeed();
        std::fprintf(stderr, "seed: %llu\n", static_cast<unsigned long long>(seed));
    }

    BatchRun run;
    run.level = options.level;
    run.firstSeed = seed;
    run.count = options.count;
    run.jobs = options.jobs.value_or(DefaultJobs());

    Outcome failure = Outcome::Success();
    std::string text;
    std::vector<PuzzleRecord> kept;  // --pdf: the sheet needs every puzzle at once
    std::vector<explain::Explanation> explanations;
    if (options.format == Format::Pdf) kept.reserve(options.count);
    std::uint64_t handed = 0;  // puzzles handed to the sink so far
    // The explanation of a made puzzle ends in the grid the puzzle was
    // accepted with.
    auto explain = [&](const PuzzleRecord& record) {
        explain::Explanation explanation = explain::Explain(record.puzzle, options.level);
        if (explanation.result != record.solution) {
            throw std::logic_error("the explanation of seed " + std::to_string(record.seed) +
                                   " does not end in the puzzle's solution");
        }
        return explanation;
    };
    std::unique_ptr<ProgressLine> progress;
    // Counts what was written, whichever way the sink ends.
    const RecordSink write = [&](std::span<const PuzzleRecord> records) {
        if (InterruptSignal() != 0) return false;
        switch (options.format) {
            case Format::Line: {
                text.clear();
                for (const PuzzleRecord& record : records) {
                    ++handed;
                    if (options.explain) {
                        text += ExplanationText(explain(record),
                                                explain::MadePuzzleTitle(handed, options.level, record.seed, options.language),
                                                options.language);
                    } else {
                        AppendLine(record, options.solution, text);
                    }
                }
                if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) {
                    failure = Outcome::Failure(kStdoutFailed);
                    return false;
                }
                return true;
            }
            case Format::Qbx:
                for (const PuzzleRecord& record : records) {
                    failure = WriteFileAtomically(folder, QbxFileName(options.level, record.seed), QbxText(record.puzzle));
                    if (failure.Failed()) return false;
                }
                return true;
            case Format::Pdf:
                kept.insert(kept.end(), records.begin(), records.end());
                if (options.explain) {
                    for (const PuzzleRecord& record : records) explanations.push_back(explain(record));
                }
                return true;
        }
        return false;
    };
    const RecordSink sink = [&](std::span<const PuzzleRecord> records) {
        const bool more = write(records);
        if (progress) progress->done.fetch_add(records.size(), std::memory_order_relaxed);
        return more;
    };

    const auto start = std::chrono::steady_clock::now();
    progress = ProgressFor(options, ExpectedToTakeASecond(run));
    if (progress) progress->Stage("", run.count);
    const BatchTotals totals = RunBatch(run, sink);
    if (!failure.Failed() && options.format == Format::Pdf && InterruptSignal() == 0) {
        // Every puzzle, every solution and every explanation is drawn.
        if (progress) progress->Stage("drawing the sheet: ", 2 * kept.size() + explanations.size());
        failure = sheet.Write(options.level, kept, options.language, explanations, [&] {
            if (progress) progress->done.fetch_add(1, std::memory_order_relaxed);
            return InterruptSignal() != 0;
        });
    }
    if (!failure.Failed() && options.format == Format::Line && (std::fflush(stdout) != 0 || std::ferror(stdout))) {
        failure = Outcome::Failure(kStdoutFailed);
    }
    if (progress) progress->Finish();
    // An interrupted run says nothing more: its files are complete or gone
    // (the sheet's temporary file goes with `sheet`).
    if (const int signal = InterruptSignal(); signal != 0) return kExitBySignal + signal;
    const double seconds = SecondsSince(start);
    if (options.stats) PrintStats(totals, seconds);
    if (failure.Failed()) return Fail(failure.Message());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    IgnoreFileSizeSignal();
    const std::vector<std::string> args(argv + 1, argv + argc);
    const ParseResult parsed = ParseOptions(args);
    if (!parsed.error.empty()) return Fail(parsed.error);
    const Options& options = parsed.options;
    if (options.help) {
        std::fputs(UsageText().c_str(), stdout);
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
