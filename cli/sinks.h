// SPDX-License-Identifier: MIT
// Where the puzzles of a run go: one sink per output format (lines on
// standard output, puzzle files in a folder, the printable sheet), each
// opened before the first puzzle is made, fed the records in seed order as
// the runner hands them on, and finished after the last.
#pragma once

#include <memory>
#include <span>

#include "cli/batch.h"
#include "cli/options.h"
#include "cli/outcome.h"

namespace millet::cli {

class ProgressLine;

// The message of a failed write to standard output.
constexpr const char* kStdoutFailed = "error writing to standard output";

class PuzzleSink {
public:
    virtual ~PuzzleSink() = default;

    // Takes the next records; a failure ends the run.
    virtual Outcome Take(std::span<const PuzzleRecord> records) = 0;

    // Writes what is left once every record is in. `progress`, when there
    // is one, shows a stage of its own for work that takes time.
    virtual Outcome Finish(ProgressLine* progress) = 0;
};

// The sink for the options' format, its output checked and opened (the
// folder, the sheet's temporary file) so that a bad one costs no time and
// leaves nothing behind; or the failure, naming the output.
Outcome OpenSink(const Options& options, std::unique_ptr<PuzzleSink>& sink);

}  // namespace millet::cli
